#!/usr/bin/env bash
# Builds the engine and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test once, under one Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

bash scripts/install-deps.sh

# Includes run one way, down the engine's layers.
python3 scripts/check-layers.py

BUILD=build/test
JOBS=$(nproc)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS"

# No real display, sound card or network is needed: GL goes to Xvfb, sound
# to SDL's dummy driver.
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
# No test may wait for a person to close an alert.
export VORN_ALERTS=log
# intercept_tls_get_addr=0: this compiler's runtime can mistake a heap block
# for an old-glibc dynamic TLS header, and the leak checker's tracer then
# crashes at exit depending only on where malloc placed that block.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/tests/lsan.supp
# Keep the tests away from the real user folders.
export XDG_DATA_HOME="$ROOT/$BUILD/xdg-data"
mkdir -p "$XDG_DATA_HOME"

# Every entry has a time limit of its own (cmake/VornTestSuites.cmake), longer
# for the program's runs, which may take long on a busy machine while they
# keep drawing; --timeout applies only to an entry without one.
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" --timeout 300
