#!/usr/bin/env bash
# Builds an optimised tree (build-bench/) and runs every benchmark with full repetitions.
#
#   scripts/bench.sh [BENCHMARK ARGS...]
#   scripts/bench.sh [--only REGEX] --compare REF [--rounds N] [BENCHMARK ARGS...]
#       also builds commit REF (any name git knows) in its own tree (build-bench-ref/: the
#       commit's files from git archive, built there), runs each benchmark of both builds in
#       turn, REF then this tree, N times (default 3), and prints for every benchmark the median
#       CPU time of each side and the ratio this/REF (the median of the pairwise ratios, so a
#       machine whose speed drifts during the run still compares fairly). Below 1 is faster.
#       The simulator is compared as a whole process (`meldora-sim --games 20000`, CPU time).
#   --only REGEX runs only the benchmark programs whose names match (grep -E), "meldora-sim"
#   naming the simulator.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

compare=""
rounds=3
only=.
while [[ $# -gt 0 ]]; do
  case "$1" in
    --compare)
      [[ $# -ge 2 ]] || { echo "bench.sh: --compare needs a commit" >&2; exit 2; }
      compare=$2
      shift 2
      ;;
    --rounds)
      [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || { echo "bench.sh: --rounds needs a number" >&2; exit 2; }
      rounds=$2
      shift 2
      ;;
    --only)
      [[ $# -ge 2 ]] || { echo "bench.sh: --only needs a pattern" >&2; exit 2; }
      only=$2
      shift 2
      ;;
    *) break ;;
  esac
done

scripts/setup.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
build_tree() {  # source dir, build dir
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELDORA_TESTS=OFF "${launcher[@]}" >/dev/null
  local targets=()
  if [[ "$only" != "." ]]; then  # only the programs asked for
    mapfile -t targets < <(ninja -C "$2" -t targets all |
      sed -n 's/^\(bench_[A-Za-z0-9_]*\|meldora-sim\): .*/\1/p' | sort -u | grep -E -- "$only" || true)
  fi
  if [[ ${#targets[@]} -gt 0 ]]; then
    cmake --build "$2" -j"$(nproc)" --target "${targets[@]}"
  else
    cmake --build "$2" -j"$(nproc)"
  fi
}
build_tree . build-bench

if [[ -z "$compare" ]]; then
  for b in build-bench/bin/bench_*; do
    [[ -x "$b" ]] || continue
    grep -Eq -- "$only" <<<"$(basename "$b")" || continue
    echo "== $(basename "$b")"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$b" "$@"
  done
  exit 0
fi

ref=$(git rev-parse --verify --quiet "$compare^{commit}") || {
  echo "bench.sh: no commit $compare" >&2
  exit 2
}
refdir=build-bench-ref
# The commit's files, fresh whenever the commit changes (the build beside them is kept).
if [[ "$(cat "$refdir/commit" 2>/dev/null)" != "$ref" ]]; then
  rm -rf "$refdir/src"
  mkdir -p "$refdir/src"
  git archive "$ref" | tar -x -C "$refdir/src"
  echo "$ref" >"$refdir/commit"
fi
echo "== building $compare ($ref) in $refdir"
build_tree "$refdir/src" "$refdir/build"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for b in build-bench/bin/bench_*; do
  name=$(basename "$b")
  grep -Eq -- "$only" <<<"$name" || continue
  a="$refdir/build/bin/$name"
  [[ -x "$b" && -x "$a" ]] || { echo "== $name: not in both builds, skipped" >&2; continue; }
  # Only Google Benchmark programs have figures to compare.
  { ldd "$b" 2>/dev/null | grep libbenchmark >/dev/null || grep -a benchmark_format "$b" >/dev/null; } || { echo "== $name: no Google Benchmark figures, skipped" >&2; continue; }
  echo "== $name" >&2
  for ((i = 1; i <= rounds; ++i)); do
    "$a" --benchmark_format=json "$@" >"$out/$name.ref.$i.json" 2>/dev/null || true
    "$b" --benchmark_format=json "$@" >"$out/$name.new.$i.json" 2>/dev/null || true
  done
done
sim_cpu() {  # meldora-sim executable -> its CPU seconds for 20,000 rounds
  "$1" --games 20000 --seed 1 | sed -n 's/^cpu seconds //p'
}
if grep -Eq -- "$only" <<<meldora-sim && [[ -x "$refdir/build/bin/meldora-sim" && -x build-bench/bin/meldora-sim ]]; then
  echo "== meldora-sim" >&2
  for ((i = 1; i <= rounds; ++i)); do
    sim_cpu "$refdir/build/bin/meldora-sim" >"$out/sim.ref.$i"
    sim_cpu build-bench/bin/meldora-sim >"$out/sim.new.$i"
  done
fi

python3 - "$out" "$rounds" "$compare" <<'EOF'
import glob, json, os, statistics, sys

out, rounds, ref = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def load(path):
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return {}
    times = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" or "error_occurred" in b:
            continue
        unit = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}.get(b.get("time_unit", "ns"), 1)
        times[b["name"]] = b["cpu_time"] * unit  # nanoseconds
    return times

def show(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"

rows = []
names = sorted({os.path.basename(p).split(".")[0] for p in glob.glob(f"{out}/*.json")})
for name in names:
    ref_runs = [load(f"{out}/{name}.ref.{i}.json") for i in range(1, rounds + 1)]
    new_runs = [load(f"{out}/{name}.new.{i}.json") for i in range(1, rounds + 1)]
    for bench in new_runs[0]:
        pairs = [(r[bench], n[bench]) for r, n in zip(ref_runs, new_runs)
                 if bench in r and bench in n and r[bench] > 0]
        if not pairs:
            rows.append((bench, "-", show(statistics.median(n[bench] for n in new_runs if bench in n)), "new"))
            continue
        ratio = statistics.median(n / r for r, n in pairs)
        rows.append((bench, show(statistics.median(r for r, _ in pairs)),
                     show(statistics.median(n for _, n in pairs)), f"{ratio:.3f}"))
sims = []
for i in range(1, rounds + 1):
    try:
        r = float(open(f"{out}/sim.ref.{i}").read())
        n = float(open(f"{out}/sim.new.{i}").read())
        sims.append((r, n))
    except (OSError, ValueError):
        pass
if sims:
    ratio = statistics.median(n / r for r, n in sims)
    rows.append(("meldora-sim --games 20000 (CPU, whole process)",
                 f"{statistics.median(r for r, _ in sims):.3f} s",
                 f"{statistics.median(n for _, n in sims):.3f} s", f"{ratio:.3f}"))
width = max([len(r[0]) for r in rows] + [9])
print(f"{'benchmark':<{width}}  {ref[:12]:>12}  {'this tree':>12}  {'ratio':>7}")
for bench, a, b, ratio in rows:
    print(f"{bench:<{width}}  {a:>12}  {b:>12}  {ratio:>7}")
print(f"CPU time, median of {rounds} interleaved runs; ratio = this tree / {ref[:12]} (below 1 is faster)")
EOF
