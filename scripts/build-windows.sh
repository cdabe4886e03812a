#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 module on Debian 12 with mingw-w64, Release only:
#   build-windows/builds/Tallowmere_artefacts/Release/VST3/Tallowmere.vst3/Contents/x86_64-win/Tallowmere.vst3
# and its tests (run them with: cd build-windows && ctest --output-on-failure). Installs the
# packages it needs and fetches and cross-builds the dependencies on first use. The tests compare
# the Windows module's output with the Linux module's, so the Linux module is brought up to date
# in build/ as well.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TALLOWMERE_WINDOWS_BUILD_DIR:-$root/build-windows}
linux_build_dir=${TALLOWMERE_LINUX_BUILD_DIR:-$root/build}
linux_module="$linux_build_dir/builds/Tallowmere_artefacts/Release/VST3/Tallowmere.vst3/Contents/x86_64-linux/Tallowmere.so"
jobs=${TALLOWMERE_JOBS:-4}

export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$root"

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-windows-deps.sh"
bash "$root/scripts/fetch-juce.sh"
TALLOWMERE_JOBS=$jobs bash "$root/scripts/prepare-windows-deps.sh"

if [ ! -f "$linux_build_dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$linux_build_dir" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$linux_build_dir" -j "$jobs" --target Tallowmere_VST3

cmake -S "$root" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTALLOWMERE_LINUX_MODULE="$linux_module"
cmake --build "$build_dir" -j "$jobs"
