#!/usr/bin/env bash
# Fuzzes restoring saved state: builds the libFuzzer target with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs it for the given number of seconds
# (default 60), seeded with the committed saved blocks. Any finding fails the run and leaves its
# input in build-fuzz/findings/. Further arguments go to libFuzzer as they are.
#   bash scripts/fuzz.sh [seconds] [libFuzzer options...]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
fuzz_dir="$root/build-fuzz"
fuzzer="$fuzz_dir/tests/fuzz/tallowmere_state_fuzzer"

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/fetch-juce.sh"
cmake -S "$root" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWMERE_FUZZ_ONLY=ON \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$fuzz_dir" --target tallowmere_state_fuzzer -j 4

# New inputs go to the first folder only: the committed fixtures are read, never written.
mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/findings"
log="$fuzz_dir/last-run.log"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=4096 -dict="$root/tests/fuzz/state.dict" \
               -artifact_prefix="$fuzz_dir/findings/" -print_final_stats=1 "$@" \
               "$fuzz_dir/corpus" "$root/tests/fixtures/state" > "$log" 2>&1; then
    tail -n 80 "$log"
    echo "Saved-state fuzzing found a problem: the input is in $fuzz_dir/findings/, the whole run in $log" >&2
    exit 1
fi
grep -E "^Done|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" "$log"
echo "Saved-state fuzzing: no finding"
