#!/usr/bin/env bash
# Builds an optimised tree, makes the loading benchmark's data in a fresh
# temporary folder and runs the game's loading queue over it and the direct
# decoding of the same files, each in a fresh process under Xvfb.
#   scripts/loadbench.sh [DIR]    DIR: data made earlier, kept
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target vorn_loadbench

if [ $# -ge 1 ]; then
  DATA=$1
else
  DATA=$(mktemp -d)
  trap 'rm -rf "$DATA"' EXIT
  bash tools/bench/make-load-fixture.sh "$DATA"
fi

export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
export VORN_ALERTS=log
# The log goes to a folder of its own.
export XDG_DATA_HOME=$(mktemp -d)
"$BUILD/code/vorn_loadbench" decode "$DATA"
"$BUILD/code/vorn_loadbench" engine "$DATA"
xvfb-run -a -s "-screen 0 1024x768x24" "$BUILD/code/vorn_loadbench" queue "$DATA"
rm -rf "$XDG_DATA_HOME"
