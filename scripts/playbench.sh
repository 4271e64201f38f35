#!/usr/bin/env bash
# Builds an optimised tree and times Play up to the entered start room, for
# the demo's investigation and for a generated one (10 rooms of 40 items, 3
# personages; tools/bench/make-investigation-fixture.py, made in a fresh
# temporary folder), each run a fresh program under Xvfb driven by a recorded
# input. Prints, as median (min-max) over the runs: the time from Play to
# the entered room, its parts after the queue (completing the investigation;
# reset and entry), the loading screen's frames with the time of their
# loading steps and drawing, and the direct decoding of the same queued
# files by the engine's decoders (vorn_loadbench lists), with the ratio.
# The same for the launch: the program's start to the end of the menu's
# load (the time stamp of its log line "Menu loading screen: ..."), its
# frames, against decoding the pictures and sounds the menu queues (its
# music tracks are kept as files, not decoded, and are left out).
# The runs use the measured frame time, as a player's program does: a
# loading frame loads for a share of its time, not a file.
#   scripts/playbench.sh [RUNS]    RUNS: runs of each, default 5
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
RUNS=${1:-5}

bash scripts/install-deps.sh

BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j4 --target kbv mkinput vorn_loadbench >/dev/null

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
python3 tools/bench/make-investigation-fixture.py "$WORK/generated" >/dev/null

export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
export VORN_ALERTS=log

# The lists the investigation's rooms queue for decoding, in queue order:
# the pictures of every room, then the sounds.
queued_lists() {
  local home=$1 inv=$2 room list
  local folder=$home/GameData/Investigations/$inv
  local locale=$home/GameData/Language/English/Investigations/$inv
  local rooms
  rooms=$(tr -d '\r' <"$folder/_rooms.list" | awk 'NF { print $1 }')
  for room in $rooms; do
    for list in "$folder/$room/Images/_images.list" "$locale/$room/_images.list"; do
      [ -f "$list" ] && echo "$list"
    done
  done
  for room in $rooms; do
    list=$folder/$room/Sounds/_sounds.list
    [ -f "$list" ] && echo "$list"
  done
  return 0
}

# The lists the launch queues for the menu, in queue order: the shell's
# pictures, the shared rooms' pictures, then the sounds.
menu_lists() {
  local home=$1 data=$1/GameData list
  for list in Images/Particles Images/Personages Images Language/English/Images Images/GamePanel \
    Language/English/Images/GamePanel Images/Menu Language/English/Images/Menu; do
    [ -f "$data/$list/_images.list" ] && echo "$data/$list/_images.list"
  done
  for room in _GlobalMap _InvestigationCards; do
    for list in "$data/Investigations/$room/Images/_images.list" "$data/Language/English/Investigations/$room/_images.list"; do
      [ -f "$list" ] && echo "$list"
    done
  done
  for list in "$data/Sounds/_sounds.list" "$data/Sounds/Ambient/_sounds.list" \
    "$data/Investigations/_GlobalMap/Sounds/_sounds.list" "$data/Investigations/_InvestigationCards/Sounds/_sounds.list"; do
    [ -f "$list" ] && echo "$list"
  done
  return 0
}

# Milliseconds of a log line's time stamp (HH:MM:SS.mmm, from the start).
stamp_ms() { awk -F'[:.\t]' '{ print (($1 * 60 + $2) * 60 + $3) * 1000 + $4; exit }'; }

