#!/usr/bin/env bash
# Builds an optimised tree and times the physics engine
# (tools/bench/PhysicsBench.cpp): the CPU time of one step of 9, 100 and
# 1000 bodies under the LINE and EXP laws and the heap allocations of the
# steps after the first; then the crane's hook and the rose garden's bodies
# stepped at frame times from 1/240 s to 1 s: the simulated time to landing
# (the hook below "miny") and to leaving (every rose body below the room),
# the hook's landing x, and whether every state stayed finite. The bodies
# are the demo's (GAMEDATA, default data/GameData) when its close-ups are
# there, else stand-ins of the same shape. Each run is a fresh program.
# Prints the median (min-max) over the runs of each figure.
#   scripts/physicsbench.sh [RUNS [REPEATS]]   defaults 5, 21
#   GAMEDATA=path/to/GameData scripts/physicsbench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
REPEATS=${2:-21}
GAMEDATA=${GAMEDATA-data/GameData}

. scripts/bench-lib.sh
bench_setup vorn_physicsbench

for run in $(seq 1 "$RUNS"); do
  "$BUILD/code/vorn_physicsbench" "$REPEATS" ${GAMEDATA:+"$GAMEDATA"} >"$WORK/run$run"
done
grep -h "not counted\|^hook:\|^rose:" "$WORK/run1" || true

# field PREFIX KEY: the value after KEY on the lines starting with PREFIX.
field() {
  cat "$WORK"/run* | awk -v p="$1 " -v key="$2" 'index($0, p) == 1 { for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }'
}
printf '%-6s %-7s %-24s %s\n' law bodies "cpu us: median (min-max)" allocations
for count in 9 100 1000; do
  for law in LINE EXP; do
    printf '%-6s %-7s %-24s %s\n' "$law" "$count" "$(field "update $law $count" cpu_us | bench_stats 3)" \
      "$(field "update $law $count" allocations | bench_stats 0)"
  done
done
for law in LINE EXP; do
  big=$(field "update $law 1000" cpu_us | bench_stats 6 | cut -d' ' -f1)
  small=$(field "update $law 100" cpu_us | bench_stats 6 | cut -d' ' -f1)
  awk -v b="$big" -v s="$small" -v l="$law" 'BEGIN { printf "%s 1000 / 100 bodies: %.2fx\n", l, (s > 0 ? b / s : 0) }'
done

# The stability figures do not vary between runs: the first run's.
echo
grep -h "^stability" "$WORK/run1"
