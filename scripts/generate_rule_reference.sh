#!/usr/bin/env bash
# Rewrites docs/rules.md from the linter's registries (the rule_reference test compares them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release >/dev/null
build/release/src/cli/zarvane_rule_reference >docs/rules.md.tmp
mv docs/rules.md.tmp docs/rules.md
