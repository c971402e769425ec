#!/usr/bin/env bash
# The packaging checks of CI: builds the Debian packages from BUILD_DIR, runs lintian (any
# error or warning fails), validates the AppStream metainfo and the desktop entry, installs
# into a scratch prefix beside an unrelated "data" folder and runs the programs from there.
# Usage: scripts/check_package.sh [BUILD_DIR]   (run under a display for the desktop program)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

# Packages, and lintian on them: informational notes may stay, nothing worse.
(cd "$build" && cpack -G DEB -B "$work/debs" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/debs/*.deb)
[ ${#debs[@]} -eq 2 ] || fail "expected the programs' and the data package, got: ${debs[*]}"
dpkg-deb -f "$work"/debs/pelmar-data_*_all.deb Architecture | grep -qx all || fail "data package not Architecture: all"
lintian --fail-on error,warning --tag-display-limit 0 "${debs[@]}" || fail "lintian reports errors or warnings"

appstreamcli validate --no-net "$build"/packaging/*.metainfo.xml >/dev/null || {
  appstreamcli validate --no-net "$build"/packaging/*.metainfo.xml; fail "metainfo does not validate"; }
out=$(desktop-file-validate packaging/pelmar.desktop 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"

# An install into a prefix, next to an unrelated data folder as ~/.local is next to ~/data.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir -p "$prefix/data"
# The installed metainfo with the desktop entry and icons it names.
appstreamcli validate-tree --no-net "$prefix" >/dev/null || {
  appstreamcli validate-tree --no-net "$prefix"; fail "installed metainfo and desktop entry do not agree"; }
for program in pelmar pelmar-cli pelmar-bglc pelmar-fs5sim; do
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version 2>"$work/err")
  [ "$version" = "$program $(dpkg-deb -f "$work"/debs/pelmar_*.deb Version)" ] || fail "$program --version: $version"
  [ -s "$work/err" ] && fail "$program --version wrote on stderr: $(cat "$work/err")"
  zcat "$prefix/share/man/man1/$program.1.gz" | grep -q "^\.TH" || fail "no manual page for $program"
done
"$prefix/bin/pelmar-cli" render map --map "$prefix/share/pelmar/maps/usa.map" \
  --scenery "$prefix/share/pelmar/c/fltsim5/scenery/chicago.bgl" --scale 20 --centre 41.9,-87.9 \
  --out "$work/map.png" >/dev/null 2>"$work/err" || fail "installed pelmar-cli cannot render: $(cat "$work/err")"
[ -s "$work/err" ] && fail "installed pelmar-cli wrote on stderr: $(cat "$work/err")"

# The desktop program from the prefix loads its Last Set from drive C: (the installed sample
# scenery) and paints the last map: with the unrelated data folder taken instead, the set's
# file would be missing and the start would stop at a message.
if [ -n "${DISPLAY:-}" ]; then
  cat >"$work/PELMAR.INI" <<INI
[Defaults]
count=1
default1=*Last Set*
[*Last Set*]
files=1
file1=C:\\fltsim5\\scenery\\chicago.bgl
[Last]
Map=$prefix/share/pelmar/maps/usa.map
Projection=0 0 0 0 0
INI
  runtime="$work/runtime"; mkdir -m 700 "$runtime"
  PELMAR_FIRST_PAINT="$work/painted" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
    "$prefix/bin/pelmar" --settings "$work/PELMAR.INI" 2>"$work/err" &
  app=$!
  for _ in $(seq 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "installed pelmar did not paint its last map within a minute"
  wait "$app" || fail "installed pelmar exit status $?"
  app=""
  [ -s "$work/painted" ] || fail "installed pelmar painted no map"
  [ -s "$work/err" ] && fail "installed pelmar wrote on stderr: $(cat "$work/err")"
fi
echo "check_package: ok (${debs[*]##*/})"
