#!/usr/bin/env bash
# Fetches JUCE 8 from Debian's source package through a private apt configuration
# (scripts/private-apt.sh), unpacks it into .deps/juce-8 and applies the project's patches/juce/
# (each says why). The machine's own apt setup is never changed. The downloaded source package is
# kept in .deps/juce-source, so a change of the patches only unpacks it again.
set -euo pipefail
shopt -s nullglob

root=$(cd "$(dirname "$0")/.." && pwd)
version=${JUCE_DEBIAN_VERSION:-8.0.6+ds-2}
deps="$root/.deps"
dest="$deps/juce-8"
source_dir="$deps/juce-source"
apt_dir="$deps/apt"
patches=("$root"/patches/juce/*.patch)
patches_hash=$(cat /dev/null "${patches[@]}" | sha256sum | cut -c1-16)

if [ -f "$dest/CMakeLists.txt" ] && [ -f "$dest/.tallowmere-version" ] \
   && [ "$(cut -d' ' -f2 "$dest/.tallowmere-version")" = "patches:$patches_hash" ]; then
    echo "JUCE already unpacked in $dest ($(cat "$dest/.tallowmere-version"))"
    exit 0
fi

dscs=("$source_dir"/juce_*.dsc)
if [ ${#dscs[@]} -eq 0 ]; then
    source "$root/scripts/private-apt.sh"
    private_apt_init "$apt_dir" "deb-src trixie"
    apt_opts=("${private_apt_opts[@]}")

    rm -rf "$source_dir" "$source_dir.tmp"
    mkdir -p "$source_dir.tmp"
    cd "$source_dir.tmp"
    if ! apt-get "${apt_opts[@]}" -q source --download-only "juce=$version"; then
        newest=$(apt-cache "${apt_opts[@]}" showsrc juce | awk '/^Version: 8\.0\./ { print $2 }' | sort -V | tail -n 1)
        [ -n "$newest" ] || { echo "No JUCE 8.0.x source package in the archive" >&2; exit 1; }
        echo "JUCE $version has left the archive; taking $newest" >&2
        apt-get "${apt_opts[@]}" -q source --download-only "juce=$newest"
    fi
    cd "$root"
    mv "$source_dir.tmp" "$source_dir"
    dscs=("$source_dir"/juce_*.dsc)
fi

dsc=${dscs[0]}
version=$(awk '/^Version:/ { print $2; exit }' "$dsc")
work=$(mktemp -d "$deps/src.XXXXXX")
trap 'rm -rf "$work"' EXIT
dpkg-source --no-check -x "$dsc" "$work/unpacked" >/dev/null
for p in "${patches[@]}"; do
    patch -d "$work/unpacked" -p1 -s --no-backup-if-mismatch < "$p"
done
echo "$version patches:$patches_hash" > "$work/unpacked/.tallowmere-version"
rm -rf "$dest"
mv "$work/unpacked" "$dest"
echo "JUCE $version unpacked in $dest, with ${#patches[@]} patch(es) from patches/juce/"
