#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/tidymoor "$@"
