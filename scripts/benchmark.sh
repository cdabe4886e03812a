#!/usr/bin/env bash
# Builds the benchmarks in build/ and runs them; arguments go to Google Benchmark.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

prepare_build_tree
cmake --build "$build_dir" --target tallowmere_benchmarks -j "$jobs"
"$build_dir/benchmarks/tallowmere_benchmarks" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true "$@"
