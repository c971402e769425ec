#!/bin/bash
# bench/app/nmea_flood.sh [BUILD_DIR [SECONDS [MB_PER_S]]]
# The desktop program under a flood of NMEA datagrams (default 100 MB/s for 10 s) on the
# receiver's nmea-udp port, the US map open and following: how late its event loop serves a
# 10 ms timer (what a keystroke waits at most), and its resident memory before and after.
# Figures, not a test: run it on a quiet machine.
set -u
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
rate=${3:-100}
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3<&-
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display") QT_QPA_PLATFORM=xcb PELMAR_GPS_PROBE="$work/probe"
mkdir -m 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
port=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
printf '[Profile]\nsize=0 0 1260 1000\n[Chart]\nAircraft=1\n[Modem]\nport=1\nbaud=5\nCOM1=nmea-udp:127.0.0.1:%s\n' "$port" >"$work/PELMAR.INI"
"$build/bin/pelmar" --settings "$work/PELMAR.INI" "$build/data/maps/usa.map" 2>"$work/stderr" &
app=$!
pids+=($app)
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
waitfor() { for _ in $(seq 100); do w=$(visible "$1"); [ -n "$w" ] && { echo "$w"; return; }; sleep 0.1; done; }
keys() { xdotool windowfocus --sync "$1"; sleep 0.3; shift; for k in "$@"; do xdotool key "$k"; sleep 0.3; done; }
dialog=$(waitfor "Open Flight Simulator Data"); [ -n "$dialog" ] && { sleep 1; keys "$dialog" Escape; }
projection=$(waitfor '^Projection$'); [ -n "$projection" ] && keys "$projection" Return
main=$(xdotool search --onlyvisible --pid "$app" --name '^Pelmar' | head -n1)
keys "$main" alt+n g
sleep 3
rss() { awk '/VmRSS/ { print $2 }' "/proc/$app/status"; }
before=$(rss)
python3 - "$port" "$seconds" "$rate" <<'PY'
import socket, sys, time
port, seconds, rate = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]) * 1e6
def nmea(body):
    c = 0
    for ch in body: c ^= ord(ch)
    return "$%s*%02X\r\n" % (body, c)
datagrams = []
for i in range(200):
    t = "12%02d%02d" % (i // 60 % 60, i % 60)
    lon = 87.9 - i * 0.0005
    d = nmea("GPRMC,%s,A,4154.000,N,%03d%07.4f,W,120.0,270.0,010126,," % (t, int(lon), (lon % 1) * 60))
    d += nmea("GPGGA,%s,4154.000,N,%03d%07.4f,W,1,08,0.9,900.0,M,0.0,M,," % (t, int(lon), (lon % 1) * 60))
    d += "Z" * 300 + "\r\n" + "$GPRMC,*00\r\n"
    datagrams.append((d * 8)[:1400].encode())
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sent = 0
start = time.time()
i = 0
while time.time() - start < seconds:
    s.sendto(datagrams[i % len(datagrams)], ("127.0.0.1", port))
    sent += len(datagrams[i % len(datagrams)])
    i += 1
    ahead = sent / rate - (time.time() - start)
    if ahead > 0.001: time.sleep(ahead)
print("sent %.0f MB in %.1f s: %.0f MB/s" % (sent / 1e6, time.time() - start, sent / 1e6 / (time.time() - start)))
PY
after=$(rss)
sleep 1
echo "event loop lateness per second (ms): $(awk '/^loop / { printf "%s ", $2 }' "$work/probe")"
echo "worst: $(awk '/^loop / { if ($2 > m) m = $2 } END { print m + 0 }' "$work/probe") ms"
echo "resident memory: $before kB before the flood, $after kB after"
echo "map refreshes with the aircraft: $(grep -c "^map " "$work/probe")"; [ -n "${FLOOD_KEEP:-}" ] && cp "$work/probe" "$FLOOD_KEEP"
[ -s "$work/stderr" ] && { echo "stderr:"; head -5 "$work/stderr"; }
exit 0
