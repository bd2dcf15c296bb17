#!/usr/bin/env bash
# Times the test command as CI meets it on a new machine: a fresh clone of a commit, no compiler
# cache, pinned to CORES cores with that many build and test jobs. Prints each step's wall time,
# ctest's time for each entry, and the CPU time of the whole run.
#   bench/ci_time.sh [CORES] [COMMIT]      defaults: 2 cores, HEAD
# The clone and its log stay in the folder printed at the end (KEEP=dir names it); CPUS=list
# picks the cores (taskset's list, default the first CORES).
set -euo pipefail
cd "$(dirname "$0")/.."

cores=${1:-2}
commit=$(git rev-parse "${2:-HEAD}")
work=${KEEP:-$(mktemp -d -t zarvane-ci-time-XXXXXX)}
last_core=$(( $(nproc) < cores ? $(nproc) - 1 : cores - 1 ))

git clone --quiet --no-checkout . "$work/clone"
git -C "$work/clone" checkout --quiet "$commit"
log=$work/test.log
started=$(date +%s)
set +e
(cd "$work/clone" && CCACHE_DISABLE=1 ZARVANE_JOBS=$cores \
  /usr/bin/time -f "cpu: %U s user, %S s system, %M KB peak" -o "$work/cpu" \
  taskset -c "${CPUS:-0-$last_core}" scripts/test.sh) >"$log" 2>&1
status=$?
set -e
wall=$(( $(date +%s) - started ))

echo "commit $commit on $cores cores, no compiler cache: exit $status, $wall s ($(( wall / 60 )) min)"
grep -E '^(set-up|build \(|seed replay).*took|Total Test time' "$log" || true
grep -E "Test +#[0-9]+:" "$log" || true
cat "$work/cpu"
echo "log and clone: $work"
exit "$status"
