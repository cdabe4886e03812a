#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 module on Debian 12 with mingw-w64, Release only:
#   build-windows/Tallowmere_artefacts/Release/VST3/Tallowmere.vst3/Contents/x86_64-win/Tallowmere.vst3
# and the Windows tests (run them with: cd build-windows && ctest --output-on-failure).
# Installs the packages it needs, fetches and cross-builds the dependencies on first use.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TALLOWMERE_WINDOWS_BUILD_DIR:-$root/build-windows}
jobs=${TALLOWMERE_JOBS:-4}

export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$root"

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-windows-deps.sh"
bash "$root/scripts/fetch-juce.sh"
TALLOWMERE_JOBS=$jobs bash "$root/scripts/prepare-windows-deps.sh"

cmake -S "$root" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$jobs"
