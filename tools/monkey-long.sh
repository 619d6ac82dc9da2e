#!/usr/bin/env bash
# The long monkey run, on demand: 10^6 seeded random events on every screen
# kind (title, map, loading screen, menu pop-up, every room this build opens),
# under the address and undefined-behaviour sanitizers, then one table:
# screen, events, crashes, sanitizer reports, stuck (in a room: runs after
# which the demo, handed the game, did not finish it).
#   bash tools/monkey-long.sh [EVENTS] [BUILD_DIR]
# EVENTS defaults to 1000000 a screen kind; BUILD_DIR to the asan preset's.
# TIDYMOOR_MONKEY_CHUNK (events a run, default 50000) and TIDYMOOR_MONKEY_JOBS
# (runs at once, default 2) size the work; TIDYMOOR_MONKEY_SCREENS (names from
# the table, comma-separated) runs only those screen kinds.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
build=${2:-build-asan}
if [ "$build" = build-asan ]; then
  cmake --preset asan >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDYMOOR_SANITIZE=ON >/dev/null
fi
cmake --build "$build" --target tidymoor game_tests
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
TIDYMOOR_MONKEY_EVENTS=$events "$build/tests/game/game_tests" --gtest_also_run_disabled_tests \
  --gtest_filter='MonkeyLong.*' 2>"$build/monkey-long.log" | grep --line-buffered -v '^\[' || {
  echo "monkey-long: failures; details in $build/monkey-long.log" >&2
  exit 1
}
