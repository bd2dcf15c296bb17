#!/usr/bin/env bash
# Lints GitHub's REST description (about 13 MB of JSON, fetched by bench/jv/github_description.sh)
# with the rule set "all" and checks every machine-readable report of it with independent
# parsers (xmllint, Python's XML, HTML and JSON readers, node-tap's TAP parser), as the
# end-to-end test does with its small fixture.
#   bench/openapi_lint/check_reports_github.sh [ZARVANE_BINARY]
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${1:-build/release/src/cli/zarvane}
document=$(bench/jv/github_description.sh)
/usr/bin/python3 tests/e2e/check_lint_reports.py "$binary" "$document"
