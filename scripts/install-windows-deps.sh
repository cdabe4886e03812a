#!/usr/bin/env bash
# Installs the Debian packages that the Windows cross-build and its tests need, together with
# those of scripts/install-deps.sh. Runs apt only when something is missing.
set -euo pipefail

packages=(
    # the 64-bit posix-thread MinGW compilers (the win32-thread ones lack std::mutex), binutils
    # with windres and objdump, and zlib for MinGW
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
    # cross-building libpng and libjpeg-turbo from Debian's source packages
    dpkg-dev patch cmake
    # running the module, its moduleinfo helper and its tests (the editor under Xvfb); JUCE asks
    # Wine for a font that this package has
    wine64 xvfb xauth ttf-bitstream-vera
)

exec bash "$(dirname "$0")/install-deps.sh" "${packages[@]}"
