#!/usr/bin/env bash
# A Debian package installed with dpkg into a root of its own (its own admin folder), and the
# game started from there with an empty home: `meldora --version` answers and nothing is
# written into the home folder or beside the program.
# usage: check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$tmp/home"
touch "$root/var/lib/dpkg/status"

fail=0
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libzip4 libc6; do
  grep -q "\b$lib\b" <<<"$depends" || { echo "Depends lacks $lib"; fail=1; }
done
[[ $(dpkg-deb -f "$deb" Architecture) == amd64 ]] || { echo "not amd64"; fail=1; }

# The root holds none of the libraries, so their dependencies cannot be met inside it; the
# program runs on this machine's libraries.
dpkg --root="$root" --admindir="$root/var/lib/dpkg" --force-depends --force-not-root \
  --force-script-chrootless --log=/dev/null -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; exit 1; }
exe=$(dpkg --root="$root" --admindir="$root/var/lib/dpkg" -L "$(dpkg-deb -f "$deb" Package)" | grep -E '/(bin|games)/meldora$')
out=$(HOME=$tmp/home "$root$exe" --version)
echo "$out"
[[ $out == "meldora $(dpkg-deb -f "$deb" Version)" ]] || { echo "unexpected version line"; fail=1; }
[[ -z $(ls -A "$tmp/home") ]] || { echo "files written into the home folder"; fail=1; }
dpkg --root="$root" --admindir="$root/var/lib/dpkg" --force-not-root --force-script-chrootless \
  --log=/dev/null -r "$(dpkg-deb -f "$deb" Package)" >/dev/null
left=$(find "$root" -path "$root/var" -prune -o -type f -print)
[[ -z $left ]] || { echo "files left after removal:"; echo "$left"; fail=1; }
exit $fail
