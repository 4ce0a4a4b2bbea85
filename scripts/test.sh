#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (in build-test/), with
# every compiler warning an error, and runs every test: unit, headless UI, end-to-end under
# Xvfb, fuzz corpus replays, a brief run of every benchmark, and the club server's tests again on
# a throwaway PostgreSQL (server_postgres_suite).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup.sh
if ! compgen -G "/usr/lib/postgresql/*/bin/initdb" >/dev/null; then
  echo "PostgreSQL is not installed: the club server's tests on PostgreSQL are skipped"
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELDORA_SANITIZE=ON -DMELDORA_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
