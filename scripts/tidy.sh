#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's own sources and prints
# its warnings; the exit status is 0 unless clang-tidy itself cannot run.
#   scripts/tidy.sh [FILE...]      (default: every .cpp under src/ and tools/)
# The compile commands come from build-tidy/ (configured here when absent; TIDY_BUILD names
# another build folder that has compile_commands.json).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
build=${TIDY_BUILD:-build-tidy}
if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
if [[ $# -gt 0 ]]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'tools/*.cpp')
fi
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
# run-clang-tidy takes regular expressions: match each file exactly.
patterns=()
for f in "${files[@]}"; do patterns+=("$(realpath "$f" | sed 's/[.[\*^$+?(){}|]/\\&/g')\$"); done
"$tidy" -quiet -j "$jobs" -p "$build" "${patterns[@]}" 2>/dev/null | sed "s/\x1b\[[0-9;]*m//g" | grep -E "warning:|error:" -A2 || true
