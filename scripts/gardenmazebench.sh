#!/usr/bin/env bash
# Builds an optimised tree and plays the garden maze's chase
# (tools/bench/GardenMazeBench.cpp), each run a fresh program under Xvfb,
# on the demo's map and on the largest map play allows: a copy of the game
# data whose maze has one-pixel cells (845 x 768, the demo's hedges drawn
# eight times larger; the unit size and the speeds scaled with them), where
# one plan takes many frames. Prints per case the median (min-max) over the
# runs: the frame's CPU time (step and drawing, recording device) with no
# task and the longest while a task runs, and their ratio in each run; the
# frames that waited for a task; the heap allocations of steady frames
# while the figures walk between legs; the plan's CPU time on its thread;
# the first entry's and the Solve button's searches on the main thread.
# Frames are paced by game time (60 a second), as in play. A case whose
# chase did not happen in every run (Oro not caught, or fewer than two
# plans) is reported as failed and the script exits with 1.
#   scripts/gardenmazebench.sh [RUNS]    default 3
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}

. scripts/bench-lib.sh
bench_setup vorn_gardenmazebench

# The large copy: links to the game data, with the maze's settings and map
# replaced.
cp -rs "$PWD/data/GameData" "$WORK/large"
MAZE="$WORK/large/Investigations/Demo2/zoom_GardenMaze"
rm "$MAZE/room.ini" "$MAZE/garden.map"
sed -E -e 's/^CellWidth = .*/CellWidth = 1/' -e 's/^CellHeight = .*/CellHeight = 1/' \
  -e 's/^UnitSize = .*/UnitSize = 24/' -e 's/^OroSpeed = .*/OroSpeed = 56/' \
  -e 's/^RavelleSpeed = .*/RavelleSpeed = 64/' \
  data/GameData/Investigations/Demo2/zoom_GardenMaze/room.ini >"$MAZE/room.ini"
python3 - data/GameData/Investigations/Demo2/zoom_GardenMaze/garden.map "$MAZE/garden.map" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
cols, rows = struct.unpack('<II', data[1:9])
cells = data[9:]
W, H = 845, 768
out = bytearray()
for x in range(W):
    column = cells[(x // 8) * rows:(x // 8 + 1) * rows] if x // 8 < cols else bytes(rows)
    out += bytes(column[min(y // 8, rows - 1)] for y in range(H))
open(sys.argv[2], 'wb').write(data[:1] + struct.pack('<II', W, H) + bytes(out))
PY

for name in demo large; do
  case $name in
    demo) data="$PWD/data/GameData" ;;
    large) data="$WORK/large" ;;
  esac
  for run in $(seq 1 "$RUNS"); do
    xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_gardenmazebench" "$data" >"$WORK/$name$run" \
      2>"$WORK/err" || {
      echo "the $name run failed:" >&2
      cat "$WORK/err" >&2
      exit 1
    }
  done
done

status=0
# value CASE KEY: the value of KEY in every run of CASE.
value() { cat "$WORK/$1"[0-9]* | awk -v k="$2" '$1 == k { print $2 }'; }
for name in demo large; do
  echo "== $name: $(head -n 1 "$WORK/${name}1"), $RUNS runs, median (min-max) of the runs"
  for row in "free_median_ms|frame CPU ms, no task running (median frame)|4" \
    "task_max_ms|frame CPU ms, longest while a task runs|4" \
    "ratio|  ratio longest-with-task / median-without, per run|3" \
    "task_frames|frames during which a task ran|0" \
    "waits|frames that waited for a task|0" \
    "steady_frames|steady frames while the figures walk|0" \
    "steady_alloc_max|  most allocations in one steady frame|0" \
    "steady_alloc_median|  allocations a steady frame (median)|0" \
    "plans|plans on the planner's thread|0" \
    "plan_ms|plan CPU ms on its thread (median of the run)|3" \
    "plan_max_ms|  longest plan CPU ms|3" \
    "entry_ms|first entry's search, main thread, CPU ms|3" \
    "win_ms|Solve's win search, main thread, CPU ms|3" \
    "won|chase ended caught (1) within the frames|0" \
    "chase_frames|frames of the chase|0"; do
    IFS='|' read -r key what digits <<<"$row"
    printf '  %-56s %s\n' "$what" "$(value "$name" "$key" | bench_stats "$digits")"
  done
  # The rows describe a chase: Oro planned his way more than once and was
  # caught in every run, or they are not figures of one.
  for run in $(seq 1 "$RUNS"); do
    won=$(awk '$1 == "won" { print $2 }' "$WORK/$name$run")
    plans=$(awk '$1 == "plans" { print $2 }' "$WORK/$name$run")
    if [ "${won:-0}" != 1 ] || [ "${plans:-0}" -lt 2 ]; then
      echo "  FAILED: run $run of $name played no chase (caught ${won:-0}, plans ${plans:-0}): its rows are void" >&2
      status=1
    fi
  done
done
exit "$status"
