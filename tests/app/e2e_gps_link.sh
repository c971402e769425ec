#!/bin/bash
# End to end: pelmar-fs5sim flies near Chicago on a pseudo-terminal (pty) or on a TCP port it
# listens on (tcp, escaped as DOS emulators' null modems are); pelmar in its own X server has
# COM1 mapped to it, opens the GPS window (Navigation > GPS) and the US map (File Open). The
# GPS probe ($PELMAR_GPS_PROBE) switches the receiver on and starts it, and logs each position
# and each aircraft the map draws: the receiver must reach its position page at the peer's
# position, and the map must draw the aircraft there and again after it moved.
# Usage: tests/support/own_display.sh e2e_gps_link.sh PELMAR_EXE FS5SIM_EXE BUILD_DIR pty|tcp [SHOT_DIR]
set -u
: "${DISPLAY:?run under tests/support/own_display.sh}"
exe=$1
sim=$2
build=$(cd "$3" && pwd)
mode=$4
work=$(mktemp -d)
shots=${5:-$work}
app=""
peer=""
trap 'kill $app $peer 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL ($mode): $*"; cat "$work/stderr" "$work/sim.err" "$work/probe" 2>/dev/null | head -40; exit 1; }

# The peer: a scripted flight from 41.9 N 87.7 W heading 090 at 3000 kt, so that it moves
# several pixels of the US map between two aircraft refreshes (10 s apart).
flight=(--lat 41.9 --lon -87.7 --heading 90 --speed 3000 --frames 400 --interval 0.1 --timeout 60)
if [ "$mode" = pty ]; then
  "$sim" --pty "${flight[@]}" >"$work/sim.out" 2>"$work/sim.err" &
  peer=$!
  for _ in $(seq 50); do grep -q '^pty ' "$work/sim.out" && break; sleep 0.1; done
  target=$(sed -n 's/^pty //p' "$work/sim.out")
  [ -n "$target" ] || fail "no pseudo-terminal from the peer"
else
  for _ in $(seq 20); do
    port=$((20000 + RANDOM % 20000))
    "$sim" --listen 127.0.0.1:$port "${flight[@]}" >"$work/sim.out" 2>"$work/sim.err" &
    peer=$!
    for _ in $(seq 20); do grep -q '^listening' "$work/sim.out" && break; kill -0 $peer 2>/dev/null || break; sleep 0.1; done
    grep -q '^listening' "$work/sim.out" && break
  done
  grep -q '^listening' "$work/sim.out" || fail "the peer could not listen"
  target=tcp-connect:127.0.0.1:$port
fi

cat > "$work/PELMAR.INI" <<INI
[Profile]
size=0 0 1260 1000
[Chart]
Aircraft=1
[Modem]
port=1
baud=5
COM1=$target
INI
export QT_QPA_PLATFORM=xcb PELMAR_GPS_PROBE="$work/probe"
"$exe" --settings "$work/PELMAR.INI" 2>"$work/stderr" &
app=$!

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
waitfor() { for _ in $(seq 100); do w=$(visible "$1"); [ -n "$w" ] && { echo "$w"; return; }; sleep 0.1; done; }
# Synthetic events sent to a window are ignored by Qt: focus it, then type.
keys() { xdotool windowfocus --sync "$1"; sleep 0.3; shift; for k in "$@"; do xdotool key "$k"; sleep 0.3; done; }

dialog=$(waitfor "Open Flight Simulator Data")
[ -n "$dialog" ] || fail "no data-file dialog"
sleep 1
keys "$dialog" Escape
main=$(xdotool search --onlyvisible --pid "$app" --name '^Pelmar' | head -n1)
[ -n "$main" ] || fail "no main window"
keys "$main" alt+n g
for _ in $(seq 100); do grep -q '^fix 5 ' "$work/probe" 2>/dev/null && break; sleep 0.1; done
grep -q '^fix 5 ' "$work/probe" 2>/dev/null || fail "the receiver did not reach its position page"

keys "$main" ctrl+o
open=$(waitfor '^Open$')
[ -n "$open" ] || fail "no file-open dialog"
xdotool windowfocus --sync "$open"
sleep 0.3
xdotool type --delay 20 "$build/data/maps/usa.map"
xdotool key Return
projection=$(waitfor '^Projection$')
[ -n "$projection" ] || { import -display "$DISPLAY" -window root "$shots/gps_$mode-failed.png"; fail "no Projection dialog"; }
sleep 0.5
keys "$projection" Return
sleep 1.5
import -display "$DISPLAY" -window root "$shots/gps_$mode-before.png" 2>/dev/null

# The map redraws the aircraft at every fix: wait until it has drawn it well east of where it
# first drew it.
moved() { awk '/^map / { n++; lon[n] = $3 } END { exit !(n >= 2 && lon[n] > lon[1] + 0.01) }' "$work/probe"; }
for _ in $(seq 250); do moved && break; sleep 0.1; done
import -display "$DISPLAY" -window root "$shots/gps_$mode-after.png" 2>/dev/null
[ "$(grep -c '^map ' "$work/probe")" -ge 2 ] || fail "the map did not redraw the aircraft twice"

# The first fix is the peer's start; every map aircraft is near the flight's line along
# 41.9 N, and the last is east of the first.
awk '
  /^fix 5 / && !first { first = 1; if ($3 < 41.89 || $3 > 41.91 || $4 < -87.71 || $4 > -87.0) bad = "first fix " $3 " " $4 }
  /^map / { n++; lon[n] = $3; if ($2 < 41.85 || $2 > 41.95) bad = "map aircraft at " $2 " " $3 }
  END {
    if (bad != "") { print bad; exit 1 }
    if (!first) { print "no fix"; exit 1 }
    if (!(lon[n] > lon[1] + 0.01)) { print "the map aircraft did not move east: " lon[1] " then " lon[n]; exit 1 }
  }' "$work/probe" || fail "positions"
# The two screenshots differ (the aircraft and the receiver's display moved).
difference=$(compare -metric AE "$shots/gps_$mode-before.png" "$shots/gps_$mode-after.png" null: 2>&1)
[ "${difference%% *}" != 0 ] || fail "nothing changed on the screen"

kill $app
wait $app 2>/dev/null
app=""
[ -s "$work/stderr" ] && fail "stderr not quiet"
echo "ok ($mode): $(grep -c '^fix' "$work/probe") positions, $(grep -c '^map' "$work/probe") map refreshes, $difference pixels changed"
