#!/usr/bin/env bash
# ./run.sh        installs what is missing, builds, and starts the desktop program on its
#                 bundled data (without a display: renders the US map with the sample scenery)
# ./run.sh test   installs what is missing, builds, and runs every test (also under
#                 AddressSanitizer and UndefinedBehaviorSanitizer, plus a short fuzz run)
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-run}"
jobs="$(nproc)"

scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMAR_WERROR=ON
cmake --build build -j "$jobs"

case "$mode" in
  run)
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec build/bin/pelmar "${@:2}"
    fi
    out="$PWD/build/usa_chicago.png"
    echo "No display: rendering the US map around Chicago with the bundled US scenery to $out instead."
    build/bin/pelmar-cli render map --map build/data/maps/usa.map \
      --scenery build/data/c/fltsim5/usa/usa_w095.bgl --scenery build/data/c/fltsim5/usa/usa_w085.bgl \
      --show airports,vor,ndb --scale 20 --centre 41.9,-87.9 --declutter \
      --out "$out" >/dev/null
    ;;
  test)
    # GUI tests drive real widgets: every ctest run happens inside a private X server.
    runtime="$(mktemp -d)"; chmod 700 "$runtime"; export XDG_RUNTIME_DIR="$runtime"
    xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")
    "${xvfb[@]}" ctest --test-dir build --output-on-failure -j "$jobs"
    # The Debian packages through lintian, the metainfo and desktop entry through their
    # validators, and the programs run from an install into a prefix.
    "${xvfb[@]}" scripts/check_package.sh build
    # The same tests built with clang under the sanitizers, and the fuzz targets.
    CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DPELMAR_WERROR=ON -DPELMAR_SANITIZE=ON -DPELMAR_FUZZ=ON -DPELMAR_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    # clang 14's LeakSanitizer misreads the dynamic TLS that GLib leaves behind and aborts its
    # scan ("Tracer caught signal 11"); Qt's own event dispatcher keeps GLib out of the process.
    QT_NO_GLIB=1 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
      "${xvfb[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs"
    if [ -x fuzz/run.sh ]; then fuzz/run.sh build-asan "${PELMAR_FUZZ_SECONDS:-30}"; fi
    ;;
  *)
    echo "usage: ./run.sh [run|test]" >&2
    exit 2
    ;;
esac
