#!/bin/bash
# End to end: pelmar in its own X server with a profile holding a saved Last Set of the
# bundled Chicago scenery; "Last Set" chosen with the keyboard opens the last map at once,
# and closing through the menu writes the profile.
# Usage: tests/support/own_display.sh e2e_last_set.sh PELMAR_EXE BUILD_DIR [SHOT.png]
set -u
: "${DISPLAY:?run under tests/support/own_display.sh}"
exe=$1
build=$2
work=$(mktemp -d)
shot=${3:-$work/shot.png}
trap 'kill $app 2>/dev/null; rm -rf "$work"' EXIT
cat > "$work/PELMAR.INI" <<INI
[Defaults]
count=1
default1=*Last Set*
[*Last Set*]
files=1
file1=C:\\fltsim5\\scenery\\chicago.bgl
[Last]
Map=$build/data/maps/usa.map
INI
export QT_QPA_PLATFORM=xcb
"$exe" --settings "$work/PELMAR.INI" 2>"$work/stderr" &
app=$!
fail() { echo "FAIL: $*"; cat "$work/stderr"; exit 1; }
# The data-file dialog is the first visible window after the main one.
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --name "Open Flight Simulator Data" 2>/dev/null | head -n1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no data-file dialog"
# Synthetic events sent to a window are ignored by Qt: focus it, then type.
sleep 1.5
xdotool windowfocus --sync "$dialog"
sleep 0.3
# Alt+T is the mnemonic of both "Las&t Set" and "List Files of &Type": each press moves the
# focus to the next of the two, and Space presses the button that has it.
xdotool key shift
for _ in 1 2; do
  sleep 0.5
  xdotool key alt+t
  sleep 0.3
  xdotool key space
  sleep 1
  xdotool search --onlyvisible --name "Open Flight Simulator Data" >/dev/null 2>&1 || break
done
# The map window paints: the screen is no longer a flat colour.
deviation=0
for _ in $(seq 100); do
  sleep 0.2
  import -display "$DISPLAY" -window root "$shot" 2>/dev/null || continue
  deviation=$(convert-im6.q16 "$shot" -colorspace gray -format '%[fx:standard_deviation]' info:)
  xdotool search --onlyvisible --name "Open Flight Simulator Data" >/dev/null 2>&1 && continue
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.15) }' && break
done
xdotool search --onlyvisible --name "Open Flight Simulator Data" >/dev/null 2>&1 && fail "data-file dialog still open"
awk -v d="$deviation" 'BEGIN { exit !(d > 0.15) }' || fail "screen looks blank (deviation $deviation)"
grep -q '^\[Profile\]' "$work/PELMAR.INI" && fail "profile written before exit"
main=$(xdotool search --onlyvisible --pid "$app" --name '^Pelmar' | head -n1)
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "still running after File Exit"
wait "$app" || fail "exit status $?"
grep -q '^size=' "$work/PELMAR.INI" || fail "no size written"
grep -qi '^Map=.*usa.map' "$work/PELMAR.INI" || fail "no last map"
grep -q '^Projection=' "$work/PELMAR.INI" || fail "no last projection"
[ -s "$work/stderr" ] && fail "stderr not quiet"
echo "ok: deviation $deviation"
