#!/bin/bash
# Start-up to the first paint of the US map window, with the bundled US scenery loaded
# through "Las&t Set", against `pelmar-cli render map` of the same map and scenery to a PNG.
# The program's first-paint hook presses "Las&t Set" itself, writes the time of the map
# window's first paint and closes; the figure is that time minus the moment of launch.
# Usage: bench/app/first_paint.sh [BUILD_DIR] [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
map=$build/data/maps/usa.map
data=$build/data/c
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display") QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
# Every bundled scenery file (the Chicago region and the US tiles), in DOS form under C:.
files=$(cd "$data" && ls fltsim5/scenery/*.bgl fltsim5/usa/*.bgl)
now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

gui=()
for _ in $(seq "$runs"); do
  {
    printf '[Profile]\nsize=0 0 1280 1000\n[Chart]\nAirports=1\nVOR=1\nNDB=1\n[Defaults]\ncount=1\ndefault1=*Last Set*\n[*Last Set*]\n'
    printf 'files=%d\n' "$(echo "$files" | wc -l)"
    i=0; for f in $files; do i=$((i + 1)); printf 'file%d=C:\\%s\n' $i "${f//\//\\}"; done
    printf '[Last]\nMap=%s\n' "$map"
  } > "$work/PELMAR.INI"
  rm -f "$work/painted"
  start=$(now)
  PELMAR_FIRST_PAINT=$work/painted "$build/bin/pelmar" --settings "$work/PELMAR.INI"
  grep -q "^Projection=" "$work/PELMAR.INI" || { echo "the map window did not open" >&2; exit 1; }
  [ -s "$work/painted" ] || { echo "no first paint recorded" >&2; exit 1; }
  gui+=($(( ($(cat "$work/painted") - start) / 1000000 )))
done

cli=()
args=()
for f in $files; do args+=(--scenery "$data/$f"); done
for _ in $(seq "$runs"); do
  start=$(now)
  "$build/bin/pelmar-cli" render map --map "$map" "${args[@]}" --show airports,vor,ndb --out "$work/map.png" >/dev/null 2>>"$work/cli.err"
  cli+=($(( ($(now) - start) / 1000000 )))
done

[ -s "$work/cli.err" ] && echo "note: pelmar-cli wrote on stderr: $(sort -u "$work/cli.err" | head -n1)"
echo "PNG of the command line: $(identify -format '%wx%h' "$work/map.png" 2>/dev/null)"
g=$(printf '%s\n' "${gui[@]}" | median)
c=$(printf '%s\n' "${cli[@]}" | median)
echo "desktop start to first map paint (ms, $runs runs): ${gui[*]}; median $g"
echo "pelmar-cli render map to PNG (ms, $runs runs): ${cli[*]}; median $c"
awk -v g="$g" -v c="$c" 'BEGIN { printf "first paint / command-line render: %.2f (goal 1.5 or less)\n", g / (c > 0 ? c : 1) }'
