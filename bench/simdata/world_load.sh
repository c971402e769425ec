#!/usr/bin/env bash
# Times a whole-process load of a world's apt.dat and nav.dat (pelmar-cli variation, which
# loads the files and prints one number) against zcat of the same two files, alternating the
# two in one run, and reports the median of each, their ratio and the load's peak memory.
#   bench/simdata/world_load.sh [BUILD_DIR [APT [NAV [RUNS]]]]
set -euo pipefail
build="${1:-build}"
apt="${2:-/usr/share/games/flightgear/Airports/apt.dat.gz}"
nav="${3:-/usr/share/games/flightgear/Navaids/nav.dat.gz}"
runs="${4:-7}"
cli="$build/bin/pelmar-cli"
for f in "$cli" "$apt" "$nav"; do
  [ -e "$f" ] || { echo "world_load.sh: $f not found" >&2; exit 1; }
done
command -v /usr/bin/time >/dev/null || { echo "world_load.sh: needs /usr/bin/time (package time)" >&2; exit 1; }

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cat "$apt" "$nav" >/dev/null  # into the page cache
load_ns=() unzip_ns=()
for ((i = 0; i < runs; i++)); do
  t0=$(now); zcat "$apt" "$nav" >/dev/null; t1=$(now)
  "$cli" variation --lat 41.98 --lon -87.9 "$apt" "$nav" >/dev/null 2>&1; t2=$(now)
  unzip_ns+=($((t1 - t0))) load_ns+=($((t2 - t1)))
done
unzip=$(printf '%s\n' "${unzip_ns[@]}" | median)
load=$(printf '%s\n' "${load_ns[@]}" | median)
peak_kb=$(/usr/bin/time -f %M "$cli" variation --lat 41.98 --lon -87.9 "$apt" "$nav" 2>&1 >/dev/null | tail -1)
summary=$("$cli" load "$apt" "$nav" 2>/dev/null | sed -n 1p)
echo "$summary"
awk -v l="$load" -v z="$unzip" -v k="$peak_kb" -v n="$runs" 'BEGIN {
  printf "whole-process load %.0f ms, zcat %.0f ms (medians of %d runs)\n", l / 1e6, z / 1e6, n
  printf "load time / zcat time: %.2f\n", l / z
  printf "peak resident memory of the load: %.0f MB (limit 300 MB)\n", k / 1024
}'
