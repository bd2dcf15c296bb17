#!/usr/bin/env bash
# Times `zarvane generate client fetch` on GitHub's REST description beside @hey-api/openapi-ts
# with its fetch client (npm), the TypeScript generator that writes the same kind of artefact: a
# fetch-based client with one function per operation and the request and response types.
# (openapi-typescript writes types only, so it would be compared with part of the work.)
# The two run in turn, REPS pairs (at least 3: the peer takes half a minute a run) in one call;
# each figure is a median, the speed-up the median of the pairs' ratios.
#   [REPS=5] [ZARVANE=binary] bench/generate/compare_fetch_client.sh [scratch directory]
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=${1:-/work/scratch}
reps=${REPS:-3}
if [ "$reps" -lt 3 ]; then reps=3; fi
source_json=$(bench/jv/github_description.sh "$scratch/octokit")
tool_dir=$scratch/peers/fetch-bench
if [ ! -x "$tool_dir/node_modules/.bin/openapi-ts" ]; then
  mkdir -p "$tool_dir"
  # The generator loads the compiler API of a TypeScript 5 (7 has none it can use).
  (cd "$tool_dir" && npm install --no-audit --no-fund --silent --prefix . \
    @hey-api/openapi-ts@0.99.0 typescript@5.9.3 >&2)
fi
openapi_ts=$tool_dir/node_modules/.bin/openapi-ts

zarvane=${ZARVANE:-}
if [ -z "$zarvane" ]; then
  scripts/build.sh release >&2
  zarvane=build/release/src/cli/zarvane
fi
work=$(mktemp -d "$scratch/fetch-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
source bench/paired_runs.sh

echo "$reps pairs; medians" >&2
paired_header
# Each run writes into a fresh folder: both tools refuse or merge into an existing one otherwise.
paired_compare "fetch client" "$source_json" \
  -- sh -c 'rm -rf "$1" && exec "$2" generate client fetch -c "$3" -o "$1" "$4"' _ \
     "$work/ours" "$zarvane" bench/github_config.yaml "$source_json" \
  -- sh -c 'rm -rf "$1" && exec "$2" -i "$3" -o "$1" -c @hey-api/client-fetch --no-log-file --silent' _ \
     "$work/theirs" "$openapi_ts" "$source_json"
