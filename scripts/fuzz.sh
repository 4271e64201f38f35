#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them for a while.
#   scripts/fuzz.sh                 build only, list the targets
#   scripts/fuzz.sh TARGET [SECS]   run TARGET for SECS seconds (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_FUZZ=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

if [ $# -eq 0 ]; then
  ls "$BUILD/tests/fuzz" | grep '^fuzz_' || true
  exit 0
fi
TARGET=$1
SECS=${2:-60}
CORPUS="$BUILD/corpus/$TARGET"
# The targets that start the game under a display leak what the test runs'
# suppressions name (D-Bus, at the display's opening): the same list here,
# or those targets stop at their first input.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -p "$CORPUS"
"$BUILD/tests/fuzz/$TARGET" -max_total_time="$SECS" -max_len=65536 "$CORPUS"
