#!/usr/bin/env bash
# Times `zarvane generate client fetch` on GitHub's REST description beside @hey-api/openapi-ts
# with its fetch client (npm), the TypeScript generator that writes the same kind of artefact: a
# fetch-based client with one function per operation and the request and response types.
# (openapi-typescript writes types only, so it would be compared with part of the work.)
# The two run in turn, REPS pairs (at least 3: the peer takes half a minute a run) in one call;
# each figure is a median, the speed-up the median of the pairs' ratios.
#   [REPS=5] [ZARVANE=binary] bench/generate/compare_fetch_client.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
reps=${REPS:-3}
if [ "$reps" -lt 3 ]; then reps=3; fi
source_json=$(bench/jv/github_description.sh)
source bench/paired_runs.sh
# The generator loads the compiler API of a TypeScript 5 (7 has none it can use).
openapi_ts=$(npm_peer openapi-ts @hey-api/openapi-ts typescript)
zarvane=$(release_zarvane)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "$reps pairs; medians" >&2
paired_header
# Each run writes into a fresh folder: both tools refuse or merge into an existing one otherwise.
paired_compare "fetch client" "$source_json" \
  -- sh -c 'rm -rf "$1" && exec "$2" generate client fetch -c "$3" -o "$1" "$4"' _ \
     "$work/ours" "$zarvane" bench/github_config.yaml "$source_json" \
  -- sh -c 'rm -rf "$1" && exec "$2" -i "$3" -o "$1" -c @hey-api/client-fetch --no-log-file --silent' _ \
     "$work/theirs" "$openapi_ts" "$source_json"
