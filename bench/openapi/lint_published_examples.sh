#!/usr/bin/env bash
# Lints, without a configuration file, every OpenAPI 3.0 and 3.1 document of the npm package
# @readme/oas-examples (JSON and YAML), descriptions nobody here wrote, and tells which ones
# the reader refuses and why. Only a document that uses a format no standard defines, or
# names a security scheme it does not declare, may be refused: any other refusal fails the
# run. The package is installed by scripts/published.sh, never into the tree.
#   bench/openapi/lint_published_examples.sh     (ZARVANE: the binary to run)
set -euo pipefail
cd "$(dirname "$0")/../.."
examples=$(scripts/published.sh @readme/oas-examples)/node_modules/@readme/oas-examples
zarvane=$(realpath "${ZARVANE:-build/release/src/cli/zarvane}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

total=0
refused=0
unexpected=0
while IFS= read -r file; do
  total=$((total + 1))
  # The report alone is JSON; a refusal is the reader's text instead.
  status=0
  (cd "$work" && "$zarvane" lint --formatter json "$file" >"$work/out" 2>"$work/err") || status=$?
  if [ "$status" -le 1 ] && python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/out" 2>/dev/null; then
    continue
  fi
  refused=$((refused + 1))
  reasons=$(cat "$work/out" "$work/err" | grep -v -E '^Problems in |^$|^WARNING|^the configuration|^option|^README' |
    sed -E 's/ at \([0-9]+, [0-9]+\)$//' | sort -u)
  allowed='Unknown format: |Invalid security scheme name: '
  if [ -z "$reasons" ] || grep -q -v -E "$allowed" <<<"$reasons"; then
    unexpected=$((unexpected + 1))
    echo "REFUSED (unexpected) ${file#"$examples/"}: $(paste -sd ';' - <<<"$reasons")"
  else
    echo "refused ${file#"$examples/"}: $(paste -sd ';' - <<<"$reasons")"
  fi
done < <(find "$examples/3.0" "$examples/3.1" -type f \( -name '*.json' -o -name '*.yaml' -o -name '*.yml' \) | sort)

echo "$total documents linted without configuration: $((total - refused)) read, $refused refused" \
  "($unexpected for another reason than an unknown format or an undeclared security scheme)"
[ "$unexpected" -eq 0 ]
