#!/usr/bin/env bash
# Builds the program and runs it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# A build folder of its own: the benchmark (scripts/bench.sh) builds another type.
BUILD=build/run
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target kbv

exec "$BUILD/code/kbv" --home "$PWD/data" "$@"
