#!/usr/bin/env bash
# Times `zarvane diff` side by side with `redocly diff` on GitHub's REST description between
# two releases (npm @octokit/openapi 22.0.0 and 23.0.2, 13 MB each): one run of each as a
# whole process (start-up, read both, compare, print), with wall time and peak RSS, then
# their ratios. The packages go into a scratch folder, not into the tree.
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
read -r z_status z_seconds z_kb < <(measure "$zarvane" diff --config "$config" --report detailed "$source_document" "$destination_document")
echo "zarvane diff --report detailed: status $z_status, $z_seconds s, $((z_kb / 1024)) MB peak"
"$zarvane" diff --config "$config" --report status "$source_document" "$destination_document" || true
"$zarvane" diff --config "$config" --report detailed "$source_document" "$destination_document" | (awk 'NR > 1 {count[$3]++} END {for (severity in count) printf "  %s: %d changes\n", severity, count[severity]}' | sort) || true
read -r r_status r_seconds r_kb < <(measure "$scratch/node_modules/.bin/redocly" diff "$source_document" "$destination_document")
echo "redocly diff: status $r_status, $r_seconds s, $((r_kb / 1024)) MB peak"
python3 -c "import sys; z, r, zm, rm = map(float, sys.argv[1:]); \
print(f'zarvane is {r / max(z, 0.01):.1f}x faster, with {zm / rm:.2f}x the peak memory')" \
  "$z_seconds" "$r_seconds" "$z_kb" "$r_kb"
