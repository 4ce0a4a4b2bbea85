#!/usr/bin/env bash
# Builds an optimised tree (build-bench/) and runs every benchmark with full repetitions.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELDORA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)"
for b in build-bench/bin/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$b" "$@"
done
