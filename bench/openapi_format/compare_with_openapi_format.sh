#!/usr/bin/env bash
# Times `zarvane format` beside the npm package openapi-format on GitHub's REST description,
# JSON to YAML and YAML to YAML, both tools sorting with their recommended orders, and prints
# the wall-time and peak-memory ratios of one run.
#   bench/openapi_format/compare_with_openapi_format.sh [scratch directory]
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=${1:-/work/scratch}
source_json=$(bench/jv/github_description.sh "$scratch/octokit")
tool_dir=$scratch/openapi-format
if [ ! -x "$tool_dir/node_modules/.bin/openapi-format" ]; then
  mkdir -p "$tool_dir"
  (cd "$tool_dir" && npm install --no-audit --no-fund --silent --prefix . openapi-format >&2)
fi
openapi_format=$tool_dir/node_modules/.bin/openapi-format

scripts/build.sh release >&2
zarvane=build/release/src/cli/zarvane
work=$(mktemp -d "$scratch/format-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$source_json" "$work/api.json"
cat > "$work/zarvane.yaml" <<'CONFIG'
version: '1.0'
commands:
  format:
    extends: [recommended]
    openapi: {}
CONFIG
# The YAML twin comes from our own writer.
"$zarvane" format "$work/api.json" --output "$work/api.yaml"

# Prints "seconds peak-KiB" of one run of the command.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  cat "$work/time"
}

printf '%-14s %12s %12s %14s %14s %10s %10s\n' case "zarvane s" "o-f s" "zarvane MiB" "o-f MiB" "speed-up" "memory"
for input in api.json api.yaml; do
  read -r ours_s ours_kib < <(measure "$zarvane" format --config "$work/zarvane.yaml" "$work/$input" --output "$work/ours.yaml")
  read -r theirs_s theirs_kib < <(measure node "$openapi_format" "$work/$input" -o "$work/theirs.yaml")
  awk -v name="${input##*.} -> yaml" -v os="$ours_s" -v ok="$ours_kib" -v ts="$theirs_s" -v tk="$theirs_kib" 'BEGIN {
    printf "%-14s %12.2f %12.2f %14.1f %14.1f %9.1fx %9.2fx\n", name, os, ts, ok / 1024, tk / 1024, ts / (os > 0 ? os : 0.01), ok / tk }'
done
