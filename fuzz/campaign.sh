#!/usr/bin/env bash
# fuzz/campaign.sh HOURS [JOBS]
# A long fuzz campaign, not part of CI: builds the targets optimized under the sanitizers in
# their own folder (PELMAR_FUZZ_BUILD, default build-fuzz), runs every target for about HOURS
# of wall time with at most JOBS (default 8) fuzzers at once, each target's run cut into
# segments so that all of them get the same share, merges what adds coverage back into the
# seed folders, and prints per target the executions, the coverage and the findings (inputs
# in fuzz/findings/<target>/). Exits non-zero when anything was found.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
if [ $# -lt 1 ] || [ $# -gt 2 ]; then echo "usage: fuzz/campaign.sh HOURS [JOBS]" >&2; exit 2; fi
hours="$1"
jobs="${2:-8}"
build="${PELMAR_FUZZ_BUILD:-$root/build-fuzz}"

source "$here/targets.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELMAR_WERROR=ON -DPELMAR_SANITIZE=ON -DPELMAR_FUZZ=ON -DPELMAR_BENCH=OFF -DPELMAR_TESTS=OFF >/dev/null
cmake --build "$build" -j "${PELMAR_BUILD_JOBS:-6}" --target "${targets[@]%%=*}" >/dev/null
state="$build/campaign"
rm -rf "$state"
mkdir -p "$state"
built=()
for target in "${targets[@]}"; do
  name="${target%%=*}"
  corpus="${target#*=}"
  if [ ! -x "$build/bin/$name" ]; then echo "fuzz/campaign.sh: $name is not built; skipped" >&2; continue; fi
  built+=("$target")
  mkdir -p "$state/$name/corpus" "$state/$name/logs" "$state/$name/findings"
  cp -r "$corpus." "$state/$name/corpus"
done
[ "${#built[@]}" -gt 0 ] || { echo "fuzz/campaign.sh: no fuzz target is built" >&2; exit 2; }

# Each target gets JOBS/TARGETS of the wall time, in segments of at most 5 minutes queued
# round-robin, so a slot that frees up takes the next target's segment.
share=$(awk -v h="$hours" -v j="$jobs" -v n="${#built[@]}" 'BEGIN { printf "%d", h * 3600 * j / n }')
segments=$(( (share + 299) / 300 ))
[ "$segments" -ge 1 ] || segments=1
seconds=$(( share / segments ))
[ "$seconds" -ge 1 ] || seconds=1
echo "fuzz/campaign.sh: ${#built[@]} targets, $jobs at once, $segments x $seconds s each"

segment() {
  local name="$1" index="$2" seconds="$3"
  mkdir -p "$state/$name/findings"  # the fuzzer needs it; findings reach fuzz/findings at the end
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    "$build/bin/$name" "$state/$name/corpus" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -timeout=10 -artifact_prefix="$state/$name/findings/" -print_final_stats=1 \
    >"$state/$name/logs/$index.log" 2>&1 || true
}
export -f segment
export build state here
for index in $(seq 1 "$segments"); do
  for target in "${built[@]}"; do echo "${target%%=*} $index $seconds"; done
done | xargs -P "$jobs" -n 3 bash -c 'segment "$@"' _

summary="$state/summary.txt"
printf '%-24s %12s %8s %8s %8s %8s\n' target executions cov ft added findings | tee "$summary"
status=0
for target in "${built[@]}"; do
  name="${target%%=*}"
  corpus="${target#*=}"
  executions=$(cat "$state/$name/logs/"*.log | awk '/^stat::number_of_executed_units/ { n += $NF } END { print n + 0 }')
  before=$(ls "$corpus" | wc -l)
  # Only inputs that reach new edges join the seeds (hit counts would add thousands).
  "$build/bin/$name" -merge=1 -use_counters=0 -rss_limit_mb=2048 -timeout=10 "$corpus" \
    "$state/$name/corpus" >"$state/$name/merge.log" 2>&1 || true
  added=$(( $(ls "$corpus" | wc -l) - before ))
  coverage=$("$build/bin/$name" -runs=0 -rss_limit_mb=2048 "$corpus" 2>&1 | grep -m1 'INITED' || true)
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$coverage")
  ft=$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$coverage")
  findings=$(ls "$state/$name/findings" | wc -l)
  if [ "$findings" -gt 0 ]; then
    status=1
    mkdir -p "$here/findings/$name"
    cp "$state/$name/findings/"* "$here/findings/$name/"
  fi
  printf '%-24s %12s %8s %8s %8s %8s\n' "$name" "$executions" "${cov:-?}" "${ft:-?}" "$added" "$findings" | tee -a "$summary"
done
exit "$status"
