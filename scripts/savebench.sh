#!/usr/bin/env bash
# Builds an optimised tree and times the saved game (tools/bench/SaveBench.cpp)
# for the demo's investigation and for generated ones at two sizes, SMALL
# and LARGE rooms (default 40 and 80) of 40 items, 3 personages
# (tools/bench/make-investigation-fixture.py) and 20 events a room spread
# over its rooms that never fire (tools/bench/make-events-fixture.py
# --rooms N), made in a fresh temporary folder. Each run is two fresh
# programs under Xvfb on the device that only records, on one user folder:
# the first plays, saves SAVES times in the in-game menu, then CYCLES times
# saves and exits and continues with the investigation still loaded; the
# second, a new run, continues the game the first left saved.
# Prints, as median (min-max) over the runs of each run's median:
#   - the saved file's size, the time of SaveGame, of collecting its records
#     and of writing them, and of writing the same bytes as the save writes
#     them (a temporary file, fsync, rename) and by a plain write;
#   - the frame that saves and leaves play (btn_yes);
#   - a continue with the investigation loaded: Play to the end of the frame
#     that draws the resumed room, its frames, and the frame that enters;
#   - a continue in a new run, the same span, split into the loading part
#     (Play to the queue loaded: reading the file, queueing, the loading
#     screen's frames) and the rest (completing the investigation, from the
#     log; reset, its records and the resume);
# and the ratios: SaveGame against the same bytes' write, and the figures a
# room of the two generated sizes, with the larger's over the smaller's (1
# where the cost grows as the case does; only on a quiet machine: under load
# the larger case loses the caches first and its share rises for that alone). Frames run back to back: the loading
# screen's frames are also counted, as at 30 frames a second each takes at
# least 33.3 ms.
#   scripts/savebench.sh [RUNS [SAVES [CYCLES]]]   defaults 5, 200, 20
#   SMALL=N LARGE=N (environment): the generated cases' rooms
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
RUNS=${1:-5}
SAVES=${2:-200}
CYCLES=${3:-20}

. scripts/bench-lib.sh
bench_setup vorn_savebench
SMALL=${SMALL:-40}
LARGE=${LARGE:-80}
for rooms in "$SMALL" "$LARGE"; do
  python3 tools/bench/make-investigation-fixture.py "$WORK/rooms$rooms" --rooms "$rooms" >/dev/null
  python3 tools/bench/make-events-fixture.py "$WORK/rooms$rooms/GameData/Investigations/Bench/_events.ini" \
    --rooms "$rooms" --events $((rooms * 20))
done

