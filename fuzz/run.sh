#!/usr/bin/env bash
# fuzz/run.sh [BUILD_DIR] SECONDS
# Runs the built fuzz targets (BUILD_DIR/bin, default build-asan) for SECONDS each on a copy of
# their seed corpus, as many at once as there are cores (PELMAR_FUZZ_JOBS); builds nothing. Exits non-zero on a finding, whose input is kept in
# fuzz/findings/<target>/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ $# -eq 2 ]; then build="$1"; seconds="$2"
elif [ $# -eq 1 ]; then build="$here/../build-asan"; seconds="$1"
else echo "usage: fuzz/run.sh [BUILD_DIR] SECONDS" >&2; exit 2; fi
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

source "$here/targets.sh"

# One target: its summary on stdout, its findings and log tail on stderr, its status as exit code.
run_one() {
  local name="$1" corpus="$2" fuzzer="$3"
  local work findings
  work="$(mktemp -d)"
  findings="$here/findings/$name"
  mkdir -p "$findings"
  cp -r "$corpus." "$work/corpus"
  local failed=0
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
      "$fuzzer" "$work/corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$findings/" -print_final_stats=1 2>"$work/log"; then
    failed=1
  fi
  {
    echo "== $name: $seconds s"
    if [ "$failed" -eq 1 ]; then
      tail -n 60 "$work/log" >&2
      echo "fuzz/run.sh: $name found a problem; inputs in $findings" >&2
    else
      grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)" "$work/log" || true
    fi
  } > "$work/summary" 2>&1
  cat "$work/summary"
  rm -rf "$work"
  rmdir "$findings" 2>/dev/null || true
  return "$failed"
}

# The targets run side by side, one a core: each is single-threaded.
parallel="${PELMAR_FUZZ_JOBS:-$(nproc)}"
status=0
ran=0
running=0
for target in "${targets[@]}"; do
  name="${target%%=*}"
  corpus="${target#*=}"
  fuzzer="$build/bin/$name"
  if [ ! -x "$fuzzer" ]; then echo "fuzz/run.sh: $fuzzer is not built; skipped" >&2; continue; fi
  ran=$((ran + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_one "$name" "$corpus" "$fuzzer" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
rmdir "$here/findings" 2>/dev/null || true
if [ "$ran" -eq 0 ]; then echo "fuzz/run.sh: no fuzz target is built in $build/bin" >&2; exit 2; fi
exit "$status"
