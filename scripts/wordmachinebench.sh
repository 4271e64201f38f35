#!/usr/bin/env bash
# Builds an optimised tree and measures the word machine's frame in play on
# the demo (tools/bench/WordMachineBench.cpp), each run a fresh program
# under Xvfb: the frames just after the machine is beaten (both light waves
# and the token lamps running, the letters just revealed highlighted, the
# ticket rising, the letter rows drawn) against the same room resting
# behind its message panel; as the CPU time of step and drawing on the
# recording device, as the whole frame on GL, and the heap allocations of
# each frame's step and drawing.
# Prints median (min-max) over the runs of each run's median, and ratios.
#   scripts/wordmachinebench.sh [RUNS]    RUNS: runs of each, default 5
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}

. scripts/bench-lib.sh
bench_setup vorn_wordmachinebench

stats() { bench_stats 4; }

for variant in record gl; do
  : >"$WORK/$variant"
  : >"$WORK/$variant-alloc"
  for run in $(seq 1 "$RUNS"); do
    xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_wordmachinebench" "$variant" >"$WORK/out" 2>"$WORK/err" || {
      echo "the $variant run failed:" >&2
      cat "$WORK/err" >&2
      exit 1
    }
    [ "$run" = 1 ] && grep -v -E "^(figure_ms|allocations) " "$WORK/out"
    sed -n -E 's/^figure_ms ([0-9.]+) baseline_ms ([0-9.]+)$/\1 \2/p' "$WORK/out" >>"$WORK/$variant"
    sed -n -E 's/^allocations figure_median ([0-9]+) figure_max ([0-9]+) baseline_median ([0-9]+) baseline_max ([0-9]+)$/\1 \2 \3 \4/p' \
      "$WORK/out" >>"$WORK/$variant-alloc"
  done
done

ratio() { awk '{ if ($2 > 0) print $1 / $2 }' "$1" | stats; }
echo "== word machine frame, $RUNS runs each, median (min-max) of the runs' medians"
for variant in record gl; do
  case $variant in
    record) what="machine beaten, CPU ms (step + drawing), recording device" own="" ;;
    gl) what="machine beaten, frame ms (input to present), GL under Xvfb" own=", GL driver's own too" ;;
  esac
  printf '  %-62s %s\n' "$what" "$(cut -d' ' -f1 "$WORK/$variant" | stats)"
  printf '  %-62s %s\n' "  baseline: resting behind its message panel" "$(cut -d' ' -f2 "$WORK/$variant" | stats)"
  printf '  %-62s %s\n' "  ratio to the baseline, per run" "$(ratio "$WORK/$variant")"
  printf '  %-62s %s\n' "  allocations a frame, beaten (median$own)" "$(cut -d' ' -f1 "$WORK/$variant-alloc" | bench_stats 0)"
  printf '  %-62s %s\n' "  most allocations in one frame, beaten" "$(cut -d' ' -f2 "$WORK/$variant-alloc" | bench_stats 0)"
  printf '  %-62s %s\n' "  allocations a frame, resting (median$own)" "$(cut -d' ' -f3 "$WORK/$variant-alloc" | bench_stats 0)"
  printf '  %-62s %s\n' "  most allocations in one frame, resting" "$(cut -d' ' -f4 "$WORK/$variant-alloc" | bench_stats 0)"
done
