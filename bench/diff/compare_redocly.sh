#!/usr/bin/env bash
# Times `zarvane diff` side by side with `redocly diff` on GitHub's REST description between
# two releases (npm @octokit/openapi 22.0.0 and 23.0.2, 13 MB each): each tool as a whole
# process (start-up, read both, compare, print), with wall time and peak RSS. The machine's
# load varies, so the runs alternate between the tools in pairs (ZARVANE_BENCH_RUNS, 5 by
# default) and the medians are compared, with the median of the pairs' ratios. The packages
# go into a scratch folder, not into the tree.
#   bench/diff/compare_redocly.sh            (builds the release binary first if missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
extra_packages=(@redocly/cli@2.77.0)
source bench/diff/github_pair.sh
zarvane=build/release/src/cli/zarvane
[ -x "$zarvane" ] || ZARVANE_JOBS=${ZARVANE_JOBS:-2} scripts/build.sh release >/dev/null

# Runs a command once; prints its exit status, wall seconds and peak RSS in KB on one line.
# Both tools end with status 1 when they find breaking changes, which is no failure here.
measure() {
  local log
  log=$(mktemp)
  set +e
  /usr/bin/time -f "%e %M" -o "$log" "$@" >"$log.out" 2>&1
  local status=$?
  set -e
  echo "$status $(tail -n 1 "$log")"
  rm -f "$log" "$log.out"
}

echo "== $(du -h "$source_document" | cut -f1) -> $(du -h "$destination_document" | cut -f1): GitHub REST description, 22.0.0 -> 23.0.2"
"$zarvane" diff --config "$config" --report status "$source_document" "$destination_document" || true
"$zarvane" diff --config "$config" --report detailed "$source_document" "$destination_document" | (awk 'NR > 1 {count[$3]++} END {for (severity in count) printf "  %s: %d changes\n", severity, count[severity]}' | sort) || true
runs=${ZARVANE_BENCH_RUNS:-5}
results=$(mktemp)
for run in $(seq "$runs"); do
  read -r z_status z_seconds z_kb < <(measure "$zarvane" diff --config "$config" --report detailed "$source_document" "$destination_document")
  read -r r_status r_seconds r_kb < <(measure "$scratch/node_modules/.bin/redocly" diff "$source_document" "$destination_document")
  echo "run $run: zarvane diff --report detailed: status $z_status, $z_seconds s, $((z_kb / 1024)) MB peak;" \
    "redocly diff: status $r_status, $r_seconds s, $((r_kb / 1024)) MB peak"
  echo "$z_seconds $z_kb $r_seconds $r_kb" >>"$results"
done
python3 - "$results" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
z, zk, r, rk = ([row[i] for row in rows] for i in range(4))
median = statistics.median
print(f"median of {len(rows)}: zarvane {median(z):.2f} s, {median(zk) / 1024:.0f} MB; redocly {median(r):.2f} s, {median(rk) / 1024:.0f} MB")
ratios = [b / max(a, 0.01) for a, b in zip(z, r)]
print(f"zarvane is {median(r) / max(median(z), 0.01):.1f}x faster (pairs: {min(ratios):.1f}x to {max(ratios):.1f}x, "
      f"median {median(ratios):.1f}x), with {median(zk) / median(rk):.2f}x the peak memory")
PY
rm -f "$results"
