#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh
cmake --preset default >/dev/null
cmake --build --preset default
# The browser build (the page people get and the test page beside it) and its
# test driver, for the Web.* tests.
bash web.sh --assets build/assets --test-page
bash tests/web/setup.sh
ctest --preset default "$@"
