#!/usr/bin/env bash
# Fetches GitHub's REST description (npm package @octokit/openapi, about 13 MB of JSON) into
# a scratch directory outside the repository and prints the JSON file's path, for
#   ZARVANE_JV_BENCH_FILE=$(bench/jv/github_description.sh) build/bench/bench/bench_json_read_write_bench
set -euo pipefail
scratch=${1:-/work/scratch/octokit}
mkdir -p "$scratch"
if [ ! -f "$scratch/node_modules/@octokit/openapi/package.json" ]; then
  (cd "$scratch" && npm install --no-audit --no-fund --silent --prefix . @octokit/openapi >&2)
fi
echo "$scratch/node_modules/@octokit/openapi/generated/api.github.com.json"
