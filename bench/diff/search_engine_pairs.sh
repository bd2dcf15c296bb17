#!/usr/bin/env bash
# Times `zarvane diff --report detailed --formatter json` side by side with api-smart-diff
# (npm, run by bench/diff/api_smart_diff.js, which prints the differences it finds as JSON) on
# the search engine's five largest release pairs in ../shared/corpus/search-engine (9.0 -> 9.1
# to 9.4 -> main, 3-4 MB a document): each tool as a whole process (start-up, read both,
# compare, print). The machine is shared, so the runs alternate between the tools in pairs
# (ZARVANE_BENCH_RUNS, 3 by default) and their CPU time (user and system) is compared: for each
# pair of documents the medians, the median of the runs' ratios and each tool's peak RSS. With
# BASELINE set to an earlier binary, its median CPU time and peak RSS beside. The package is
# installed by scripts/published.sh, never into the tree; CORPUS names the corpus's folder
# where it lies elsewhere.
#   [ZARVANE=binary] [BASELINE=binary] [ZARVANE_BENCH_RUNS=3] [CORPUS=folder] bench/diff/search_engine_pairs.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/paired_runs.sh
zarvane=$(release_zarvane)
corpus=${CORPUS:-../shared/corpus/search-engine}
[ -d "$corpus" ] || { echo "no $corpus beside the repository" >&2; exit 2; }
export ASD="$(scripts/published.sh api-smart-diff)/node_modules/api-smart-diff"
reps=${ZARVANE_BENCH_RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "cpu-seconds peak-KiB" of one run of the command; diff ends with 1 on a breaking change.
cpu_run() {
  local status=0
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -gt 1 ]; then cat "$work/err" >&2; exit 1; fi
  tail -n 1 "$work/time" | awk '{ printf "%.2f %d\n", $1 + $2, $3 }'
}

printf '%-12s %8s %8s %8s %11s %11s' pair "zarvane" "peer" "speed-up" "zarvane MiB" "peer MiB"
[ -n "${BASELINE:-}" ] && printf ' %9s %12s' "baseline" "baseline MiB"
printf '\n'
for pair in "9.0 9.1" "9.1 9.2" "9.2 9.3" "9.3 9.4" "9.4 main"; do
  set -- $pair
  before=$corpus/$1.json after=$corpus/$2.json
  : > "$work/runs"
  for ((run = 0; run < reps; ++run)); do
    line="$(cpu_run "$zarvane" diff --report detailed --formatter json "$before" "$after")"
    line+=" $(cpu_run node bench/diff/api_smart_diff.js "$before" "$after")"
    [ -n "${BASELINE:-}" ] && line+=" $(cpu_run "$BASELINE" diff --report detailed --formatter json "$before" "$after")"
    echo "$line" >> "$work/runs"
  done
  column() { cut -d' ' -f"$1" "$work/runs" | median; }
  ratio=$(awk '{ print $3 / ($1 > 0 ? $1 : 0.01) }' "$work/runs" | median)
  printf '%-12s %7.2fs %7.2fs %7.1fx %11.1f %11.1f' "$1->$2" "$(column 1)" "$(column 3)" "$ratio" \
    "$(awk -v k="$(column 2)" 'BEGIN { print k / 1024 }')" "$(awk -v k="$(column 4)" 'BEGIN { print k / 1024 }')"
  [ -n "${BASELINE:-}" ] && printf ' %8.2fs %12.1f' "$(column 5)" "$(awk -v k="$(column 6)" 'BEGIN { print k / 1024 }')"
  printf '\n'
done