# "median (min-max)" of the numbers on standard input.
stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f (%.1f-%.1f)", m, v[1], v[NR] }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# bench LABEL HOME INVESTIGATION: runs Play RUNS times and prints the rows.
bench() {
  local label=$1 home=$2 inv=$3
  local out=$WORK/$label
  mkdir -p "$out"
  mapfile -t lists < <(queued_lists "$home" "$inv")
  local files
  files=$(cat "${lists[@]}" | awk 'NF' | wc -l)

  mapfile -t mlists < <(menu_lists "$home")
  # The menu's load, then Play; the case's loading frames are out of the
  # recording: the run ends 60 frames after the entry.
  printf 'wait 150\nkey 53\nwait 20\nmove 220 310\nclick\nwait 60\n' >"$out/script.txt"
  "$BUILD/code/mkinput" "$out/script.txt" "$out/run.input" >/dev/null

  : >"$out/entered"; : >"$out/loading"; : >"$out/decode"; : >"$out/menu"; : >"$out/menudecode"
  for run in $(seq 1 "$RUNS"); do
    export XDG_DATA_HOME=$out/xdg$run
    xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/kbv" --home "$home" --windowed \
      --assume-active --play "$out/run.input" >/dev/null 2>&1 || true
    log=$(find "$XDG_DATA_HOME" -name vorn.log | head -n 1)
    grep -h "Investigation '$inv' entered " "$log" | head -n 1 \
      | sed -E 's/.* entered ([0-9.]+) ms after Play \(completing it ([0-9.]+) ms, reset and entry ([0-9.]+) ms\).*/\1 \2 \3/' \
      >>"$out/entered" || true
    grep -h "Loading screen: " "$log" | head -n 1 \
      | sed -E 's/.*Loading screen: ([0-9]+) frames, ([0-9.]+) ms in loading steps, ([0-9.]+) ms drawing.*/\1 \2 \3/' \
      >>"$out/loading" || true
    local menuline
    menuline=$(grep -h "Menu loading screen: " "$log" | head -n 1)
    [ -n "$menuline" ] && echo "$(echo "$menuline" | stamp_ms) $(echo "$menuline" |
      sed -E 's/.*Menu loading screen: ([0-9]+) frames, ([0-9.]+) ms in loading steps.*/\1 \2/')" >>"$out/menu"
    "$BUILD/code/vorn_loadbench" lists "${lists[@]}" | sed -n -E 's/.*: total ([0-9.]+) ms wall.*/\1/p' >>"$out/decode"
    "$BUILD/code/vorn_loadbench" lists "${mlists[@]}" | sed -n -E 's/.*: total ([0-9.]+) ms wall.*/\1/p' \
      >>"$out/menudecode"
  done
  if [ "$(wc -l <"$out/entered")" -ne "$RUNS" ] || [ "$(wc -l <"$out/loading")" -ne "$RUNS" ]; then
    echo "$label: some runs did not enter the room; the last log: $log" >&2
    exit 1
  fi
  if [ "$(wc -l <"$out/menu")" -ne "$RUNS" ]; then
    echo "$label: some runs did not log the menu's load; the last log: $log" >&2
    exit 1
  fi

  local entered decode
  entered=$(cut -d' ' -f1 "$out/entered" | median)
  decode=$(median <"$out/decode")
  echo "== $label (investigation $inv): ${#lists[@]} lists, $files files queued, $RUNS runs, median (min-max)"
  printf '  %-44s %s\n' "Play -> entered (ms)" "$(cut -d' ' -f1 "$out/entered" | stats)"
  printf '  %-44s %s\n' "  completing after the queue (ms)" "$(cut -d' ' -f2 "$out/entered" | stats)"
  printf '  %-44s %s\n' "  reset and entry (ms)" "$(cut -d' ' -f3 "$out/entered" | stats)"
  printf '  %-44s %s\n' "  loading frames" "$(cut -d' ' -f1 "$out/loading" | stats)"
  printf '  %-44s %s\n' "  their loading steps (ms)" "$(cut -d' ' -f2 "$out/loading" | stats)"
  printf '  %-44s %s\n' "  drawing the loading screen (ms)" "$(cut -d' ' -f3 "$out/loading" | stats)"
  # From Play to the entry: the frame that chose, the one that queued, the
  # loading frames and the one that entered.
  printf '  %-44s %s\n' "  mean frame, Play to entry (ms)" \
    "$(paste -d' ' "$out/entered" "$out/loading" | awk '{ print $1 / ($4 + 2) }' | stats)"
  printf '  %-44s %s\n' "direct decodes of the queued files (ms)" "$(stats <"$out/decode")"
  awk -v e="$entered" -v d="$decode" 'BEGIN { printf "  %-44s %.1fx\n", "Play -> entered / direct decodes", e / d }'
  local launch mdecode
  launch=$(cut -d' ' -f1 "$out/menu" | median)
  mdecode=$(median <"$out/menudecode")
  echo "  -- the launch: ${#mlists[@]} lists of pictures and sounds queued with the menu"
  printf '  %-44s %s\n' "launch -> menu loaded (ms)" "$(cut -d' ' -f1 "$out/menu" | stats)"
  printf '  %-44s %s\n' "  loading frames" "$(cut -d' ' -f2 "$out/menu" | stats)"
  printf '  %-44s %s\n' "  their loading steps (ms)" "$(cut -d' ' -f3 "$out/menu" | stats)"
  printf '  %-44s %s\n' "direct decodes of the menu's files (ms)" "$(stats <"$out/menudecode")"
  awk -v e="$launch" -v d="$mdecode" 'BEGIN { printf "  %-44s %.1fx\n", "launch -> menu loaded / direct decodes", e / d }'
}

bench demo "$ROOT/data" Demo
bench generated "$WORK/generated" Bench
