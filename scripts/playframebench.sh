#!/usr/bin/env bash
# Builds an optimised tree and times one play frame in the demo's Office
# (tools/bench/PlayFrameBench.cpp): a hidden object in flight, the key in the
# strip, a message shown, the panel with both task lists. Each run is a
# fresh program under Xvfb, on the device that only records and on OpenGL.
# Prints, as median (min-max) over the runs of each run's median frame: the
# CPU time of update and drawing on the recording device, the whole frame
# on GL, and the heap allocations of a steady frame.
#   scripts/playframebench.sh [RUNS]    RUNS: runs of each, default 5
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}

. scripts/bench-lib.sh
bench_setup vorn_playframebench

stats() { bench_stats 4; }

# The last variant has the mouse sweep over the room and the panel.
for variant in record gl sweep; do
  : >"$WORK/$variant"
  case $variant in
    sweep) args=(record 80 sweep) ;;
    *) args=("$variant") ;;
  esac
  for run in $(seq 1 "$RUNS"); do
    xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_playframebench" "${args[@]}" >"$WORK/out" 2>"$WORK/err" || {
      echo "the $variant run failed:" >&2
      cat "$WORK/err" >&2
      exit 1
    }
    [ "$run" = 1 ] && head -n 1 "$WORK/out"
    sed -n -E 's/^cpu_ms ([0-9.]+) wall_ms ([0-9.]+) allocations_median ([0-9]+) allocations_max ([0-9]+).*/\1 \2 \3 \4/p' \
      "$WORK/out" >>"$WORK/$variant"
  done
done

echo "== play frame in the Office, $RUNS runs each, median (min-max) of the runs' medians"
printf '  %-52s %s\n' "recording device: CPU ms a frame (update + drawing)" "$(cut -d' ' -f1 "$WORK/record" | stats)"
printf '  %-52s %s\n' "recording device: allocations a steady frame" "$(cut -d' ' -f3 "$WORK/record" | stats)"
printf '  %-52s %s\n' "recording device: most allocations in a steady frame" "$(cut -d' ' -f4 "$WORK/record" | stats)"
printf '  %-52s %s\n' "GL under Xvfb: frame ms (begin to present)" "$(cut -d' ' -f2 "$WORK/gl" | stats)"
printf '  %-52s %s\n' "GL under Xvfb: CPU ms of the frame's thread" "$(cut -d' ' -f1 "$WORK/gl" | stats)"
printf '  %-52s %s\n' "GL under Xvfb: allocations a steady frame" "$(cut -d' ' -f3 "$WORK/gl" | stats)"
printf '  %-52s %s\n' "mouse sweeping, recording: CPU ms a frame" "$(cut -d' ' -f1 "$WORK/sweep" | stats)"
printf '  %-52s %s\n' "mouse sweeping, recording: allocations a frame" "$(cut -d' ' -f3 "$WORK/sweep" | stats)"
printf '  %-52s %s\n' "mouse sweeping, recording: most in one frame" "$(cut -d' ' -f4 "$WORK/sweep" | stats)"
