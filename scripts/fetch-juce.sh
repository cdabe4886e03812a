#!/usr/bin/env bash
# Fetches JUCE 8 from Debian's source package through a private apt configuration and unpacks
# it into .deps/. The machine's own apt setup is never changed; the archive's address is read
# from the machine's apt configuration.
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

archive_uri() {
    local uri=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; ++i) if ($i !~ /security/) { print $i; exit } }' \
              /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\//) { if ($i !~ /security/) { print $i; exit } } }' \
              /etc/apt/sources.list)
    fi
    [ -n "$uri" ] || { echo "No Debian archive found in the apt configuration" >&2; exit 1; }
    echo "$uri"
}

mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(archive_uri) trixie main" \
    > "$apt_dir/sources.list"

apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")

apt-get "${apt_opts[@]}" -q update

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
