#!/usr/bin/env bash
# Builds an optimised tree and measures the special rooms' costs in play on
# the demo (tools/bench/SpecialRoomsBench.cpp), each run a fresh program
# under Xvfb: the frame in which an investigation card's picture is decoded
# and shown against the study's plain frames (recording device and GL); a
# scrubbing frame in the clock face's close-up against a resting one
# (recording device, CPU time); the case's loading with the two shared
# rooms against without them, the runs alternating.
# Prints median (min-max) over the runs of each run's figure, and ratios.
#   scripts/specialroomsbench.sh [RUNS]    RUNS: runs of each, default 5
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}

. scripts/bench-lib.sh
bench_setup vorn_specialroomsbench

stats() { bench_stats 4; }
run() {
  xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_specialroomsbench" "$@" 2>"$WORK/err" | tail -n 1 || {
    echo "the run '$*' failed:" >&2
    cat "$WORK/err" >&2
    exit 1
  }
}

for variant in "card record" "card gl" "scrub"; do
  file="$WORK/${variant// /_}"
  : >"$file"
  for _ in $(seq 1 "$RUNS"); do
    # shellcheck disable=SC2086
    run $variant | sed -n -E 's/^figure_ms ([0-9.]+) baseline_ms ([0-9.]+)$/\1 \2/p' >>"$file"
  done
done
: >"$WORK/with"
: >"$WORK/without"
for _ in $(seq 1 "$RUNS"); do
  run load with | sed -n -E 's/^load_ms ([0-9.]+)$/\1/p' >>"$WORK/with"
  run load without | sed -n -E 's/^load_ms ([0-9.]+)$/\1/p' >>"$WORK/without"
done

ratio() { awk '{ if ($2 > 0) print $1 / $2 }' "$1" | stats; }
echo "== special rooms, $RUNS runs each, median (min-max) of the runs' medians (ms)"
for variant in card_record card_gl scrub; do
  case $variant in
    card_record) what="card frame (JNG decoded, shown), recording device" base="study's plain frame" ;;
    card_gl) what="card frame (JNG decoded, shown), GL under Xvfb" base="study's plain frame" ;;
    scrub) what="scrubbing frame CPU, clock face, recording device" base="resting brush frame" ;;
  esac
  printf '  %-58s %s\n' "$what" "$(cut -d' ' -f1 "$WORK/$variant" | stats)"
  printf '  %-58s %s\n' "  baseline: $base" "$(cut -d' ' -f2 "$WORK/$variant" | stats)"
  printf '  %-58s %s\n' "  ratio to the baseline, per run" "$(ratio "$WORK/$variant")"
done
printf '  %-58s %s\n' "case loading with the map and the clue board" "$(stats <"$WORK/with")"
printf '  %-58s %s\n' "case loading without them" "$(stats <"$WORK/without")"
paste -d' ' "$WORK/with" "$WORK/without" >"$WORK/load"
printf '  %-58s %s\n' "  ratio with / without, per pair of runs" "$(ratio "$WORK/load")"
printf '  %-58s %s\n' "  added by the shared rooms, per pair of runs" \
  "$(awk '{ print $1 - $2 }' "$WORK/load" | stats)"
