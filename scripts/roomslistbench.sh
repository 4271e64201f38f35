#!/usr/bin/env bash
# Builds an optimised tree and times an investigation's "_rooms.list" of many
# names that name no folder (tools/bench/RoomsListBench.cpp): the rooms
# manager reading it, against the same names searched one by one. Each run is
# a fresh program; prints the median (min-max) over the runs.
#   scripts/roomslistbench.sh [RUNS [NAMES]]   defaults 5, 100000
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
NAMES=${2:-100000}

. scripts/bench-lib.sh
bench_setup vorn_roomslistbench

for run in $(seq 1 "$RUNS"); do
  "$BUILD/code/vorn_roomslistbench" "$NAMES" >"$WORK/run$run"
done
field() { cat "$WORK"/run* | grep "^$1" | sed -E 's/.*cpu_ms ([0-9.]+).*/\1/'; }
echo "rooms manager, $NAMES names, cpu ms: $(field 'rooms list' | bench_stats 1)"
echo "one by one, per name, cpu ms:        $(cat "$WORK"/run* | grep '^the same' | sed -E 's/.* ([0-9.]+) ms a name.*/\1/' | bench_stats 3)"
