#!/usr/bin/env bash
# Fuzzing with libFuzzer (clang), outside CI's test run.
#
#   scripts/fuzz.sh [options] TARGET|all [SECONDS]
#
# Builds the fuzz target(s) in build-fuzz/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# every project library instrumented for coverage), then runs each target for SECONDS (default
# 300) on a scratch corpus: a copy of tests/fuzz/corpus/TARGET in build-fuzz/corpus/TARGET,
# which grows as the fuzzer finds new inputs. The committed corpus is left alone unless
# --merge is given.
#
# Options:
#   --merge          afterwards, merge into tests/fuzz/corpus/TARGET only the scratch inputs
#                    that reach new code (libFuzzer -merge=1 -use_counters=0: new edges,
#                    not new hit counts, so the committed corpus stays small)
#   --runs N         stop after N executions (or after SECONDS, when also given)
#   --jobs N         build with N parallel jobs (default 2)
#   --build-only     build the target(s) and stop
#   --list           print the fuzz targets and stop
#   -- ARGS...       further libFuzzer flags for the runs (e.g. -- -max_len=4096)
#
# A crash leaves its input as build-fuzz/TARGET-crash-* and the
# script exits non-zero. Environment: FUZZ_BUILD_DIR (default build-fuzz).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

targets_all=(fuzz_bmp fuzz_club fuzz_gif fuzz_history fuzz_jpeg fuzz_net_receiver fuzz_options fuzz_png fuzz_resmodule)
merge=0 runs="" jobs=2 build_only=0 extra=()
positional=()
while (($#)); do
  case $1 in
    --merge) merge=1 ;;
    --runs) runs=${2:?--runs needs a number}; shift ;;
    --jobs) jobs=${2:?--jobs needs a number}; shift ;;
    --build-only) build_only=1 ;;
    --list) printf '%s\n' "${targets_all[@]}"; exit 0 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,22p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) positional+=("$1") ;;
  esac
  shift
done
target=${positional[0]:-}
secs=${positional[1]:-}
if [[ -z $target ]]; then
  echo "usage: scripts/fuzz.sh [--merge] [--runs N] [--jobs N] [--build-only] TARGET|all [SECONDS]" >&2
  echo "targets: ${targets_all[*]}" >&2
  exit 2
fi
if [[ $target == all ]]; then
  targets=("${targets_all[@]}")
else
  found=0
  for t in "${targets_all[@]}"; do [[ $t == "$target" ]] && found=1; done
  if ((!found)); then
    echo "fuzz.sh: unknown target $target (known: ${targets_all[*]})" >&2
    exit 2
  fi
  targets=("$target")
fi

build=${FUZZ_BUILD_DIR:-build-fuzz}
scripts/setup.sh
# The fuzz targets are registered beside the tests, so the tests' folders are configured too;
# only the fuzz targets (and the libraries they use) are built.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMELDORA_SANITIZE=ON -DMELDORA_FUZZ=ON -DMELDORA_TESTS=ON -DMELDORA_BENCH=OFF -DMELDORA_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
((build_only)) && exit 0

status=0
for t in "${targets[@]}"; do
  committed=tests/fuzz/corpus/$t
  scratch=$build/corpus/$t
  mkdir -p "$scratch" "$committed"
  cp -n "$committed"/* "$scratch"/ 2>/dev/null || true
  limit=()
  [[ -n $runs ]] && limit+=(-runs="$runs")
  [[ -n $secs || -z $runs ]] && limit+=(-max_total_time="${secs:-300}")
  echo "== $t: fuzzing (${limit[*]}) into $scratch"
  if ! "$build/fuzz/$t" "${limit[@]}" -artifact_prefix="$build/$t-" -print_final_stats=1 \
      "${extra[@]}" "$scratch"; then
    status=1
    continue
  fi
  if ((merge)); then
    echo "== $t: merging the inputs that add coverage into $committed"
    "$build/fuzz/$t" -merge=1 -use_counters=0 "$committed" "$scratch"
  fi
done
exit $status
