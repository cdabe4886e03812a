#!/usr/bin/env bash
# Builds the plug-in, its tests and benchmarks, and runs every test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

prepare_build_tree
cmake --build "$build_dir" -j "$jobs"
(cd "$build_dir" && ctest --output-on-failure -j "$jobs")
