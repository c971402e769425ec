#!/usr/bin/env bash
# End to end with the real simulator: a route planned on the bundled US scenery, exported as a
# FlightGear route, loaded by fgfs at start; its route manager must hold the same waypoints.
# Skips (exit 0 with a note) when FlightGear is not installed; not part of the test suite.
#   scripts/flightgear_plan_check.sh [BUILD_DIR]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
fgfs="$(command -v fgfs || true)"
[ -z "$fgfs" ] && [ -x /usr/games/fgfs ] && fgfs=/usr/games/fgfs
if [ -z "$fgfs" ] || [ ! -d /usr/share/games/flightgear ]; then
  echo "skipped: FlightGear (fgfs and its data) is not installed"
  exit 0
fi
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
scenery=("$build/data/c/fltsim5/scenery/chicago.bgl" "$build/data/c/fltsim5/usa/usa_w095.bgl")
"$build/bin/pelmar-cli" plan route --scenery "${scenery[@]}" --from KORD --via RFD --to KMSN \
  --out "$work/route.fp" > "$work/route.txt"
"$build/bin/pelmar-cli" plan fgfp "$work/route.fp" --scenery "${scenery[@]}" --out "$work/route.fgfp" >/dev/null
mapfile -t expected < <(awk '$1 != "" && $2 != "" && $0 !~ /waypoints$/ {print $2}' "$work/route.txt")

port=$((5400 + RANDOM % 500))
Xvfb -displayfd 3 -screen 0 800x600x24 +extension GLX -nolisten tcp 3>"$work/display" 2>/dev/null &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
mkdir -p "$work/home"
HOME="$work/home" DISPLAY=":$(cat "$work/display")" dbus-run-session -- "$fgfs" \
  --fg-root=/usr/share/games/flightgear --aircraft=c172p --airport=KORD --in-air --altitude=3000 \
  --vc=110 --heading=270 --disable-sound --disable-real-weather-fetch --disable-terrasync \
  --timeofday=noon --geometry=640x480 --flight-plan="$work/route.fgfp" \
  --telnet="socket,bi,10,127.0.0.1,$port,tcp" > "$work/fgfs.log" 2>&1 &

python3 - "$port" "${expected[@]}" <<'PY'
import socket, sys, time
port, expected = int(sys.argv[1]), sys.argv[2:]
deadline = time.time() + 180
while True:
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=5)
        break
    except OSError:
        if time.time() > deadline:
            sys.exit("fgfs did not open its telnet port")
        time.sleep(2)
def get(path):
    s.sendall(("get " + path + "\r\n").encode())
    data = b""
    while not data.endswith(b"\n"):
        data += s.recv(4096)
    return data.decode().strip()
s.sendall(b"data\r\n")
while True:
    count = get("/autopilot/route-manager/route/num")
    if count not in ("", "0") or time.time() > deadline:
        break
    time.sleep(2)
got = [get("/autopilot/route-manager/route/wp[%d]/id" % i) for i in range(int(count or 0))]
print("planned:   " + " ".join(expected))
print("FlightGear: " + " ".join(got))
sys.exit(0 if got == expected else "the route FlightGear loaded differs")
PY
echo "passed: FlightGear loaded the exported route with the same waypoints"
