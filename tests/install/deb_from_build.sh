#!/usr/bin/env bash
# Packs the build folder with CPack (the same configuration scripts/package.sh uses) into a
# temporary folder and checks the game's package with check_deb.sh.
# usage: deb_from_build.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/meldora_*_amd64.deb)
echo "built $(basename "$deb")"
"$here/check_deb.sh" "$deb"
