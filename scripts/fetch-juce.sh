#!/usr/bin/env bash
# Fetches JUCE 8 from Debian's source package through a private apt configuration
# (scripts/private-apt.sh) and unpacks it into .deps/. The machine's own apt setup is never changed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
version=${JUCE_DEBIAN_VERSION:-8.0.6+ds-2}
deps="$root/.deps"
dest="$deps/juce-8"
apt_dir="$deps/apt"

if [ -f "$dest/CMakeLists.txt" ] && [ -f "$dest/.tallowmere-version" ]; then
    echo "JUCE already unpacked in $dest ($(cat "$dest/.tallowmere-version"))"
    exit 0
fi

source "$root/scripts/private-apt.sh"
private_apt_init "$apt_dir" "deb-src trixie"
apt_opts=("${private_apt_opts[@]}")

work=$(mktemp -d "$deps/src.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get "${apt_opts[@]}" -q source --download-only "juce=$version"; then
    newest=$(apt-cache "${apt_opts[@]}" showsrc juce | awk '/^Version: 8\.0\./ { print $2 }' | sort -V | tail -n 1)
    [ -n "$newest" ] || { echo "No JUCE 8.0.x source package in the archive" >&2; exit 1; }
    echo "JUCE $version has left the archive; taking $newest" >&2
    version=$newest
    apt-get "${apt_opts[@]}" -q source --download-only "juce=$version"
fi

dsc=$(ls ./*.dsc | head -n 1)
rm -rf "$dest"
dpkg-source --no-check -x "$dsc" unpacked >/dev/null
mv unpacked "$dest"
echo "$version" > "$dest/.tallowmere-version"
echo "JUCE $version unpacked in $dest"
