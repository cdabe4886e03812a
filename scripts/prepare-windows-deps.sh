#!/usr/bin/env bash
# Prepares what the Windows cross-build needs beyond Debian 12's own packages, in
# .deps-windows/ (or $TALLOWMERE_WINDOWS_DEPS):
#   mingw-w64-12/  Debian 13's mingw-w64 headers (JUCE 8's Direct2D and UI Automation code needs
#                  headers that Debian 12's mingw-w64 10 lacks); headers only, the libraries stay 10
#   prefix/        libpng and libjpeg-turbo, cross-built statically from Debian 12's source
#                  packages (Debian strips JUCE's bundled copies; zlib comes from libz-mingw-w64-dev)
#   juce-8/        a copy of the unpacked JUCE source without Debian's 32bit.patch (its added
#                  operator<< (String&, unsigned int) redefines the one for juce_wchar, which is
#                  unsigned int on Windows) and with the project's patches/juce-windows/ applied
# Each step is skipped when its result is already there.
set -euo pipefail
shopt -s nullglob

root=$(cd "$(dirname "$0")/.." && pwd)
deps=${TALLOWMERE_WINDOWS_DEPS:-$root/.deps-windows}
juce_source="$root/.deps/juce-8"
jobs=${TALLOWMERE_JOBS:-4}
source "$root/scripts/private-apt.sh"

mkdir -p "$deps"
apt_ready=0
apt_ready() {
    if [ $apt_ready -eq 0 ]; then
        private_apt_init "$deps/apt" "deb trixie" "deb-src bookworm" >/dev/null
        apt_ready=1
    fi
}

# Runs "$@" in a fresh scratch folder of $deps that is removed afterwards.
in_scratch() {
    local scratch
    scratch=$(mktemp -d "$deps/work.XXXXXX")
    (cd "$scratch" && "$@")
    rm -rf "$scratch"
}

unpack_mingw_headers() {
    # The architecture package links its headers into mingw-w64-common's folder.
    apt-get "${private_apt_opts[@]}" -q download mingw-w64-x86-64-dev mingw-w64-common
    local deb
    for deb in ./*.deb; do
        dpkg-deb -x "$deb" unpacked
    done
    rm -rf "$deps/mingw-w64-12"
    mkdir -p "$deps/mingw-w64-12"
    cp -rL unpacked/usr/x86_64-w64-mingw32/include "$deps/mingw-w64-12/include"
    dpkg-deb -f mingw-w64-x86-64-dev_*.deb Version > "$deps/mingw-w64-12/.version"
}

cross_build_library() {
    local package=$1
    shift
    apt-get "${private_apt_opts[@]}" -q source --download-only "$package"
    dpkg-source --no-check -x ./*.dsc source >/dev/null
    cmake -S source -B build -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/prefix" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >/dev/null
    cmake --build build -j "$jobs" >/dev/null
    cmake --install build >/dev/null
    # Debian's libjpeg-dev installs jpegint.h, which JUCE's loader reaches through JPEG_INTERNALS.
    if [ -f source/jpegint.h ]; then
        cp source/jpegint.h "$deps/prefix/include/"
    fi
    echo "$package" >> "$deps/prefix/.built"
}

library_built() {
    [ -f "$deps/prefix/.built" ] && grep -qx "$1" "$deps/prefix/.built"
}

prepare_juce_tree() {
    [ -f "$juce_source/CMakeLists.txt" ] || "$root/scripts/fetch-juce.sh"
    local dest="$deps/juce-8"
    local stamp
    stamp="$(cat "$juce_source/.tallowmere-version") $(cat /dev/null "$root"/patches/juce-windows/*.patch | sha256sum | cut -c1-16)"
    if [ -f "$dest/.tallowmere-windows" ] && [ "$(cat "$dest/.tallowmere-windows")" = "$stamp" ]; then
        return
    fi
    rm -rf "$dest" "$dest.tmp"
    cp -a "$juce_source" "$dest.tmp"
    (
        cd "$dest.tmp"
        patch -R -p1 -s < debian/patches/32bit.patch
        for p in "$root"/patches/juce-windows/*.patch; do
            patch -p1 -s < "$p"
        done
    )
    echo "$stamp" > "$dest.tmp/.tallowmere-windows"
    mv "$dest.tmp" "$dest"
    echo "Windows JUCE tree prepared in $dest"
}

if [ ! -f "$deps/mingw-w64-12/.version" ]; then
    apt_ready
    in_scratch unpack_mingw_headers
fi

if ! library_built libpng1.6; then
    apt_ready
    in_scratch cross_build_library libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
fi

if ! library_built libjpeg-turbo; then
    apt_ready
    in_scratch cross_build_library libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
fi

# zlib comes from Debian 12's libz-mingw-w64-dev; a copy joins the prefix because the build
# replaces the mingw-w64 header folder that the package installs into.
if [ ! -f "$deps/prefix/lib/pkgconfig/zlib.pc" ]; then
    mkdir -p "$deps/prefix/include" "$deps/prefix/lib/pkgconfig"
    cp /usr/x86_64-w64-mingw32/include/zlib.h /usr/x86_64-w64-mingw32/include/zconf.h "$deps/prefix/include/"
    cp /usr/x86_64-w64-mingw32/lib/libz.a "$deps/prefix/lib/"
    zlib_version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$deps/prefix/include/zlib.h")
    printf 'prefix=%s\nName: zlib\nDescription: zlib compression library\nVersion: %s\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
        "$deps/prefix" "$zlib_version" > "$deps/prefix/lib/pkgconfig/zlib.pc"
fi

prepare_juce_tree
