#!/usr/bin/env bash
# Builds the parameter hand-over test with ThreadSanitizer in build-tsan/ and runs it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/fetch-juce.sh"
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWMERE_TSAN_ONLY=ON
cmake --build "$root/build-tsan" -j "$jobs" --target tallowmere_tsan_tests
(cd "$root/build-tsan" && ctest --output-on-failure)
