#!/bin/bash
# End to end: "Load the last set at start" and "Restore windows" on in a profile of its own.
# The first run loads the Last Set without the data-file dialog and opens the last map; a
# second window on it (New Projection), a VOR toggle and a zoom in that window, and the GPS
# receiver are added, then File Exit. The second run brings the three windows back without
# a dialog; its own exit writes the same windows with the same state lines.
# Usage: tests/support/own_display.sh e2e_restore_windows.sh PELMAR_EXE BUILD_DIR [SHOT_DIR]
set -u
: "${DISPLAY:?run under tests/support/own_display.sh}"
exe=$1
build=$2
work=$(mktemp -d)
shots=${3:-$work}
trap 'kill $app 2>/dev/null; rm -rf "$work"' EXIT
cat > "$work/PELMAR.INI" <<INI
[Profile]
size=0 0 1100 850
[Defaults]
count=1
default1=*Last Set*
[*Last Set*]
files=1
file1=C:\\fltsim5\\scenery\\chicago.bgl
[Last]
Map=$build/data/maps/usa.map
[Chart]
Airports=1
[Session]
RestoreWindows=1
LoadLastSet=1
INI
export QT_QPA_PLATFORM=xcb
fail() { echo "FAIL: $*"; cat "$work/stderr"; exit 1; }

start() {
  "$exe" --settings "$work/PELMAR.INI" 2>"$work/stderr" &
  app=$!
  main=""
  for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --pid "$app" --name '^Pelmar' 2>/dev/null | head -n1)
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || fail "no main window"
  sleep 2
  xdotool search --onlyvisible --name "Open Flight Simulator Data" >/dev/null 2>&1 && fail "the data-file dialog opened"
  xdotool windowfocus --sync "$main"
  sleep 0.3
}

stop() {
  xdotool windowfocus --sync "$main"
  sleep 0.3
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "still running after File Exit"
  wait "$app" || fail "exit status $?"
  [ -s "$work/stderr" ] && fail "stderr not quiet"
}

# The [Window N] sections of the profile, their Kind and State lines only, in order.
windows() {
  awk '/^\[Window [0-9]+\]/ { section = $0; next } /^\[/ { section = "" }
       section != "" && /^(Kind|State)=/ { print section " " $0 }' "$work/PELMAR.INI"
}

start
# A second window on the map: the Projection dialog answered with Enter.
xdotool key alt+w
sleep 0.3
xdotool key n
sleep 1.5
xdotool key Return
sleep 1.5
# In that window: VOR on, one zoom step in. (Without a window manager the keyboard goes back
# to the main window only when told.)
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key ctrl+r
sleep 0.5
xdotool key KP_Add
sleep 0.5
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key alt+n
sleep 0.5
[ -n "${E2E_DEBUG:-}" ] && import -display "$DISPLAY" -window root "$shots/restore_menu.png"
xdotool key g
sleep 1
import -display "$DISPLAY" -window root "$shots/restore_first_run.png" 2>/dev/null
stop
grep -q '^\[Windows\]' "$work/PELMAR.INI" || fail "no window list written"
grep -q '^Count=3' "$work/PELMAR.INI" || fail "not three windows: $(grep -A1 '^\[Windows\]' "$work/PELMAR.INI")"
first=$(windows)
echo "$first" | grep -q 'Kind=gps' || fail "no GPS window kept"
[ "$(echo "$first" | grep -c 'Kind=map')" = 2 ] || fail "not two map windows: $first"
# The two maps differ: one has the VOR layer on and a finer scale.
states=$(echo "$first" | grep 'State=' | grep -v '=$')
[ "$(echo "$states" | sort -u | wc -l)" -ge 2 ] || fail "the two map windows kept the same state: $states"

start
import -display "$DISPLAY" -window root "$shots/restore_second_run.png" 2>/dev/null
deviation=$(convert-im6.q16 "$shots/restore_second_run.png" -colorspace gray -format '%[fx:standard_deviation]' info:)
awk -v d="$deviation" 'BEGIN { exit !(d > 0.15) }' || fail "screen looks blank (deviation $deviation)"
stop
second=$(windows)
[ "$first" = "$second" ] || fail "the windows came back otherwise:
$first
---
$second"
echo "ok: $(echo "$second" | grep -c Kind=) windows back"
