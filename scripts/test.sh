#!/usr/bin/env bash
# Builds the plug-in, its tests and benchmarks, and runs every test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

prepare_build_tree
cmake --build "$build_dir" -j "$jobs"

# The parameter hand-over between threads, under ThreadSanitizer (its own build tree).
bash "$root/scripts/tsan.sh"

# Benchmark smoke: the benchmarks still run; their timings are not judged here.
"$build_dir/benchmarks/tallowmere_benchmarks" --benchmark_min_time=0.001 --benchmark_min_warmup_time=0

# Restoring saved state, fuzzed for about a minute under AddressSanitizer and UBSan (build-fuzz/).
bash "$root/scripts/fuzz.sh" 60

# The Windows x64 module: cross-built with mingw-w64 and tested under Wine (README, "Windows build").
bash "$root/scripts/build-windows.sh"
(cd "$root/build-windows" && ctest --output-on-failure -j 4)

# The plug-in's own suite (in-process and through the VST3 bundle) closes the run, so its summary
# is the last line printed.
(cd "$build_dir" && ctest --output-on-failure -j "$jobs")
