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
# Last, the main menu for a returning player as the program runs it: the
# program itself (kbv, with the player's profile made by a first run),
# paced at 30 frames a second by its own frame loop, and the whole
# process's CPU over SECONDS of its menu (from /proc, the software
# rasteriser's threads included) as cores, beside a plain SDL program that
# shows one 1024x768 picture a frame at the same pace
# (tools/bench/PictureReference.cpp), run in turn under one Xvfb; the
# ratio program / reference of each round. The menu is measured twice in
# each run: its first seconds (from two seconds after it appears, while
# the fog is still filling the street) and once it is steady. The fog's
# puffs each live up to the longest particle_life of Fog.psys, at a steady
# rate, so after that long their count and sizes no longer grow; the
# steady window begins after twice that (a whole generation of puffs
# born and gone after the fill), read from the data at run time. With
# BASELINE, the kbv beside it runs in the same rounds.
#   scripts/closeupbench.sh [RUNS [SECONDS]]    RUNS: runs of each, default 5;
#                                               SECONDS of the paced menu, default 10
#   PACED_ONLY=1 scripts/closeupbench.sh        the paced menu alone
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
SECONDS_PACED=${2:-10}

. scripts/bench-lib.sh
bench_setup vorn_closeupbench mkinput kbv vorn_picturereference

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
[ -n "${PACED_ONLY:-}" ] && SCENES=()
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

# --- the main menu paced as the program runs it ---------------------------
# cpu_ticks PID: the process's user and system CPU so far, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
now_s() { date +%s.%N; }
# frames FILE: the frames drawn so far by a frame count file.
frames() { awk '{ print $2 }' "$1" 2>/dev/null || echo 0; }
# The steady menu: twice the fog's longest particle life, in seconds after
# the menu appears (see above).
STEADY_AFTER=$(awk '$1 == "particle_life" { print int(2 * ($3 > $2 ? $3 : $2) + 0.999) }' \
  data/GameData/Particles/Fog.psys)
[ -n "$STEADY_AFTER" ] || { echo "paced menu: no particle_life in data/GameData/Particles/Fog.psys" >&2; exit 1; }
# measure PID COUNT_FILE: cores and frames a second over SECONDS_PACED.
measure() {
  local c0 c1 t0 t1 f0 f1
  c0=$(cpu_ticks "$1"); t0=$(now_s); f0=$(frames "$2")
  sleep "$SECONDS_PACED"
  c1=$(cpu_ticks "$1"); t1=$(now_s); f1=$(frames "$2")
  awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" -v f="$((f1 - f0))" \
    'BEGIN { printf "%.4f %.2f\n", c / hz / (t1 - t0), f / (t1 - t0) }'
}
# wait_for WHAT TIMEOUT COMMAND...: until the command succeeds.
wait_for() {
  local what=$1 limit=$2 waited=0
  shift 2
  until "$@"; do
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -gt $((limit * 5)) ]; then
      echo "paced menu: $what did not come within $limit s" >&2
      exit 1
    fi
  done
}
menu_up() { grep -qs "Menu loading screen" "$1" 2>/dev/null && [ "$(frames "$2")" -ge $(($(cat "$3") + 60)) ]; }
steady_up() { [ "$(frames "$1")" -ge $(($2 + STEADY_AFTER * 30)) ]; }
# paced_menu KBV: the program in its menu for a returning player: cores
# and frames a second over its first seconds, then over its steady ones.
paced_menu() {
  local kbv=$1 user log count pid
  user=$(mktemp -d -p "$WORK")
  # A first run names the player at the prompt and ends: the profile is kept.
  XDG_DATA_HOME=$user "$kbv" --home "$PWD/data" --windowed --assume-active --frame-time 0.0333 --seed 1 \
    --play "$WORK/name.input" >/dev/null 2>&1 || { echo "paced menu: the first run of $kbv failed" >&2; exit 1; }
  # The player named there is kept in the profiles: the next start is a
  # returning player's.
  [ -s "$user/Brasswick Studio/KBV/KBV_profiles.dat" ] || { echo "paced menu: no player was named" >&2; exit 1; }
  log="$user/Brasswick Studio/KBV/vorn.log"
  rm -f "$log"
  count="$user/frames"
  XDG_DATA_HOME=$user "$kbv" --home "$PWD/data" --windowed --assume-active --seed 1 --play "$WORK/idle.input" \
    --frame-count "$count" >/dev/null 2>&1 &
  pid=$!
  wait_for "the menu of $kbv" 120 grep -qs "Menu loading screen" "$log"
  local loaded first
  loaded=$(frames "$count")
  echo "$loaded" >"$user/loaded"
  wait_for "the menu of $kbv" 60 menu_up "$log" "$count" "$user/loaded"
  first=$(measure "$pid" "$count")
  # Frames, not the clock, say how long the menu has been up: at 30 a
  # second STEADY_AFTER seconds are that many times 30 frames.
  wait_for "the steady menu of $kbv" $((STEADY_AFTER * 4 + 60)) steady_up "$count" "$loaded"
  echo "$first $(measure "$pid" "$count")"
  kill -TERM "$pid"
  wait "$pid" || true
}
paced_reference() {
  local count="$WORK/reference-frames" pid
  rm -f "$count"
  "$BUILD/code/vorn_picturereference" "$((SECONDS_PACED + 30))" "$count" >/dev/null &
  pid=$!
  wait_for "the reference" 30 test -s "$count"
  sleep 2
  measure "$pid" "$count"
  kill -TERM "$pid"
  wait "$pid" || true
}

