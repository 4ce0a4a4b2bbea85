#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: every file in its GNU folder, the desktop entry and the
# AppStream metadata valid, the icons at their sizes.
# usage: check_install.sh BUILD_DIR BINDIR
set -euo pipefail
build=$1 bindir=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
need() { [[ -e $prefix/$1 ]] || { echo "missing: $1"; fail=1; }; }
need "$bindir/meldora"
need share/meldora/help/index.html
need share/meldora/clubs/Tavlo4.clb
need share/meldora/clubs/Tavlo4.net
need share/applications/meldora.desktop
need share/metainfo/org.meldora.meldora.metainfo.xml
need share/doc/meldora/copyright
need share/doc/meldora/changelog.gz
need share/man/man6/meldora.6.gz
for size in 16 22 24 32 48 64 128 256; do
  icon=share/icons/hicolor/${size}x${size}/apps/meldora.png
  need "$icon"
  if [[ -e $prefix/$icon ]]; then
    got=$(/usr/bin/python3 -c "from PIL import Image; import sys; print('%dx%d' % Image.open(sys.argv[1]).size)" "$prefix/$icon")
    [[ $got == "${size}x${size}" ]] || { echo "$icon is $got"; fail=1; }
  fi
done
# The installed club files are the pristine ones the program ships, not a played build's.
cmp -s "$prefix/share/meldora/clubs/Tavlo4.clb" <("$build/bin/meldora-clubfiles" "$tmp/fresh" >/dev/null && cat "$tmp/fresh/Tavlo4.clb") ||
  { echo "installed Tavlo4.clb differs from the shipped one"; fail=1; }
# The club server with its unit, when the build has it.
server='^$'
if [[ -x $build/bin/meldora-server ]]; then
  need sbin/meldora-server
  need lib/systemd/system/meldora-server.service
  need share/doc/meldora-server/copyright
  server='^\./(sbin/meldora-server|lib/systemd/system/meldora-server\.service|share/doc/meldora-server/)'
fi
# Nothing but the game, the server and their data: no tools, tests or build leftovers.
extra=$(cd "$prefix" && find . -type f | grep -v -E '^\./('"$bindir"'/meldora|share/(meldora|applications|icons|metainfo|doc/meldora|man/man6)/)' |
  grep -v -E "$server" || true)
[[ -z $extra ]] || { echo "unexpected files:"; echo "$extra"; fail=1; }

desktop-file-validate "$prefix/share/applications/meldora.desktop" || fail=1
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.meldora.meldora.metainfo.xml" || fail=1
"$prefix/$bindir/meldora" --version || fail=1
exit $fail
