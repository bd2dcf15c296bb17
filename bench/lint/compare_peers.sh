#!/usr/bin/env bash
# Times `zarvane lint` (its default rules) beside `redocly lint` (its recommended rules) and
# `spectral lint` (the spectral:oas ruleset) on GitHub's REST description, JSON and YAML,
# and prints the wall-time and peak-memory ratios of one run of each, then zarvane's time on
# the bundled example. The other linters are installed by scripts/published.sh, never into
# the tree.
#   bench/lint/compare_peers.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source_json=$(bench/jv/github_description.sh)
# A linter that finds errors ends with status 1, which is no failure here.
accepted_statuses="0 1"
source bench/paired_runs.sh
lint_peers
zarvane=$(release_zarvane)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_json" "$work/api.json"
# The YAML twin comes from our own writer.
"$zarvane" format "$work/api.json" --output "$work/api.yaml"
# GitHub's schemas use formats that are not built in; its configuration has no lint section,
# so the default rules apply.
echo 'extends: ["spectral:oas"]' > "$work/spectral.yaml"

printf '%-10s %-9s %10s %10s %12s %12s\n' input peer "zarvane s" "peer s" "speed-up" "memory"
for input in api.json api.yaml; do
  read -r ours_s ours_kib < <(measure "$zarvane" lint --config bench/github_config.yaml "$work/$input")
  printf '%-10s %-9s %10.2f %10s %12s %10.1f MiB\n' "$input" zarvane "$ours_s" - - "$(awk -v k="$ours_kib" 'BEGIN { print k / 1024 }')"
  read -r redocly_s redocly_kib < <(measure "$redocly" lint --extends=recommended "$work/$input")
  read -r spectral_s spectral_kib < <(measure "$spectral" lint --ruleset "$work/spectral.yaml" "$work/$input")
  for peer in redocly spectral; do
    seconds=${peer}_s kib=${peer}_kib
    awk -v input="$input" -v peer="$peer" -v os="$ours_s" -v ok="$ours_kib" -v ps="${!seconds}" -v pk="${!kib}" 'BEGIN {
      printf "%-10s %-9s %10.2f %10.2f %11.1fx %11.2fx\n", input, peer, os, ps, ps / (os > 0 ? os : 0.01), ok / pk }'
  done
done
# A small document's time is mostly the start of the process: one run first loads the
# binary into the page cache.
"$zarvane" lint examples/petstore.yaml >/dev/null
read -r small_s small_kib < <(measure "$zarvane" lint examples/petstore.yaml)
awk -v s="$small_s" -v k="$small_kib" 'BEGIN { printf "examples/petstore.yaml: zarvane %.0f ms, %.1f MiB\n", s * 1000, k / 1024 }'
