#!/usr/bin/env bash
# Validates GitHub's REST description (npm @octokit/openapi, 13 MB) against the built-in
# OpenAPI 3.0 document schema, side by side with ajv + ajv-draft-04 on node. Both sides
# are timed as whole processes (start-up, schema compile, read, validate) with peak RSS.
#   bench/validate_openapi.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=${ZARVANE_SCRATCH:-/work/scratch}/validator-bench
mkdir -p "$scratch"
if [ ! -d "$scratch/node_modules/ajv-draft-04" ]; then
  npm install --silent --no-audit --no-fund --prefix "$scratch" @octokit/openapi@23.0.2 ajv@8.20.0 ajv-draft-04@1.0.0
fi
document="$scratch/node_modules/@octokit/openapi/generated/api.github.com.json"
schema=src/jv_schema/resources/openapi_30_meta_schema.json
export ZARVANE_OPENAPI_DOCUMENT="$document"

scripts/bench.sh bench_validate_openapi
bench=build/bench/bench/bench_validate_openapi
measure() { /usr/bin/time -f "  process: %e s wall, %M KB peak RSS" "$@"; }

echo "== one process each: $(du -h "$document" | cut -f1) document"
echo "zarvane: read only"
measure "$bench" --benchmark_filter=readDocument --benchmark_min_time=0 2>&1 | grep -E 'process|readDocument'
echo "zarvane: read, compile, validate"
measure "$bench" --benchmark_filter=endToEnd 2>&1 | grep -E 'process|endToEnd'
echo "node: ajv + ajv-draft-04"
NODE_PATH="$scratch/node_modules" measure node bench/validate_openapi_ajv.js "$schema" "$document" 2>&1
