#!/usr/bin/env bash
# Validates GitHub's REST description (npm @octokit/openapi, 13 MB) against the built-in
# OpenAPI 3.0 document schema, and its conversion to 3.1 against the 3.1 schema, side by
# side with ajv on node (ajv-draft-04 for 3.0, ajv's 2020-12 build for 3.1). Both sides
# are timed as whole processes (start-up, schema compile, read, validate) with peak RSS.
#   bench/validate_openapi.sh
set -euo pipefail
cd "$(dirname "$0")/.."
modules=$(scripts/published.sh @octokit/openapi ajv ajv-draft-04)/node_modules
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVANE_OPENAPI30_DOCUMENT="$modules/@octokit/openapi/generated/api.github.com.json"
export ZARVANE_OPENAPI31_DOCUMENT="$work/api.github.com.3.1.json"
node bench/openapi_30_to_31.js "$ZARVANE_OPENAPI30_DOCUMENT" "$ZARVANE_OPENAPI31_DOCUMENT"

scripts/bench.sh bench_validate_openapi
bench=build/bench/bench/bench_validate_openapi
measure() { /usr/bin/time -f "  process: %e s wall, %M KB peak RSS" "$@" 2>&1; }

echo "== one process each: $(du -h "$ZARVANE_OPENAPI30_DOCUMENT" | cut -f1) document"
echo "zarvane, read only"
measure "$bench" --benchmark_filter='readDocument/openapi30' --benchmark_min_time=0 | grep -E 'process|openapi30'
for version in 30 31; do
  echo "zarvane, OpenAPI $version: read, compile, validate"
  measure "$bench" --benchmark_filter="endToEnd/openapi$version" | grep -E 'process|endToEnd'
  echo "node, OpenAPI $version: ajv"
  document_variable=ZARVANE_OPENAPI${version}_DOCUMENT
  NODE_PATH="$modules" measure node bench/validate_openapi_ajv.js \
    "src/jv_schema/resources/openapi_${version}_meta_schema.json" "${!document_variable}"
done
