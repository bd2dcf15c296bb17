#!/usr/bin/env bash
# Times whole processes on GitHub's REST description, like for like: `zarvane format` beside the
# npm package openapi-format run with --no-sort --no-bundle (both keep the author's key order and
# leave references as they are), JSON to YAML, YAML to YAML and JSON to JSON; and `zarvane i18n`,
# which reads the document into the model, beside node reading the same file with JSON.parse, the
# floor of reading it at all. The two commands of a case run in turn, REPS pairs (at least 5) in
# one call, so that a machine whose speed drifts moves both; each figure is a median.
#   [REPS=7] [ZARVANE=binary] bench/openapi_format/compare_with_openapi_format.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
reps=${REPS:-5}
if [ "$reps" -lt 5 ]; then reps=5; fi
source_json=$(bench/jv/github_description.sh)
source bench/paired_runs.sh
openapi_format=$(npm_peer openapi-format openapi-format)
zarvane=$(release_zarvane)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_json" "$work/api.json"
# The YAML twin comes from our own writer.
"$zarvane" format "$work/api.json" --output "$work/api.yaml"

echo "$reps pairs a case; medians" >&2
paired_header
for conversion in "json yaml" "yaml yaml" "json json"; do
  read -r from to <<< "$conversion"
  paired_compare "$from -> $to" "$work/api.$from" \
    -- "$zarvane" format "$work/api.$from" --output "$work/ours.$to" \
    -- node "$openapi_format" "$work/api.$from" -o "$work/theirs.$to" --no-sort --no-bundle
done
# node keeps the parsed value alive to the end, as a reader must.
paired_compare "i18n / parse" "$work/api.json" \
  -- "$zarvane" i18n "$work/api.json" --output "$work/texts.json" \
  -- node -e 'const v = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")); if (!v) process.exit(1);' "$work/api.json"
