#!/usr/bin/env bash
# Builds an optimised tree and times the scripted events in the demo's
# Office (tools/bench/EventsBench.cpp): reading an events file, and a steady
# frame's event check with none ready, on a copy of the game data whose demo
# investigation carries a generated file of SMALL events of every kind, each
# with every condition key (tools/bench/make-events-fixture.py), and a
# second generated file of LARGE events. The demo's own events file and an
# empty one are measured in the same runs, for comparison; the two
# generated files give the check's cost an event at two sizes, which grows
# with the count only where the check is not linear. Each run is a fresh program under Xvfb on the device that only
# records. Prints, as median (min-max) over the runs of each run's median:
# the milliseconds of AddEvents, the CPU and wall microseconds of one check,
# the mean of 1000 checks in a row, and the heap allocations of a check.
#   scripts/eventsbench.sh [RUNS [FRAMES]]   RUNS default 5, FRAMES 2000
# SMALL and LARGE (environment) are the generated events of the two files,
# default 600 and 2400 (each file adds ten plain milestones).
# DEMO_EVENTS=FILE names the demo's own events file when the data tree has
# none yet (then the generator writes the demo's seven events).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
FRAMES=${2:-2000}
SMALL=${SMALL:-600}
LARGE=${LARGE:-2400}

. scripts/bench-lib.sh
bench_setup vorn_eventsbench

# The game data as links, but for the demo's events file.
cp -rs "$PWD/data/GameData" "$WORK/GameData"
EVENTS="$WORK/GameData/Investigations/Demo/_events.ini"
DEMO="$WORK/demo.ini"
if [ -n "${DEMO_EVENTS:-}" ]; then
  cp "$DEMO_EVENTS" "$DEMO"
  demo_from=$DEMO_EVENTS
elif [ -f data/GameData/Investigations/Demo/_events.ini ]; then
  cp data/GameData/Investigations/Demo/_events.ini "$DEMO"
  demo_from=data/GameData/Investigations/Demo/_events.ini
else
  python3 tools/bench/make-events-fixture.py "$DEMO" --demo
  demo_from="the generator's copy of the demo's seven events"
fi
rm -f "$EVENTS"
python3 tools/bench/make-events-fixture.py "$EVENTS" --events "$SMALL"
python3 tools/bench/make-events-fixture.py "$WORK/large.ini" --events "$LARGE"
: >"$WORK/empty.ini"
echo "demo events from: $demo_from"

: >"$WORK/results"
for run in $(seq 1 "$RUNS"); do
  xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_eventsbench" "$WORK/GameData" "$FRAMES" 15 \
    large="$WORK/large.ini" demo="$DEMO" empty="$WORK/empty.ini" >"$WORK/out" 2>"$WORK/err" || {
    echo "run $run failed:" >&2
    cat "$WORK/err" >&2
    exit 1
  }
  if [ "$run" = 1 ]; then
    grep -E '^(setup|clock|file|allocations counted)' "$WORK/out"
  fi
  # Every check of the generated files must walk their events and fire none.
  for label in bench large; do
    if ! grep -qE "^check $label .* fired 0 " "$WORK/out"; then
      echo "run $run: an event of the $label file fired" >&2
      grep "^check $label" "$WORK/out" >&2
      exit 1
    fi
  done
  cat "$WORK/out" >>"$WORK/results"
done

stats() { bench_stats 4; }
# field LINE LABEL NAME: the value after NAME on the runs' LINE lines of LABEL
field() {
  awk -v line="$1" -v label="$2" -v name="$3" \
    '$1 == line && $2 == label { for (i = 3; i < NF; i++) if ($i == name) print $(i + 1) }' "$WORK/results"
}

echo "== scripted events in the Office, $RUNS runs of $FRAMES steady frames, median (min-max) of the runs' medians"
for label in bench large demo empty; do
  printf '  %-6s %-40s %s\n' "$label" "AddEvents ms" "$(field read $label ms_median | stats)"
  printf '  %-6s %-40s %s\n' "$label" "heap allocations of one read" "$(field read $label allocations | stats)"
  printf '  %-6s %-40s %s\n' "$label" "check: thread CPU us a frame" "$(field check $label cpu_us_median | stats)"
  printf '  %-6s %-40s %s\n' "$label" "check: wall us a frame" "$(field check $label wall_us_median | stats)"
  printf '  %-6s %-40s %s\n' "$label" "check: us each of 1000 in a row" "$(field check $label row_us_median | stats)"
  printf '  %-6s %-40s %s\n' "$label" "check: heap allocations (median)" "$(field check $label allocations_median | stats)"
  printf '  %-6s %-40s %s\n' "$label" "check: heap allocations (most)" "$(field check $label allocations_max | stats)"
done
# The check's cost an event at the two sizes, within each run, then the
# median: the figures a linear check keeps level.
events_of() { awk -v label="$1" '$1 == "file" && $2 == label { print $4; exit }' "$WORK/results"; }
per_event() {
  paste <(field check "$1" row_us_median) <(field check empty row_us_median) |
    awk -v n="$(events_of "$1")" '{ print ($1 - $2) * 1000 / n }' | stats
}
echo "== the check an event (us in a row, less the empty file's), ns"
printf '  %-47s %s\n' "bench, $(events_of bench) events" "$(per_event bench)"
printf '  %-47s %s\n' "large, $(events_of large) events" "$(per_event large)"
printf '  %-47s %s\n' "large / bench, an event" "$(paste <(field check bench row_us_median) \
  <(field check large row_us_median) <(field check empty row_us_median) |
  awk -v a="$(events_of bench)" -v b="$(events_of large)" '{ print (($2 - $3) / b) / (($1 - $3) / a) }' | stats)"
# The ratios of the medians, within each run, then their median.
ratio() {
  paste <(field check bench "$1") <(field check "$2" "$1") | awk '$2 > 0 { print $1 / $2 }' | stats
}
printf '  %-47s %s\n' "bench / demo, CPU us a frame" "$(ratio cpu_us_median demo)"
printf '  %-47s %s\n' "bench / empty, CPU us a frame" "$(ratio cpu_us_median empty)"
printf '  %-47s %s\n' "bench / demo, us in a row" "$(ratio row_us_median demo)"
printf '  %-47s %s\n' "bench / empty, us in a row" "$(ratio row_us_median empty)"
