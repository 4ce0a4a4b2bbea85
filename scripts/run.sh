#!/usr/bin/env bash
# Builds the game (release build in build/) and starts it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELDORA_TESTS=OFF -DMELDORA_BENCH=OFF >/dev/null
cmake --build build --target meldora
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${SDL_VIDEODRIVER:-}" != "dummy" ]]; then
  cat >&2 <<MSG
meldora: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start the game under a virtual display instead:
    xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/meldora
or from a desktop session, run: build/bin/meldora
MSG
  exit 1
fi
exec build/bin/meldora "$@"
