#!/bin/bash
# The README's screenshots, made by driving the desktop program in a private X server with
# the keyboard: the main window with the US map and the sample scenery, the data-file dialog,
# and a print preview of the map. With "all" it also shoots the empty main window, the About
# box, a flight-plan window and the map at device pixel ratio 2.
# Usage: scripts/screenshots.sh [BUILD_DIR [OUT_DIR [all]]]
set -eu
build=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-docs}"
out=$(cd "${2:-docs}" && pwd)
all=${3:-}
work=$(mktemp -d)
app="" xvfb=""
trap '[ -n "$app" ] && kill $app 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/run
scenery=$build/data/c/fltsim5/scenery
dialog_name="Open Flight Simulator Data"

fail() { echo "screenshots: $*" >&2; [ -s "$work/stderr" ] && cat "$work/stderr" >&2; exit 1; }

start_x() {  # WIDTHxHEIGHT
  [ -n "$xvfb" ] && { kill $xvfb; wait $xvfb 2>/dev/null || true; }
  rm -f "$work/display"
  exec 3<> "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$work/display")
}

# A profile with the sample scenery saved as the last set and the US map as the last map.
profile() {  # WINDOW_SIZE ("left top right bottom")
  {
    printf '[Profile]\nsize=%s\n[Chart]\nVOR=1\nWaypoints=1\n[Defaults]\ncount=1\ndefault1=*Last Set*\n[*Last Set*]\n' "$1"
    printf 'files=%d\n' "$(ls "$scenery" | wc -l)"
    i=0
    for f in "$scenery"/*.bgl; do i=$((i + 1)); printf 'file%d=C:\\fltsim5\\scenery\\%s\n' $i "$(basename "$f")"; done
    printf '[Last]\nMap=%s\n' "$build/data/maps/usa.map"
  } > "$work/PELMAR.INI"
}

wait_window() {  # NAME: prints the id of the visible window of that name
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

gone() {  # NAME
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

keys() {  # WINDOW KEY...: focus the window (Qt ignores events sent to it), then type
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  sleep 0.3
  for key in "$@"; do xdotool key "$key"; sleep 0.4; done
}

shoot() {  # WINDOW FILE
  import -window "$1" "$2" 2>/dev/null || fail "no picture of window $1"
}

main_window() { xdotool search --onlyvisible --pid "$app" --name '^Pelmar' 2>/dev/null | head -n1; }

launch() {  # ARGS...
  "$build/bin/pelmar" --settings "$work/PELMAR.INI" "$@" 2>"$work/stderr" &
  app=$!
}

# "Las&t Set" shares Alt+T with "List Files of &Type": each press moves between the two.
choose_last_set() {  # DIALOG
  keys "$1" shift
  for _ in 1 2 3; do
    keys "$1" alt+t space
    sleep 0.8
    xdotool search --onlyvisible --name "$dialog_name" >/dev/null 2>&1 || return 0
  done
  return 1
}

quit() {
  keys "$(main_window)" alt+f x
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  wait "$app" || fail "the program ended with status $?"
  app=""
  [ -s "$work/stderr" ] && fail "the program wrote on standard error"
  return 0
}

# Settle: the map paints once the load is over and the window has its size.
settle() { sleep "${1:-2}"; }

start_x 1280x1024
profile "0 0 1024 720"
launch
dialog=$(wait_window "$dialog_name") || fail "no data-file dialog"
settle 1.5
shoot "$dialog" "$out/data_files_dialog.png"
choose_last_set "$dialog" || fail "Last Set was not taken"
settle
shoot "$(main_window)" "$out/main_window.png"
keys "$(main_window)" alt+f v
preview=$(wait_window "Print Preview") || fail "no print preview"
settle
shoot "$preview" "$out/print_preview.png"
keys "$preview" Escape
gone "Print Preview" || fail "print preview still open"
quit

if [ "$all" = all ]; then
  # The first run: the dialog cancelled leaves the empty main window; then the About box.
  rm -f "$work/PELMAR.INI"
  launch
  dialog=$(wait_window "$dialog_name") || fail "no data-file dialog"
  settle 1.5
  keys "$dialog" Escape
  gone "$dialog_name" || fail "data-file dialog still open"
  settle 1
  shoot "$(main_window)" "$out/main_empty.png"
  keys "$(main_window)" alt+h a
  about=$(wait_window "About Pelmar") || fail "no About box"
  settle 1
  shoot "$about" "$out/about.png"
  keys "$about" Return
  gone "About Pelmar" || fail "About box still open"
  quit

  # A flight plan over the map: the plan named on the command line opens after start-up.
  "$build/bin/pelmar-cli" plan route --scenery "$scenery/chicago.bgl" --from KMSN --via KORD --to KSBN \
    --out "$work/chicago.fp" >/dev/null 2>&1 || fail "no flight plan for the picture"
  profile "0 0 1024 720"
  launch "$work/chicago.fp"
  dialog=$(wait_window "$dialog_name") || fail "no data-file dialog"
  settle 1.5
  choose_last_set "$dialog" || fail "Last Set was not taken"
  settle
  shoot "$(main_window)" "$out/flight_plan.png"
  quit

  # Device pixel ratio 2 on a screen twice the size.
  start_x 2560x2048
  profile "0 0 1024 720"
  QT_SCALE_FACTOR=2 launch
  dialog=$(wait_window "$dialog_name") || fail "no data-file dialog"
  settle 1.5
  choose_last_set "$dialog" || fail "Last Set was not taken"
  settle 3
  shoot "$(main_window)" "$out/main_window_dpr2.png"
  quit
fi
ls "$out"/*.png
