#!/usr/bin/env bash
# Builds the game for browsers: build-web/dist/ holds index.html, the program,
# the asset pack file by file with its index (pack.json), the service worker
# that keeps it all for offline play (sw.js), the web app manifest and its
# icons, for any static web server.
#
#   bash web.sh                  set up, build the asset pack and icons natively, build the page
#   bash web.sh --assets DIR     use an asset pack already generated (e.g. build/assets; the
#                                icons are taken from DIR/../web-icons)
#   bash web.sh --test-page      also build the test page, build-web/dist-test: the same game,
#                                taking its options from its address, with window.tidymoor
#                                for the browser tests (never to be put where people play)
#   bash web.sh --serve [PORT]   build, then serve build-web/dist on 127.0.0.1 (default 8080)
set -euo pipefail
cd "$(dirname "$0")"

assets=""
serve=""
preset=web
while [ $# -gt 0 ]; do
  case "$1" in
    --assets) assets=$(realpath "$2"); shift 2 ;;
    --test-page) preset=web-test; shift ;;
    --serve) serve=${2:-8080}; [ $# -ge 2 ] && shift; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done

bash tools/setup-debian.sh
# Debian's emscripten finds its JavaScript modules (acorn) there, whatever node runs it.
export NODE_PATH=/usr/share/nodejs

if [ -z "$assets" ]; then
  # The generator draws with cairo and encodes MP3 natively: a host build makes the pack.
  cmake -S . -B build-webhost -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDYMOOR_TESTS=OFF >/dev/null
  cmake --build build-webhost --target asset_pack web_icons
  assets=$PWD/build-webhost/assets
fi
[ -d "$assets" ] || { echo "web.sh: no asset pack in $assets" >&2; exit 1; }
icons=$(realpath -m "$assets/../web-icons")
[ -f "$icons/icon-512.png" ] || { echo "web.sh: no page icons in $icons (the native build's web_icons target)" >&2; exit 1; }

cmake --preset "$preset" -DTIDYMOOR_WEB_ASSETS="$assets" -DTIDYMOOR_WEB_ICONS="$icons" >/dev/null
cmake --build --preset "$preset"
echo "web: the page is in $PWD/build-web/dist (serve it with: bash web.sh --serve)"

if [ -n "$serve" ]; then
  echo "web: serving on http://127.0.0.1:$serve/ (Ctrl-C stops)"
  exec python3 -m http.server "$serve" --bind 127.0.0.1 --directory build-web/dist
fi
