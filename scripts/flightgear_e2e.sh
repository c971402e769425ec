#!/bin/bash
# scripts/flightgear_e2e.sh [BUILD_DIR [SHOT_DIR]]
# Flies FlightGear (a C172 west out of KORD) against Pelmar where fgfs is installed, and skips
# (exit 0, "skipped") where it is not; CI does not install it and replays the recorded log
# (tests/gps/fixtures/) instead. FlightGear sends NMEA twice: to `pelmar-cli gps listen`, whose
# repeater gives the receiver's own ground speed and track, and to a recorder; the two must
# agree. Then the desktop program follows the same flight on the US map: the map's aircraft
# must stay with the receiver's fixes.
set -u
build=$(cd "${1:-build}" && pwd)
fgfs=$(command -v fgfs || { [ -x /usr/games/fgfs ] && echo /usr/games/fgfs; } || true)
if [ -z "$fgfs" ]; then echo "skipped: fgfs is not installed"; exit 0; fi
work=$(mktemp -d)
shots=${2:-$work}
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$work"/*.log 2>/dev/null; exit 1; }

display() {  # starts an X server with GLX; its number in $number
  exec 3<> "$work/display$1"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 +extension GLX -nolisten tcp >/dev/null 2>"$work/xvfb$1.log" &
  pids+=($!)
  exec 3<&-
  for _ in $(seq 200); do [ -s "$work/display$1" ] && break; sleep 0.05; done
  number=$(head -n1 "$work/display$1")
}
free_port() { python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

display 1
fg_display=$number
[ -n "$fg_display" ] || fail "no X server for FlightGear"
mkdir -m 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
cli_port=$(free_port)
record_port=$(free_port)
app_port=$(free_port)
repeat_port=$((20000 + RANDOM % 20000))

# The recorder of FlightGear's own sentences, and the receiver with its repeater.
python3 - "$record_port" "$work/fg.nmea" 240 >"$work/recorder.log" 2>&1 <<'PY' &
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", int(sys.argv[1])))
s.settimeout(1.0)
end = time.time() + float(sys.argv[3])
with open(sys.argv[2], "wb") as out:
    while time.time() < end:
        try:
            data, _ = s.recvfrom(4096)
        except socket.timeout:
            continue
        out.write(data)
        out.flush()
PY
pids+=($!)
"$build/bin/pelmar-cli" gps listen "nmea-udp:127.0.0.1:$cli_port" --nmea "$repeat_port" --timeout 240 \
  >"$work/cli.log" 2>&1 &
pids+=($!)

DISPLAY=:$fg_display dbus-run-session -- "$fgfs" --fg-root=/usr/share/games/flightgear --aircraft=c172p \
  --airport=KORD --in-air --altitude=3000 --vc=110 --heading=270 \
  --nmea=socket,out,2,127.0.0.1,$cli_port,udp --nmea=socket,out,2,127.0.0.1,$record_port,udp \
  --nmea=socket,out,2,127.0.0.1,$app_port,udp \
  --disable-sound --disable-real-weather-fetch --disable-terrasync --timeofday=noon \
  --geometry=640x480 >"$work/fgfs.log" 2>&1 &
pids+=($!)
for _ in $(seq 120); do [ -s "$work/fg.nmea" ] && break; sleep 1; done
[ -s "$work/fg.nmea" ] || fail "no NMEA from FlightGear within 120 s"
echo "FlightGear sends NMEA"

# The receiver's repeated sentences, 40 s of them.
python3 - "$repeat_port" 40 >"$work/repeated.nmea" 2>"$work/repeater.log" <<'PY' || fail "no repeater"
import socket, sys, time
c = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
c.settimeout(1.0)
end = time.time() + float(sys.argv[2])
while time.time() < end:
    try:
        data = c.recv(4096)
    except socket.timeout:
        continue
    if not data:
        break
    sys.stdout.write(data.decode("ascii", "replace"))
PY

# Ground speed and track of the receiver's RMC against FlightGear's at the same place.
python3 - "$work/fg.nmea" "$work/repeated.nmea" <<'PY' || fail "the receiver disagrees with FlightGear"
import math, sys
def rmcs(path):
    out = []
    for line in open(path, "rb").read().decode("ascii", "replace").replace("\r", "").split("\n"):
        f = line.split(",")
        if not line.startswith("$GPRMC") or len(f) < 9 or f[2] != "A":
            continue
        lat = float(f[3][:2]) + float(f[3][2:]) / 60
        lon = float(f[5][:3]) + float(f[5][3:]) / 60
        out.append((round(lat * 1e4), round(-lon * 1e4), float(f[7]), float(f[8])))
    return out
sim = {(a, b): (s, t) for a, b, s, t in rmcs(sys.argv[1])}
pairs = [(sim[(a, b)], (s, t)) for a, b, s, t in rmcs(sys.argv[2]) if (a, b) in sim]
# Past the start in the air, where the receiver has a second of track behind it.
pairs = pairs[len(pairs) // 3:]
if len(pairs) < 10:
    sys.exit("only %d matching fixes" % len(pairs))
speed = sorted(abs(r[0] - s[0]) / max(s[0], 20.0) for s, r in pairs)
track = sorted(abs((r[1] - s[1] + 180) % 360 - 180) for s, r in pairs if s[0] > 20)
print("fixes compared: %d; median speed error %.1f%%, median track error %.1f deg"
      % (len(pairs), 100 * speed[len(speed) // 2], track[len(track) // 2] if track else 0))
if speed[len(speed) // 2] > 0.15 or (track and track[len(track) // 2] > 10):
    sys.exit(1)
PY

# The desktop program on the same flight: the GPS window starts at once (the probe), the US map
# opens, and its aircraft follows the fixes.
display 2
app_display=$number
cat > "$work/PELMAR.INI" <<INI
[Profile]
size=0 0 1260 1000
[Chart]
Aircraft=1
[Modem]
port=1
baud=5
COM1=nmea-udp:127.0.0.1:$app_port
INI
export DISPLAY=:$app_display QT_QPA_PLATFORM=xcb PELMAR_GPS_PROBE="$work/probe"
"$build/bin/pelmar" --settings "$work/PELMAR.INI" "$build/data/maps/usa.map" 2>"$work/pelmar.log" &
app=$!
pids+=($app)
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
waitfor() { for _ in $(seq 100); do w=$(visible "$1"); [ -n "$w" ] && { echo "$w"; return; }; sleep 0.1; done; }
keys() { xdotool windowfocus --sync "$1"; sleep 0.3; shift; for k in "$@"; do xdotool key "$k"; sleep 0.3; done; }
dialog=$(waitfor "Open Flight Simulator Data")
[ -n "$dialog" ] || fail "no data-file dialog"
sleep 1
keys "$dialog" Escape
projection=$(waitfor '^Projection$')
[ -n "$projection" ] && keys "$projection" Return
main=$(xdotool search --onlyvisible --pid "$app" --name '^Pelmar' | head -n1)
[ -n "$main" ] || fail "no main window"
keys "$main" alt+n g
for _ in $(seq 300); do [ "$(grep -c '^map ' "$work/probe" 2>/dev/null)" -ge 20 ] && break; sleep 0.1; done
import -display ":$app_display" -window root "$shots/flightgear_map.png" 2>/dev/null
awk '
  /^fix 5 / { lat = $3; lon = $4; fixes++ }
  /^map / { maps++; if (fixes && (($2 - lat) ^ 2 + ($3 - lon) ^ 2) > 0.02 ^ 2) bad = "map at " $2 " " $3 " fix at " lat " " lon }
  END {
    if (fixes < 5 || maps < 5) { print "only " fixes " fixes and " maps " map refreshes"; exit 1 }
    if (bad != "") { print bad; exit 1 }
    print fixes " fixes, " maps " map refreshes with the aircraft"
  }' "$work/probe" || fail "the map does not follow"
[ -s "$work/pelmar.log" ] && fail "stderr of the desktop program not quiet"
echo "ok"
