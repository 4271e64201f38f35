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
# Then the rooms' frames under Xvfb (tools/bench/PhysicsFrameBench.cpp): the
# rose garden's flying frame for the demo's close-up (or a stand-in of its
# shape) and for copies with 100 and 1000 flying items
# (tools/bench/make-rose-fixture.py), and the crane's falling frame: the CPU
# time of the step and the drawing on the recording device, and the heap
# allocations of a steady frame; each run a fresh program per room, in
# turn, and the ratio of the 1000 and the 100 items' frames of each run.
# Prints the median (min-max) over the runs of each figure.
#   scripts/physicsbench.sh [RUNS [REPEATS [ROUNDS]]]   defaults 5, 21, 10
#   GAMEDATA=path/to/GameData scripts/physicsbench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
REPEATS=${2:-21}
ROUNDS=${3:-10}
GAMEDATA=${GAMEDATA-data/GameData}

. scripts/bench-lib.sh
bench_setup vorn_physicsbench vorn_physicsframebench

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

# The rooms' frames, on links to the game data with the rose fixtures
# added beside the demo's close-ups.
echo
if [ -z "$GAMEDATA" ] || [ ! -d "$GAMEDATA/Language" ]; then
  echo "room frames: no game data to play them on"
  exit 0
fi
cp -rs "$(cd "$GAMEDATA" && pwd)" "$WORK/gamedata"
CLOSEUPS="$WORK/gamedata/Investigations/Demo2"
mkdir -p "$CLOSEUPS"
DEMO_ROSE="$GAMEDATA/Investigations/Demo2/zoom_RoseGarden"
ROSE=zoom_RoseGarden
if [ ! -f "$DEMO_ROSE/room.ini" ]; then
  ROSE=zoom_RoseStandIn
  python3 tools/bench/make-rose-fixture.py "$CLOSEUPS/$ROSE" 9
  echo "rose frame: stand-in"
fi
for n in 100 1000; do
  python3 tools/bench/make-rose-fixture.py "$CLOSEUPS/zoom_Rose$n" "$n" "$DEMO_ROSE"
done
ROOMS="$ROSE zoom_Rose100 zoom_Rose1000"
if [ -f "$CLOSEUPS/zoom_Crane/room.ini" ]; then
  ROOMS="$ROOMS zoom_Crane"
else
  echo "crane frame: no zoom_Crane in the game data"
fi
for run in $(seq 1 "$RUNS"); do
  for room in $ROOMS; do
    xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_physicsframebench" "$WORK/gamedata" "$room" \
      "$ROUNDS" 2>"$WORK/err" | grep "^frame \|not counted" >>"$WORK/frames$run" || {
      echo "the frame run of $room failed:" >&2
      cat "$WORK/err" >&2
      exit 1
    }
  done
done
grep -h "not counted" "$WORK/frames1" || true
frames() {
  cat "$WORK"/frames* | awk -v room="$1" -v key="$2" '$2 == room { for (i = 3; i < NF; ++i) if ($i == key) print $(i + 1) }'
}
printf '%-18s %-7s %-7s %-26s %s\n' room bodies frames "cpu us/frame: median (min-max)" "steady frame allocations"
for room in $ROOMS; do
  printf '%-18s %-7s %-7s %-26s %s\n' "$room" "$(frames "$room" bodies | head -n 1)" "$(frames "$room" frames | head -n 1)" \
    "$(frames "$room" cpu_us | bench_stats 1)" "$(frames "$room" steady_alloc_max | bench_stats 0)"
done
# The two fixtures' frames of the same run, side by side.
for run in $(seq 1 "$RUNS"); do
  awk '$2 == "zoom_Rose100" { for (i = 3; i < NF; ++i) if ($i == "cpu_us") s = $(i + 1) }
       $2 == "zoom_Rose1000" { for (i = 3; i < NF; ++i) if ($i == "cpu_us") b = $(i + 1) }
       END { if (s > 0) print b / s }' "$WORK/frames$run"
done | bench_stats 2 | awk '{ print "rose frame 1000 / 100 flying items, per run: " $0 "x" }'