printf 'move 900 160\nwait 150\ntype Ada\nkey 36\nwait 30\n' | "$BUILD/code/mkinput" - "$WORK/name.input" >/dev/null
printf 'move 900 160\nwait %d\n' "$(((STEADY_AFTER + 2 * SECONDS_PACED + 150) * 30))" | "$BUILD/code/mkinput" - "$WORK/idle.input" >/dev/null
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT
wait_for "Xvfb" 30 test -s "$WORK/display"
export DISPLAY=":$(cat "$WORK/display")"
OLD_KBV=
[ -n "${BASELINE:-}" ] && OLD_KBV="$(dirname "$BASELINE")/kbv"
: >"$WORK/paced"
echo "== the main menu for a returning player, the program paced at 30 fps, $RUNS rounds of $SECONDS_PACED s" \
  "(first: from 2 s after the menu appears; steady: from $STEADY_AFTER s); load: $(uptime | sed 's/.*load average: //')"
for _ in $(seq 1 "$RUNS"); do
  reference=$(paced_reference)
  this=$(paced_menu "$BUILD/code/kbv")
  old="- - - -"
  [ -n "$OLD_KBV" ] && old=$(paced_menu "$OLD_KBV")
  echo "$reference $this $old" >>"$WORK/paced"
done
echo "  load after: $(uptime | sed 's/.*load average: //')"
col() { awk -v c="$1" '$c != "-" { print $c }' "$WORK/paced"; }
# The columns of a round: the reference's cores and frames a second, then
# this build's first and steady menu (cores, frames a second each), then
# the baseline's the same way.
ratio() { awk -v c="$1" '$1 > 0 && $c != "-" { print $c / $1 }' "$WORK/paced" | bench_stats 2; }
# On a machine too busy to keep 30 frames a second the cores fall with the
# frames; the CPU a frame compares still.
ratio_a_frame() {
  awk -v c="$1" '$1 > 0 && $2 > 0 && $c != "-" && $(c + 1) > 0 { print ($c / $(c + 1)) / ($1 / $2) }' "$WORK/paced" |
    bench_stats 2
}
printf '    %-52s %s\n' "reference (one picture a frame): cores" "$(col 1 | stats)"
printf '    %-52s %s\n' "reference: frames a second" "$(col 2 | bench_stats 1)"
report() {
  local label=$1 c=$2
  printf '    %-52s %s\n' "$label, first seconds: cores" "$(col "$c" | stats)"
  printf '    %-52s %s\n' "$label, first seconds: frames a second" "$(col $((c + 1)) | bench_stats 1)"
  printf '    %-52s %s\n' "$label, steady: cores" "$(col $((c + 2)) | stats)"
  printf '    %-52s %s\n' "$label, steady: frames a second" "$(col $((c + 3)) | bench_stats 1)"
  printf '    %-52s %s\n' "$label / reference, first seconds" "$(ratio "$c")"
  printf '    %-52s %s\n' "$label / reference, steady" "$(ratio $((c + 2)))"
  printf '    %-52s %s\n' "$label / reference, steady, CPU a frame" "$(ratio_a_frame $((c + 2)))"
}
report "this build" 3
if [ -n "$OLD_KBV" ]; then
  report "baseline" 7
  printf '    %-52s %s\n' "this build / baseline, steady" \
    "$(awk '$9 != "-" && $9 > 0 { print $5 / $9 }' "$WORK/paced" | bench_stats 2)"
fi
