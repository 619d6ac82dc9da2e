#!/usr/bin/env bash
# Longer fuzzing on demand: builds the fuzz targets with clang in build-fuzz and
# runs each for SECONDS (default 300), or only the targets named.
#   bash tools/fuzz.sh [SECONDS] [TARGET...]
# New inputs collect in build-fuzz/work/<target>; an input that breaks a reader
# lands in build-fuzz/found-<target>-*. Once mended, copy it into
# tests/fuzz/<target>/corpus/found-<what> so the suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
build=build-fuzz
cmake -S tests/fuzz/project -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n 's/^set(TM_FUZZ_TARGETS \(.*\))$/\1/p' tests/fuzz/targets.cmake))
fi
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$build/work/$t"
  echo "== $t: ${seconds} s"
  if ! "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/found-$t-" "$build/work/$t" "tests/fuzz/$t/corpus" 2>"$build/$t.log"; then
    failed+=("$t")
    tail -n 40 "$build/$t.log"
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$t.log" | sed "s/^/   /"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: found something in: ${failed[*]} (inputs in $build/found-*)" >&2
  exit 1
fi
echo "fuzz: nothing found in ${targets[*]}"
