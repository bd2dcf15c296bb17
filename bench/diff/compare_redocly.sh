#!/usr/bin/env bash
# Times `zarvane diff` side by side with `redocly diff` on GitHub's REST description between
# two releases (npm @octokit/openapi 22.0.0 and 23.0.2, 13 MB each): each tool as a whole
# process (start-up, read both, compare, print), with wall time and peak RSS. The machine's
# load varies, so the runs alternate between the tools in pairs (ZARVANE_BENCH_RUNS, 5 by
# default) and the medians are compared, with the median of the pairs' ratios. The packages
# are installed by scripts/published.sh, never into the tree.
#   [ZARVANE=binary] bench/diff/compare_redocly.sh   (else builds the release binary first)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/diff/github_pair.sh
source bench/paired_runs.sh
zarvane=$(release_zarvane)
redocly=$(npm_peer redocly @redocly/cli)

echo "== $(du -h "$source_document" | cut -f1) -> $(du -h "$destination_document" | cut -f1): GitHub REST description, 22.0.0 -> 23.0.2"
"$zarvane" diff --config "$config" --report status "$source_document" "$destination_document" || true
"$zarvane" diff --config "$config" --report detailed "$source_document" "$destination_document" | (awk '/^  / {count[$3]++} END {for (severity in count) printf "  %s: %d changes\n", severity, count[severity]}' | sort) || true
reps=${ZARVANE_BENCH_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
accepted_statuses="0 1"
echo "$reps pairs; medians" >&2
paired_header
paired_compare "detailed diff" "$source_document" \
  -- "$zarvane" diff --config "$config" --report detailed "$source_document" "$destination_document" \
  -- "$redocly" diff "$source_document" "$destination_document"
