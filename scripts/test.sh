#!/usr/bin/env bash
# Builds the plug-in, its tests and benchmarks, and runs every test. Every stage runs even when an
# earlier one failed, so that one failure hides no other result; a table of the stages closes the
# run, and the exit status is non-zero when any stage failed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

names=()
results=()

# Runs the commands of one stage under errexit of their own and notes how it ended.
stage()
{
    local name=$1
    shift
    echo
    echo "==== $name"
    local started=$SECONDS status=0
    set +e
    (set -e; "$@")
    status=$?
    set -e
    local outcome=passed
    [ "$status" -eq 0 ] || outcome="FAILED, exit $status"
    names+=("$name")
    results+=("$(printf '%-16s %5d s' "$outcome" $((SECONDS - started)))")
}

build_release() { prepare_build_tree && cmake --build "$build_dir" -j "$jobs"; }
benchmark_smoke() { "$build_dir/benchmarks/tallowmere_benchmarks" --benchmark_min_time=0.001 --benchmark_min_warmup_time=0; }
windows_module() { bash "$root/scripts/build-windows.sh" && (cd "$root/build-windows" && ctest --output-on-failure -j 4); }
release_suite() { (cd "$build_dir" && ctest --output-on-failure -j "$jobs"); }

stage "Release build (plug-in, tests, benchmarks)" build_release
# The parameter hand-over between threads, under ThreadSanitizer (build-tsan/).
stage "Parameter hand-over under ThreadSanitizer" bash "$root/scripts/tsan.sh"
# The benchmarks still run; their timings are not judged here.
stage "Benchmark smoke run" benchmark_smoke
# Restoring saved state, fuzzed for about a minute under AddressSanitizer and UBSan (build-fuzz/).
stage "Saved-state fuzzing, 60 s" bash "$root/scripts/fuzz.sh" 60
# The Windows x64 module: cross-built with mingw-w64 and tested under Wine (README, "Windows build").
stage "Windows module under Wine" windows_module
# Every in-process and host test again, with JUCE's assertions and leak detector (build-debug/) and
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitizers/).
stage "Debug build, assertions fatal" bash "$root/scripts/checked-build.sh" debug
stage "AddressSanitizer + UBSan build" bash "$root/scripts/checked-build.sh" sanitizers
# The plug-in's own suite (in-process and through the VST3 bundle), as users get it.
stage "Release suite (in-process and hosted bundle)" release_suite

failed=0
echo
echo "==== Stages"
for i in "${!names[@]}"; do
    printf '%s  %s\n' "${results[$i]}" "${names[$i]}"
    case "${results[$i]}" in FAILED*) failed=$((failed + 1)) ;; esac
done
echo "stages: $(( ${#names[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
