#!/usr/bin/env bash
# Times whole processes on GitHub's REST description, like for like: `zarvane format` beside the
# npm package openapi-format run with --no-sort --no-bundle (both keep the author's key order and
# leave references as they are), JSON to YAML, YAML to YAML and JSON to JSON; and `zarvane i18n`,
# which reads the document into the model, beside node reading the same file with JSON.parse, the
# floor of reading it at all. The two commands of a case run in turn, REPS pairs (at least 5) in
# one call, so that a machine whose speed drifts moves both; each figure is a median.
#   [REPS=7] [ZARVANE=binary] bench/openapi_format/compare_with_openapi_format.sh [scratch directory]
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=${1:-/work/scratch}
reps=${REPS:-5}
if [ "$reps" -lt 5 ]; then reps=5; fi
source_json=$(bench/jv/github_description.sh "$scratch/octokit")
tool_dir=$scratch/openapi-format
if [ ! -x "$tool_dir/node_modules/.bin/openapi-format" ]; then
  mkdir -p "$tool_dir"
  (cd "$tool_dir" && npm install --no-audit --no-fund --silent --prefix . openapi-format >&2)
fi
openapi_format=$tool_dir/node_modules/.bin/openapi-format

# ZARVANE=path times another binary (an earlier build, to see what a change gave).
zarvane=${ZARVANE:-}
if [ -z "$zarvane" ]; then
  scripts/build.sh release >&2
  zarvane=build/release/src/cli/zarvane
fi
work=$(mktemp -d "$scratch/format-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$source_json" "$work/api.json"
# The YAML twin comes from our own writer.
"$zarvane" format "$work/api.json" --output "$work/api.yaml"

# Prints "seconds peak-KiB" of one run of the command.
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(cat "$work/time")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare NAME INPUT-FILE -- OURS... -- THEIRS...: one line of medians; the speed-up is the median
# of the ratios of the pairs, the memory figures our peak against theirs and against the input.
compare() {
  local name=$1 input=$2
  shift 3
  local ours=() theirs=()
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  : > "$work/pairs"
  for ((pair = 0; pair < reps; ++pair)); do
    echo "$(measure "${ours[@]}") $(measure "${theirs[@]}")" >> "$work/pairs"
  done
  local os ok ts tk ratio
  os=$(cut -d' ' -f1 "$work/pairs" | median)
  ok=$(cut -d' ' -f2 "$work/pairs" | median)
  ts=$(cut -d' ' -f3 "$work/pairs" | median)
  tk=$(cut -d' ' -f4 "$work/pairs" | median)
  ratio=$(awk '{ print $3 / ($1 > 0 ? $1 : 0.0001) }' "$work/pairs" | median)
  awk -v name="$name" -v os="$os" -v ok="$ok" -v ts="$ts" -v tk="$tk" -v r="$ratio" -v size="$(stat -c %s "$input")" 'BEGIN {
    printf "%-14s %10.3f %10.3f %12.1f %12.1f %9.1fx %8.2fx %8.2fx\n", name, os, ts, ok / 1024, tk / 1024, r, ok / tk, ok * 1024 / size }'
}

echo "$reps pairs a case; medians" >&2
printf '%-14s %10s %10s %12s %12s %10s %9s %9s\n' case "zarvane s" "other s" "zarvane MiB" "other MiB" "speed-up" "memory" "/input"
for conversion in "json yaml" "yaml yaml" "json json"; do
  read -r from to <<< "$conversion"
  compare "$from -> $to" "$work/api.$from" \
    -- "$zarvane" format "$work/api.$from" --output "$work/ours.$to" \
    -- node "$openapi_format" "$work/api.$from" -o "$work/theirs.$to" --no-sort --no-bundle
done
# node keeps the parsed value alive to the end, as a reader must.
compare "i18n / parse" "$work/api.json" \
  -- "$zarvane" i18n "$work/api.json" --output "$work/texts.json" \
  -- node -e 'const v = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")); if (!v) process.exit(1);' "$work/api.json"
