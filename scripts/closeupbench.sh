#!/usr/bin/env bash
# Builds an optimised tree and measures the program's whole frame with a
# close-up open over its room (tools/bench/CloseUpFrameBench.cpp): the room
# beneath, the shade, the close-up and its frame, the interface, idling;
# and the program's whole frame in its main menu, idling, at the first
# start (the name prompt over it) and for a returning player; each run a
# fresh program under Xvfb. For each scene: the pixels and draws
# a frame sends (recording device), the whole frame on GL and the CPU time
# of the whole process in it (the software rasteriser's threads included),
# and that CPU at 30 frames a second as a share of one core.
# With BASELINE set to another build's vorn_closeupbench (the code before a
# change, built the same way, with mkinput beside it for the menu), each run of this build is paired with a run
# of that one, one after the other, and the ratios this / baseline of each
# pair are printed too: on a loaded machine only such ratios compare.
# Prints median (min-max) over the runs of each run's median.
#   scripts/closeupbench.sh [RUNS]    RUNS: runs of each, default 5
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}

. scripts/bench-lib.sh
bench_setup vorn_closeupbench mkinput

stats() { bench_stats 3; }
run() {
  local binary=$1
  shift
  xvfb-run -a -s "-screen 0 1024x768x24" "$binary" "$@" >"$WORK/out" 2>"$WORK/err" || {
    echo "the run '$*' failed:" >&2
    cat "$WORK/err" >&2
    exit 1
  }
  cat "$WORK/out"
}

SCENES=(
  "word machine|Demo Workshop zoom_WordMachine"
  "crane|Demo2 Warehouse zoom_Crane"
  "appointment book|Demo2 room_ChronicleOffice zoom_AppointmentBook"
  "microfiche|Demo2 room_ChronicleOffice zoom_Microfiche"
  "rose garden|Demo2 Garden zoom_RoseGarden"
  "main menu, first start|menu first"
  "main menu, returning player|menu returning"
)
echo "== the whole close-up frame, idle, $RUNS runs each, median (min-max) of the runs' medians; load: $(uptime | sed 's/.*load average: //')"
for scene in "${SCENES[@]}"; do
  name=${scene%%|*}
  read -r -a args <<<"${scene#*|}"
  for who in new old; do
    : >"$WORK/$who-record"
    : >"$WORK/$who-gl"
  done
  for _ in $(seq 1 "$RUNS"); do
    for who in new old; do
      binary=$BUILD/code/vorn_closeupbench
      if [ "$who" = old ]; then
        [ -n "${BASELINE:-}" ] || continue
        binary=$BASELINE
      fi
      run "$binary" record "${args[@]}" | sed -n -E 's/^pixels_screens ([0-9.]+) draws ([0-9.]+)$/\1 \2/p' >>"$WORK/$who-record"
      run "$binary" gl "${args[@]}" | sed -n -E 's/^frame_ms ([0-9.]+) cpu_ms ([0-9.]+) cores_at_30fps ([0-9.]+)$/\1 \2 \3/p' >>"$WORK/$who-gl"
    done
  done
  echo "  $name (${args[*]})"
  for who in new old; do
    [ "$who" = old ] && [ -z "${BASELINE:-}" ] && continue
    label=$([ "$who" = new ] && echo "this build" || echo "baseline")
    printf '    %-44s %s\n' "$label: screens of pixels a frame" "$(cut -d' ' -f1 "$WORK/$who-record" | stats)"
    printf '    %-44s %s\n' "$label: draws a frame" "$(cut -d' ' -f2 "$WORK/$who-record" | bench_stats 0)"
    printf '    %-44s %s\n' "$label: GL frame ms" "$(cut -d' ' -f1 "$WORK/$who-gl" | stats)"
    printf '    %-44s %s\n' "$label: GL process CPU ms a frame" "$(cut -d' ' -f2 "$WORK/$who-gl" | stats)"
    printf '    %-44s %s\n' "$label: cores at 30 fps" "$(cut -d' ' -f3 "$WORK/$who-gl" | stats)"
  done
  if [ -n "${BASELINE:-}" ]; then
    paste -d' ' "$WORK/new-gl" "$WORK/old-gl" >"$WORK/pairs"
    printf '    %-44s %s\n' "ratio this / baseline: GL frame ms" "$(awk '{ if ($4 > 0) print $1 / $4 }' "$WORK/pairs" | stats)"
    printf '    %-44s %s\n' "ratio this / baseline: process CPU" "$(awk '{ if ($5 > 0) print $2 / $5 }' "$WORK/pairs" | stats)"
  fi
done
