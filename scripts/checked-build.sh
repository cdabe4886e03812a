#!/usr/bin/env bash
# Builds the plug-in and its in-process and host tests in a checked configuration and runs them:
#   debug       build-debug/: Debug, with JUCE's assertions and leak detector on; the first
#               assertion (a leak report included) ends the test that hit it
#   sanitizers  build-sanitizers/: AddressSanitizer and UndefinedBehaviorSanitizer on everything,
#               JUCE and the hosted plug-in included; any report ends the test that hit it
#   bash scripts/checked-build.sh debug|sanitizers
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

case "${1:-}" in
    debug)
        dir="$root/build-debug"
        settings=(-DCMAKE_BUILD_TYPE=Debug -DTALLOWMERE_FATAL_ASSERTIONS=ON -DTALLOWMERE_SANITIZE=OFF) ;;
    sanitizers)
        dir="$root/build-sanitizers"
        # -O1 and line tables, as the sanitizers advise: quicker to build than -O2 -g, with whole stacks.
        settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
                  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DTALLOWMERE_SANITIZE=ON -DTALLOWMERE_FATAL_ASSERTIONS=OFF) ;;
    *)
        echo "usage: bash scripts/checked-build.sh debug|sanitizers" >&2
        exit 2 ;;
esac

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/fetch-juce.sh"
cmake -S "$root" -B "$dir" "${settings[@]}" -DTALLOWMERE_BUILD_TESTS=ON -DTALLOWMERE_BUILD_BENCHMARKS=OFF
cmake --build "$dir" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$dir" && ctest --output-on-failure -j "$jobs")
