#!/usr/bin/env bash
# Builds an optimised tree (build/bench) and times the paint-to-reveal
# renderer and its mask packer (tools/bench/PaintBench.cpp): per case the
# median over RUNS fresh programs of each run's median frame, on the device
# that only counts its calls (CPU) and on the real OpenGL device (wall time
# of the drawn frame), both under the X server (the counting device still
# opens the program's window); the heap allocations of the
# steady frames; the packer's times and packed sizes on 1,000,000-byte masks.
#   scripts/paintbench.sh [RUNS [FRAMES]]   defaults 5, 41
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
FRAMES=${2:-41}

. scripts/bench-lib.sh
bench_setup vorn_paintbench

for run in $(seq 1 "$RUNS"); do
  xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_paintbench" "$FRAMES" >"$WORK/cpu$run"
  xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_paintbench" "$FRAMES" --gl >"$WORK/gl$run"
done

# column KIND CASE KEY: the value after KEY on the lines of that case.
column() {
  cat "$WORK/$1"* | awk -v c="$2" -v k="$3" 'index($0, c) == 1 { for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'
}
# The ratios are each run's frame over its page resting in the same run.
printf '%-52s %-22s %-20s %-22s %-20s %s\n' case "cpu ms: median (min-max)" "cpu ratio to resting" \
  "gl ms: median (min-max)" "gl ratio to resting" allocations
grep -v '^packer' "$WORK/cpu1" | sed -E 's/ ms .*//' | while read -r line; do
  printf '%-52s %-22s %-20s %-22s %-20s %s\n' "$line" "$(column cpu "$line " ms | bench_stats 3)" \
    "$(column cpu "$line " ratio | bench_stats 2)" "$(column gl "$line " ms | bench_stats 3)" \
    "$(column gl "$line " ratio | bench_stats 2)" "$(column cpu "$line " allocations | bench_stats 0)"
done
printf '\n%-22s %-10s %-10s %-22s %s\n' mask bytes packed "pack ms" "unpack ms"
grep '^packer' "$WORK/cpu1" | awk '{ print $2 }' | while read -r mask; do
  printf '%-22s %-10s %-10s %-22s %s\n' "$mask" "$(column cpu "packer $mask " bytes | head -n 1)" \
    "$(column cpu "packer $mask " packed | head -n 1)" "$(column cpu "packer $mask " pack_ms | bench_stats 3)" \
    "$(column cpu "packer $mask " unpack_ms | bench_stats 3)"
done
grep -h "FAILED" "$WORK"/cpu* || true
