# Sourced by the benchmark scripts, from the repository's root.

# bench_setup TARGET...: the packages, then an optimised tree in BUILD with
# the TARGETs built; a scratch folder in WORK, removed on exit; and the
# environment the benches run in under Xvfb.
bench_setup() {
  bash scripts/install-deps.sh

  BUILD=build/bench
  # A compiler launcher in the environment (CMAKE_CXX_COMPILER_LAUNCHER, a
  # list such as "slot.sh;ccache") is handed on, also to a tree configured
  # before; without it the tree keeps what it has.
  local launcher=()
  if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER")
  fi
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF "${launcher[@]}" >/dev/null
  cmake --build "$BUILD" -j4 --target "$@" >/dev/null

  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' EXIT
  export SDL_VIDEODRIVER=x11
  export SDL_AUDIODRIVER=dummy
  export VORN_ALERTS=log
}

# bench_stats DIGITS: the numbers on standard input, one a line, as
# "median (min-max)" with DIGITS decimals; "-" when there are none.
bench_stats() {
  sort -g | awk -v d="$1" '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    f = "%." d "f (%." d "f-%." d "f)"
    printf f, m, v[1], v[NR] }'
}
