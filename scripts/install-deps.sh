#!/usr/bin/env bash
# Installs the Debian packages that building and testing the plug-in need.
# Runs apt only when something is missing, so repeated builds stay fast.
set -euo pipefail

packages=(
    # compiler and build tools
    cmake g++ make pkg-config ccache dpkg-dev xz-utils ca-certificates
    # what JUCE's graphics, fonts and windows link against (Debian strips JUCE's bundled copies)
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libfreetype-dev libfontconfig-dev libpng-dev libjpeg-dev zlib1g-dev
    # tests and benchmarks
    libgtest-dev libbenchmark-dev xvfb xauth libtsan2
    # fuzzing: clang with its sanitizer and libFuzzer runtimes
    clang-14 libclang-rt-14-dev
)

# Further packages given as arguments (scripts/install-windows-deps.sh names the Windows build's).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
