#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the Tallowmere VST3 (Release) and installs it in
# ~/.vst3, where Linux hosts look for VST3 plug-ins.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

prepare_build_tree
cmake --build "$build_dir" --target Tallowmere_VST3 -j "$jobs"

bundle="$build_dir/builds/Tallowmere_artefacts/Release/VST3/Tallowmere.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Tallowmere.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Tallowmere.vst3"
