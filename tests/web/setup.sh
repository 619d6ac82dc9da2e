#!/usr/bin/env bash
# Installs the browser tests' driver (puppeteer-core, pngjs) from the npm
# registry as the lock file pins it; no browser is downloaded (Debian's
# Chromium is used). Does nothing when it is already installed.
set -euo pipefail
cd "$(dirname "$0")"
if [ -f node_modules/.package-lock.json ] && [ node_modules/.package-lock.json -nt package-lock.json ] &&
   [ -d node_modules/puppeteer-core ] && [ -d node_modules/pngjs ]; then
  exit 0
fi
command -v npm >/dev/null || { echo "tests/web/setup.sh: npm not found (bash tools/setup-debian.sh)" >&2; exit 1; }
# Node trusts its own list of authorities; where the machine adds one of its
# own (a network that inspects its traffic), the system's list is the one to use.
if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
  export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
