#!/usr/bin/env bash
# The game in real windows, as a player's machine runs it: each run on its own
# core (taskset) with its own Xvfb, three runs of each screen side by side, and
# the median of the three --stats tables per figure.
#
#   bash bench/window_table.sh [EXE] [SECONDS]
#
# TIDYMOOR_RENDERERS lists the renderers to try ("software default" unless set;
# "default" leaves SDL_RENDER_DRIVER unset, anything else is passed as it).
# TIDYMOOR_SCREENS lists what to open: activity codes, or "title".
# TIDYMOOR_FIRST_CORE is the first core used (each screen takes three).
set -euo pipefail
exe=${1:-build/tidymoor}
seconds=${2:-60}
renderers=${TIDYMOOR_RENDERERS:-software default}
screens=${TIDYMOOR_SCREENS:-title 4 5 6 801 2 3 901}
core=${TIDYMOOR_FIRST_CORE:-1}
cores=$(nproc)
work=$(mktemp -d)
trap 'for p in "$work"/xvfb.*; do [ -f "$p" ] && kill "$(cat "$p")" 2>/dev/null; done; rm -rf "$work"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $cores cores"
display=$((100 + core * 20))  # side-by-side invocations on other cores use other displays
for r in $renderers; do
  for s in $screens; do
    pids=()
    for run in 1 2 3; do
      d=$((display++))
      Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      echo $! >"$work/xvfb.$d"
      sleep 0.3
      args=(--stats --seed "$run" --quit-after "$seconds" --settings "$work/settings.$r.$s.$run.xml")
      [ "$s" = title ] || args+=(--autoplay --open "$s")
      (
        [ "$r" = default ] && unset SDL_RENDER_DRIVER || export SDL_RENDER_DRIVER="$r"
        DISPLAY=":$d" taskset -c $(((core + run - 1) % cores)) "$exe" "${args[@]}" >"$work/out.$r.$s.$run" 2>/dev/null
      ) &
      pids+=($!)
    done
    wait "${pids[@]}" || true
    for f in "$work"/xvfb.*; do kill "$(cat "$f")" 2>/dev/null || true; rm -f "$f"; done
    python3 - "$r" "$s" "$work"/out."$r"."$s".* <<'EOF'
import re, statistics, sys
renderer, screen, files = sys.argv[1], sys.argv[2], sys.argv[3:]
rows = []
for f in files:
    t = open(f).read()
    menus = {"LoadingScreen", "LevelScreen", "all"}
    best = None
    for m in re.finditer(r"^(\w+)\s+(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+(\d+)\s+(\d+)$", t, re.M):
        name, frames = m.group(1), int(m.group(2))
        if screen == "title" and name != "MainScreen": continue
        if screen != "title" and name in menus: continue
        if best is None or frames > best[1]: best = (name, frames, *map(float, m.group(3, 4, 5, 6, 7)))
    change = max([float(x) for x in re.findall(r"->\s+\S+\s+([\d.]+) ms at frame", t)] or [0])
    first = re.search(r"start to first frame \(ms\): ([\d.]+)", t)
    rss = re.search(r"peak RSS \(MB\): ([\d.]+)", t)
    if best and first and rss: rows.append((best, change, float(first.group(1)), float(rss.group(1))))
if not rows:
    print(f"{renderer:9} {screen:5} no run finished"); sys.exit()
med = lambda xs: statistics.median(xs)
print(f"{renderer:9} {screen:5} {rows[0][0][0]:22} p50 {med([r[0][2] for r in rows]):5.2f}  p99 {med([r[0][4] for r in rows]):5.2f}"
      f"  max {med([r[0][5] for r in rows]):6.1f}  >16.7ms {med([r[0][6] for r in rows]):5.0f} of {rows[0][0][1]:5}"
      f"  change {med([r[1] for r in rows]):5.1f}  first {med([r[2] for r in rows]):5.0f} ms  rss {med([r[3] for r in rows]):5.1f} MB"
      f"  (runs {len(rows)})")
EOF
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
