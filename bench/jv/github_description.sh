#!/usr/bin/env bash
# Prints the path of GitHub's REST description (npm package @octokit/openapi, about 13 MB of
# JSON), installed by scripts/published.sh when it is missing, for
#   ZARVANE_JV_BENCH_FILE=$(bench/jv/github_description.sh) build/bench/bench/bench_json_read_write_bench
set -euo pipefail
folder=$("$(dirname "$0")/../../scripts/published.sh" @octokit/openapi)
echo "$folder/node_modules/@octokit/openapi/generated/api.github.com.json"
