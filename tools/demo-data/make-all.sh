#!/usr/bin/env bash
# Makes every picture, movie, font, sound and particle file of the demo
# game's shell into data/GameData (or $OUT), and the splash screens into
# data/SplashScr (beside $OUT). Re-running gives the same files.
#   bash tools/demo-data/make-all.sh
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# The street picture and its movie are the slow part; the rest runs beside it.
pids=()
for part in menu-scene ui-art loading-screen help-screen particles fonts sounds splash-credits play-panel notepad-font office play-sounds menu-dialogs hint-star item-dialogs comics tips closeup case-portraits case-sounds workshop workshop-closeups workshop-sounds case-rooms puzzle-closeups terminal fax word-machine vent-maze crime-lab; do
    bash "$HERE/$part.sh" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ $status -eq 0 ] || { echo "make-all: a part failed" >&2; exit 1; }
# The second case takes the first case's map pin and evidence box as they are.
bash "$HERE/case2.sh" || { echo "make-all: case2 failed" >&2; exit 1; }
# The Chronicle's office adds its rooms, pin and message to case 2's files.
bash "$HERE/chronicle-office.sh" || { echo "make-all: chronicle-office failed" >&2; exit 1; }
bash "$HERE/darkroom.sh" || { echo "make-all: darkroom failed" >&2; exit 1; }
bash "$HERE/microfiche.sh" || { echo "make-all: microfiche failed" >&2; exit 1; }
bash "$HERE/zodiac-book.sh" || { echo "make-all: zodiac-book failed" >&2; exit 1; }
bash "$HERE/garden-maze.sh" || { echo "make-all: garden-maze failed" >&2; exit 1; }
bash "$HERE/garden-puzzles.sh" || { echo "make-all: garden-puzzles failed" >&2; exit 1; }
# The identification terminals add to the laboratory's and the warehouse's files.
bash "$HERE/victim-id.sh" || { echo "make-all: victim-id failed" >&2; exit 1; }
bash "$HERE/warehouse-puzzles.sh" || { echo "make-all: warehouse-puzzles failed" >&2; exit 1; }
bash "$HERE/rose-garden.sh" || { echo "make-all: rose-garden failed" >&2; exit 1; }
bash "$HERE/blood-sample.sh" || { echo "make-all: blood-sample failed" >&2; exit 1; }
# The crime lab's test bench takes the shelf's bottles and opens the lab's map pin.
bash "$HERE/lab-bench.sh" || { echo "make-all: lab-bench failed" >&2; exit 1; }
# The cases' stories take every room, evidence picture and text made above.
bash "$HERE/case-story.sh" || { echo "make-all: case-story failed" >&2; exit 1; }
echo "demo data written to ${OUT:-data/GameData}"
