#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default "$@"
