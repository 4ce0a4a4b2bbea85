#!/usr/bin/env bash
# Long fuzzing with libFuzzer (clang): scripts/fuzz.sh TARGET [SECONDS]. Builds build-fuzz/,
# runs the target on its corpus in tests/fuzz/corpus/TARGET, and keeps new inputs there.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/setup.sh
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
secs=${2:-300}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMELDORA_SANITIZE=ON -DMELDORA_FUZZ=ON -DMELDORA_TESTS=OFF -DMELDORA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "$target"
mkdir -p "tests/fuzz/corpus/$target"
build-fuzz/fuzz/"$target" -max_total_time="$secs" "tests/fuzz/corpus/$target"
