#!/usr/bin/env bash
# Unpacks Debian's pugixml source package into $1 (the web build compiles it).
# The source index goes to a private apt state folder beside it, so the
# machine's own apt configuration is left alone; apt checks the download
# against the archive's signed index.
set -euo pipefail
dest=$1
work="$(dirname "$dest")/pugixml-apt"
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  >"$work/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" -qq update
# The same version as the installed headers, when they are there.
version=$(dpkg-query -W -f='${Version}' libpugixml-dev 2>/dev/null || true)
(cd "$work/src" && apt-get "${apt_opts[@]}" -qq source "pugixml${version:+=$version}" >/dev/null)
unpacked=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'pugixml-*' | head -n1)
[ -n "$unpacked" ] && [ -f "$unpacked/src/pugixml.cpp" ] || { echo "fetch_pugixml: no source unpacked" >&2; exit 1; }
rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
mv "$unpacked" "$dest"
rm -rf "$work"
echo "pugixml source from Debian: $dest"