stats() { bench_stats 3; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# field FILE NAME: the median the run printed for NAME.
field() { awk -v name="$2" '$1 == name { print $3 }' "$1"; }
# state FILE NAME: the milliseconds and frames of the new run's frames in
# that controller state.
state() { awk -v name="$2" '$1 == "continue_new_run_state" && $2 == name { print $4, $6 }' "$1"; }

# bench LABEL HOME: RUNS runs of both programs; one line of figures a run.
bench() {
  local label=$1 home=$2 out=$WORK/$1
  mkdir -p "$out"
  : >"$out/rows"
  for run in $(seq 1 "$RUNS"); do
    local user=$out/user$run
    mkdir -p "$user"
    if ! xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_savebench" "$home" "$user" save "$SAVES" "$CYCLES" \
      >"$out/save$run" 2>"$out/save$run.err"; then
      echo "$label: the save run $run failed:" >&2
      cat "$out/save$run" "$out/save$run.err" >&2
      exit 1
    fi
    if ! xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_savebench" "$home" "$user" resume \
      >"$out/resume$run" 2>"$out/resume$run.err"; then
      echo "$label: the resume run $run failed:" >&2
      cat "$out/resume$run" "$out/resume$run.err" >&2
      exit 1
    fi
    [ "$run" = 1 ] && { head -n 1 "$out/save$run"; head -n 1 "$out/resume$run"; }
    local log completing
    log=$(find "$user" -name vorn.log | head -n 1)
    completing=$(sed -n -E "s/.* entered [0-9.]+ ms after Play \(completing it ([0-9.]+) ms.*/\1/p" "$log" | tail -n 1)
    local s=$out/save$run r=$out/resume$run
    local size total frames reading go queue loading loadFrames entering
    size=$(sed -n -E 's/^file .* size ([0-9]+) .*/\1/p' "$s")
    read -r total frames reading < <(sed -n -E \
      's/^continue_new_run_ms ([0-9.]+) frames ([0-9]+) continueplay_ms ([0-9.]+).*/\1 \2 \3/p' "$r")
    go=$(state "$r" go | cut -d' ' -f1)
    queue=$(state "$r" queueing | cut -d' ' -f1)
    read -r loading loadFrames < <(state "$r" loading)
    entering=$(state "$r" entering | cut -d' ' -f1)
    # One line: the columns named in `columns` below.
    echo "$size $(field "$s" savegame_ms) $(field "$s" records_collected_ms) $(field "$s" records_written_ms)" \
      "$(field "$s" write_same_bytes_as_save_ms) $(field "$s" write_same_bytes_plain_ms)" \
      "$(field "$s" save_exit_frame_ms) $(field "$s" continue_loaded_ms) $(field "$s" continue_loaded_frames)" \
      "$(field "$s" continue_loaded_entering_frame_ms) $total $frames $go $queue $loading $loadFrames $entering" \
      "${completing:-0} $reading" >>"$out/rows"
  done
}
# The columns of a row, from 1.
col() { awk -v c="$2" '{ print $c }' "$WORK/$1/rows"; }

report() {
  local label=$1 inv=$2 rows=$WORK/$1/rows
  echo "== $label (investigation $inv): $RUNS runs, $SAVES saves and $CYCLES save-and-exit cycles each, median (min-max)"
  printf '  %-58s %s\n' "saved file (bytes)" "$(col "$label" 1 | stats)"
  printf '  %-58s %s\n' "SaveGame in the in-game menu (ms)" "$(col "$label" 2 | stats)"
  printf '  %-58s %s\n' "  its records collected (ms)" "$(col "$label" 3 | stats)"
  printf '  %-58s %s\n' "  their checksum, scrambling and write (ms)" "$(col "$label" 4 | stats)"
  printf '  %-58s %s\n' "the same bytes, temporary file + fsync + rename (ms)" "$(col "$label" 5 | stats)"
  printf '  %-58s %s\n' "the same bytes, plain write (ms)" "$(col "$label" 6 | stats)"
  printf '  %-58s %s\n' "SaveGame / the same bytes' write" "$(awk '$5 > 0 { print $2 / $5 }' "$rows" | stats)"
  printf '  %-58s %s\n' "the frame of btn_yes: save and exit (ms)" "$(col "$label" 7 | stats)"
  printf '  %-58s %s\n' "continue, investigation loaded: Play -> room drawn (ms)" "$(col "$label" 8 | stats)"
  printf '  %-58s %s\n' "  frames" "$(col "$label" 9 | stats)"
  printf '  %-58s %s\n' "  the entering frame (ms)" "$(col "$label" 10 | stats)"
  printf '  %-58s %s\n' "continue, new run: Play -> room drawn (ms)" "$(col "$label" 11 | stats)"
  printf '  %-58s %s\n' "  frames" "$(col "$label" 12 | stats)"
  printf '  %-58s %s\n' "  loading: Play -> queue loaded (ms)" \
    "$(awk '{ print $19 + $13 + $14 + $15 - $18 }' "$rows" | stats)"
  printf '  %-58s %s\n' "    of which ContinuePlay: reading the file (ms)" "$(col "$label" 19 | stats)"
  printf '  %-58s %s\n' "    of which the loading screen's frames (ms)" "$(awk '{ print $15 - $18 }' "$rows" | stats)"
  printf '  %-58s %s\n' "    loading frames" "$(col "$label" 16 | stats)"
  printf '  %-58s %s\n' "    the same frames at 30 a second, at least (ms)" \
    "$(awk '{ print ($16 + 2) * 1000 / 30 }' "$rows" | stats)"
  printf '  %-58s %s\n' "  the rest: completing, from the log (ms)" "$(col "$label" 18 | stats)"
  printf '  %-58s %s\n' "  the rest: reset, records, resume; the entering frame (ms)" "$(col "$label" 17 | stats)"
}

bench demo "$ROOT/data"
bench small "$WORK/rooms$SMALL"
bench large "$WORK/rooms$LARGE"
report demo Demo
report small "Bench, $SMALL rooms"
report large "Bench, $LARGE rooms"

# A room's share of each figure at the two sizes (medians over the runs),
# and the larger case's over the smaller's: 1 where a figure grows as the
# case does.
per_room() {
  local s l
  s=$(col small "$1" | median)
  l=$(col large "$1" | median)
  awk -v s="$s" -v l="$l" -v a="$SMALL" -v b="$LARGE" -v what="$2" 'BEGIN {
    printf "  %-44s %12.4f %12.4f %8.2fx\n", what, s / a, l / b, (s > 0 ? (l / b) / (s / a) : 0) }'
}
echo "== a room's share: $SMALL rooms, $LARGE rooms, and the larger's over the smaller's"
# The larger case's data outgrows the processor's caches sooner when other
# programs share them: under load its room costs more for that alone.
echo "   (meaningful on a quiet machine only; load now: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores)"
per_room 1 "saved file (bytes)"
per_room 2 "SaveGame (ms)"
per_room 3 "  its records collected (ms)"
per_room 4 "  their checksum, scrambling and write (ms)"
per_room 8 "continue, investigation loaded (ms)"
per_room 10 "  the entering frame (ms)"
per_room 11 "continue, new run (ms)"
per_room 17 "  its entering frame (ms)"
