#!/usr/bin/env bash
# Builds an optimised tree and times the maze rooms' path search
# (tools/bench/PathBench.cpp): the CPU time of one search and the heap
# allocations of the searches after the first on the same engine and path,
# on the vent maze's own path grid (the demo's darkway.map, or DUCT_MAP;
# an empty DUCT_MAP times a generated duct maze of 169 x 153 cells instead,
# an 845 x 768 picture under 5-pixel cells), and on the largest maps play
# allows, one cell a pixel of a full scene (845 x 768), open and as a maze,
# and one four times larger, units 1 and 5, every search from the centre to
# a closed cell, and a quarter of the largest (open/4). Each run is a fresh
# program. Prints, per case, the median
# (min-max) over the runs of each run's median CPU time, the cells reached,
# the CPU time per reached cell and the allocations; then the 4x map against
# the largest, per reached cell: the 1000-layer bound stops the wave on the
# 4x map short of its cells (about 2.8x the largest's, not 4x), so its whole
# search time against the largest's would not show how the search grows;
# last the largest open map against a quarter of it, both reached whole, as
# whole search times (fails when either wave met the bound or did not reach
# every cell the unit stands on).
#   scripts/pathbench.sh [RUNS [REPEATS]]   defaults 5, 21
#   DUCT_MAP=path/to/darkway.map scripts/pathbench.sh
#   DUCT_MAP= scripts/pathbench.sh          (the generated ducts)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
REPEATS=${2:-21}
DUCT_MAP=${DUCT_MAP-data/GameData/Investigations/Demo2/zoom_VentMaze/darkway.map}

. scripts/bench-lib.sh
bench_setup vorn_pathbench

for run in $(seq 1 "$RUNS"); do
  "$BUILD/code/vorn_pathbench" "$REPEATS" ${DUCT_MAP:+"$DUCT_MAP"} >"$WORK/run$run"
done
[ -n "${DUCT_MAP:-}" ] && echo "ducts from $DUCT_MAP" || echo "ducts generated"
grep -h "not counted" "$WORK/run1" || true

# The case names and units, in the order the program prints them.
cases=$(awk '$1 != "allocations" { n = NF; print }' "$WORK/run1" |
  sed -E 's/^(.*) +[0-9]+ x [0-9]+ +unit ([0-9]+).*/\1|\2/' | sed -E 's/ +\|/|/')
# field NAME UNIT KEY: the value after KEY of that case in every run.
field() {
  cat "$WORK"/run* | awk -v name="$1" -v unit="$2" -v key="$3" '
    index($0, name " ") == 1 { for (i = 1; i < NF; ++i) if ($i == "unit" && $(i + 1) == unit)
      for (j = 1; j < NF; ++j) if ($j == key) print $(j + 1) }'
}
# per_cell NAME UNIT: each run's CPU time over the cells reached, in ns.
per_cell() {
  paste <(field "$1" "$2" cpu_ms) <(field "$1" "$2" reached) | awk '$2 > 0 { print $1 * 1e6 / $2 }'
}
printf '%-26s %-5s %-12s %-22s %-10s %-22s %s\n' case unit cells "cpu ms: median (min-max)" reached \
  "ns a reached cell" "allocations"
while IFS='|' read -r name unit; do
  size=$(grep -h "^$name " "$WORK/run1" | grep " unit $unit " | sed -E 's/^.* ([0-9]+ x [0-9]+) .*/\1/' | tr -d ' ')
  printf '%-26s %-5s %-12s %-22s %-10s %-22s %s\n' "$name" "$unit" "$size" \
    "$(field "$name" "$unit" cpu_ms | bench_stats 3)" "$(field "$name" "$unit" reached | head -n 1)" \
    "$(per_cell "$name" "$unit" | bench_stats 2)" "$(field "$name" "$unit" allocations | bench_stats 0)"
done <<<"$cases"

# The 4x map against the largest, per reached cell, with the cells each
# reached: 1 where the search costs the same a cell at both sizes.
ratio() {
  local big small bigCells smallCells
  big=$(per_cell open4x "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  small=$(per_cell open "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  bigCells=$(field open4x "$1" reached | head -n 1)
  smallCells=$(field open "$1" reached | head -n 1)
  awk -v b="$big" -v s="$small" -v u="$1" -v bc="$bigCells" -v sc="$smallCells" 'BEGIN {
    printf "open4x / open, unit %s, per reached cell: %.2fx (it reaches %.2fx the cells)\n", u, (s > 0 ? b / s : 0),
      (sc > 0 ? bc / sc : 0) }'
}
ratio 1
ratio 5

# The search's growth with the map where the bound cuts nothing: open has
# four times the cells of open/4 and the wave reaches all of both (its
# farthest layer short of the bound, every cell the unit stands on
# reached); the whole search's time, per pair of medians of a run, against
# the aim of at most 4.5x. A wave that met the bound or left a cell out
# fails the row: it would not measure what it prints.
# Measured on 8 cores with 512 KB of L2 each: while the wave read the
# grid's cells beside its distance table (3 bytes a cell: 1.9 MB for open,
# 480 KB for open/4, either side of a core's L2), open cost 12-18% more a
# cell than open/4 on a quiet machine and about twice as much at a load of
# 18 (8.8x the time for 4x the cells). With the wave reading its table
# alone, open maps from 1/16 to 1.44 of open's cells cost the same a cell
# within 7% at loads of 2-7; heavier load was not measured.
grown=0
for unit in 1 5; do
  failed=0
  for name in open open/4; do
    if field "$name" "$unit" layers | awk '$1 >= 999 { bad = 1 } END { exit !bad }'; then
      echo "open / open/4, unit $unit: the wave of $name met the 1000-layer bound" >&2
      failed=1
    fi
    if paste <(field "$name" "$unit" reached) <(field "$name" "$unit" standing) |
      awk '$1 != $2 { bad = 1 } END { exit !(bad || NR == 0) }'; then
      echo "open / open/4, unit $unit: the wave of $name did not reach every cell the unit stands on" >&2
      failed=1
    fi
  done
  cells=$(paste <(field open "$unit" reached) <(field open/4 "$unit" reached) | awk 'NR == 1 { printf "%.2f", $1 / $2 }')
  if [ "$failed" -eq 0 ]; then
    printf 'open / open/4, unit %s, whole search, both wholly reached (%sx the cells): %sx (aim at most 4.5x)\n' \
      "$unit" "$cells" "$(paste <(field open "$unit" cpu_ms) <(field open/4 "$unit" cpu_ms) | awk '$2 > 0 { print $1 / $2 }' |
        bench_stats 2)"
  else
    # The wave was cut or left cells out: the time is not the search's
    # growth with the map, and the row shows no figure against the aim.
    printf 'open / open/4, unit %s, whole search: FAILED, not both wholly reached (%sx the cells), no figure\n' \
      "$unit" "$cells"
    grown=1
  fi
done
exit "$grown"
