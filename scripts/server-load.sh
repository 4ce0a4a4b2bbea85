#!/usr/bin/env bash
# The club server's load and consistency run on loopback: an optimised build (build-bench/), a
# throwaway PostgreSQL (scripts/with-postgres.sh), 200 clients for 60 seconds against one
# server process, then against two, then two with one killed halfway. Prints throughput, p99
# latency and the consistency checks of each run; fails when a check fails.
#   scripts/server-load.sh [--clients C] [--seconds S]   (passed on to each run)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELDORA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target meldora-server bench_server_consistency
bench=build-bench/bin/bench_server_consistency
runs() {
  set -e
  echo "== one server process"
  "$bench" --processes 1 --clients 200 --seconds 60 "$@"
  echo "== two server processes"
  "$bench" --processes 2 --clients 200 --seconds 60 "$@"
  echo "== two server processes, one killed halfway"
  "$bench" --processes 2 --clients 200 --seconds 60 --kill-one "$@"
}
export -f runs
export bench
scripts/with-postgres.sh bash -c 'runs "$@"' runs "$@"
