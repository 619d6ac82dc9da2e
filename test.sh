#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh
cmake --preset default >/dev/null
cmake --build --preset default
# The browser build and its test driver, for the Web.* tests.
bash web.sh --assets build/assets
bash tests/web/setup.sh
ctest --preset default "$@"
