#!/usr/bin/env bash
# Builds an optimised tree and runs the drawing benchmark under Xvfb.
#   scripts/bench.sh [SPRITES ...]    default: 500 2000 8000 16000 32000
# Its own build folder: the program's (scripts/run.sh) is built another way.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=build/bench
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target vorn_bench mkinput

export SDL_VIDEODRIVER=x11
xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_bench" "$@"
