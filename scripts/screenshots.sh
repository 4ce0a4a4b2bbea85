#!/usr/bin/env bash
# Regenerates every picture of docs/screenshots/ from the current sources, headless.
#
#   scripts/screenshots.sh [--check]
#
# Builds the program and the tests that draw the pictures in build-test/ (configured as
# scripts/test.sh does when it is not configured yet), runs them with SDL's dummy video driver (the end-to-end test starts
# its own virtual X display), and writes each picture that docs/screenshots/ holds as a
# truecolour PNG (8-bit RGB, compressed as tightly as zlib allows): the window exactly as the
# program drew it, never reduced to a palette. With --check nothing is written; the script
# only says which pictures it could not make. Pictures made that docs/screenshots/ does not
# hold yet are listed, not added.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
check=0
[[ ${1:-} == --check ]] && check=1

scripts/setup.sh
build=build-test
if [[ -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" >/dev/null  # the tree as it is configured
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELDORA_SANITIZE=ON -DMELDORA_WERROR=ON >/dev/null
fi
tests=(test_ui_windows test_ui_account test_ui_options test_app_options test_ui_table_view test_app_e2e test_app_net_e2e)
cmake --build "$build" -j2 --target meldora "${tests[@]}"

raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
# The tests whose pictures go to MELDORA_SCREENSHOTS, or beside themselves.
rm -f "$build"/screenshots/win-*.png "$build"/tests/table-size*.png "$build"/tests/e2e_output/e2e-*.png
# Every case of those programs (each case is a CTest entry named <program>.<Suite>.<Case>).
regex="^($(IFS='|'; echo "${tests[*]}"))\\."
MELDORA_SCREENSHOTS=$raw ctest --test-dir "$build" -R "$regex" --output-on-failure -j2 >"$raw/ctest.log" ||
  { cat "$raw/ctest.log"; echo "screenshots.sh: a test that draws the pictures failed" >&2; exit 1; }
cp "$build"/screenshots/win-*.png "$build"/tests/table-size*.png "$build"/tests/e2e_output/e2e-*.png "$raw"/

# The title screen, as the program shows it after starting, from a folder of its own.
home=$(mktemp -d)
cp "$build"/bin/Tavlo4.clb "$build"/bin/Tavlo4.net "$home"/
"$build"/bin/meldora --dir "$home" --frames 60 --screenshot "$raw/title.png" >/dev/null
rm -rf "$home"

# Every picture docs/screenshots/ holds, as truecolour RGB.
missing=()
made=()
for doc in docs/screenshots/*.png; do
  name=$(basename "$doc")
  if [[ -f $raw/$name ]]; then made+=("$name"); else missing+=("$name"); fi
done
if ((!check)) && ((${#made[@]})); then
  /usr/bin/python3 - "$raw" docs/screenshots "${made[@]}" <<'EOF'
import sys
from PIL import Image
src, dst, names = sys.argv[1], sys.argv[2], sys.argv[3:]
for name in names:
    Image.open(f"{src}/{name}").convert("RGB").save(f"{dst}/{name}", optimize=True)
EOF
fi
for f in "$raw"/*.png; do
  [[ -f docs/screenshots/$(basename "$f") ]] || echo "made, not kept (not in docs/screenshots/): $(basename "$f")"
done
echo "${#made[@]} pictures $( ((check)) && echo made || echo written) in docs/screenshots/"
if ((${#missing[@]})); then
  echo "screenshots.sh: no picture was made for: ${missing[*]}" >&2
  exit 1
fi
