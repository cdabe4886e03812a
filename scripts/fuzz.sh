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

# New inputs go to corpus/. The committed fixtures seed the run from a copy of their own, since
# libFuzzer's merging modes may write into any folder they are given.
mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/findings"
rm -rf "$fuzz_dir/seeds"
cp -r "$root/tests/fixtures/state" "$fuzz_dir/seeds"
log="$fuzz_dir/last-run.log"
started="$fuzz_dir/.run-started"
touch "$started"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Run from build-fuzz/: with -jobs=N each job leaves its fuzz-<job>.log in the working folder.
cd "$fuzz_dir"
status=0
SECONDS=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=4096 -dict="$root/tests/fuzz/state.dict" \
          -artifact_prefix="$fuzz_dir/findings/" -print_final_stats=1 "$@" \
          "$fuzz_dir/corpus" "$fuzz_dir/seeds" > "$log" 2>&1 || status=$?

# With -fork=N libFuzzer carries on after a job's timeout or out-of-memory (and after its crashes
# with -ignore_crashes=1) and may still exit with 0, so a new file in findings/ or a failed job
# counted on the last progress line ("oom/timeout/crash: 0/1/0") fails the run as well.
findings=$(find "$fuzz_dir/findings" -type f -newer "$started")
failed_jobs=$(awk '/ oom\/timeout\/crash: / { last = $0 } END { if (last != "" && last !~ / 0\/0\/0 /) print last }' "$log")
if [ "$status" -ne 0 ] || [ -n "$findings" ] || [ -n "$failed_jobs" ]; then
    awk '!/NEW_FUNC/' "$log" | tail -n 80
    echo "Saved-state fuzzing found a problem (libFuzzer exit status $status${failed_jobs:+; $failed_jobs})." >&2
    echo "The whole run is in $log; the inputs it saved (replay one with $fuzzer <file>):" >&2
    echo "${findings:-none}" >&2
    exit 1
fi

# Each fuzzing process ends with "Done N runs" (one, or one per -jobs job). Fork mode prints none:
# there the count comes from the last "#N: cov: ..." progress line, which libFuzzer prints only
# when a job adds coverage, so it may fall short of the true total.
awk -v secs="$SECONDS" '
    /^Done [0-9]+ runs in / { runs += $2; done = 1 }
    /^#[0-9]+: cov: / { forked = substr($1, 2) + 0 }
    END { if (done) printf "%d inputs ran in %d s\n", runs, secs
          else printf "at least %d inputs ran in %d s (fork mode)\n", forked, secs }' "$log"
echo "Saved-state fuzzing: no finding"
