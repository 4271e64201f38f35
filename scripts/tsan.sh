#!/usr/bin/env bash
# Builds the tests of the path engine and of the rooms that search on
# worker threads with ThreadSanitizer (build folder build/tsan, the "tsan"
# preset's settings) and runs them under one Xvfb. Any race fails the run.
#   scripts/tsan.sh [CMAKE ARGS...]   extra arguments go to the configure
#                                     step (compiler launchers, say)
# GTEST_FILTER narrows the run (default: every test of the binary).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

bash scripts/install-deps.sh

BUILD=build/tsan
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVORN_TSAN=ON "$@" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target vorn_threaded_tests

export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
export VORN_ALERTS=log
# A report ends the run with a failure; second_deadlock_stack names both
# sides of a lock-order report. tests/tsan.supp holds the races inside
# Mesa's software driver, which are not ours (as tests/lsan.supp its leaks).
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:exitcode=66:suppressions=$ROOT/tests/tsan.supp"
export XDG_DATA_HOME="$ROOT/$BUILD/xdg-data"
mkdir -p "$XDG_DATA_HOME"

# VORN_DISPLAY picks the Xvfb display number (a free one otherwise).
display=(-a)
if [ -n "${VORN_DISPLAY:-}" ]; then display=(-n "$VORN_DISPLAY"); fi
start=$(date +%s)
xvfb-run "${display[@]}" -s "-screen 0 1024x768x24" \
  "$BUILD/tests/vorn_threaded_tests" --gtest_filter="${GTEST_FILTER:-*}"
echo "tsan.sh: no race in $(( $(date +%s) - start )) s"
