#!/usr/bin/env bash
# Times every report in every format of `zarvane diff` on a document whose schemas fan out:
# level k refers to level k+1 twice, so the number of reference paths from the one operation
# to the bottom level doubles with each level, while the document grows by one small schema.
# The bottom level's maxLength changes, and so does an extension of it, which the changelog
# takes too, so that every report has the changes found below the operation to go through.
# For each depth (8 to 24 by 4 unless DEPTHS is set) it prints the wall time, the peak RSS
# and the lines printed: all three should grow no faster than the depth does.
#   [ZARVANE=binary] [DEPTHS="8 16 24"] bench/diff/fan_out.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/paired_runs.sh
zarvane=$(release_zarvane)
depths=${DEPTHS:-8 12 16 20 24}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes the document of depth $1 with the bottom level's maxLength and x-note $2 to $3.
fan_out_document() {
  local depth=$1 max_length=$2 level
  {
    echo "openapi: 3.0.3"
    echo "info: {title: Fan-out, version: 1.0.0}"
    echo "paths:"
    echo "  /tree:"
    echo "    post:"
    echo "      requestBody: {content: {application/json: {schema: {\$ref: '#/components/schemas/L0'}}}}"
    echo "      responses:"
    echo "        '200': {description: ok, content: {application/json: {schema: {\$ref: '#/components/schemas/L0'}}}}"
    echo "components:"
    echo "  schemas:"
    for ((level = 0; level < depth; ++level)); do
      echo "    L$level: {type: object, properties: {a: {\$ref: '#/components/schemas/L$((level + 1))'}, b: {\$ref: '#/components/schemas/L$((level + 1))'}}}"
    done
    echo "    L$depth: {type: string, maxLength: $max_length, x-note: $max_length}"
  } >"$3"
}

printf '%-6s %-10s %-13s %8s %9s %8s\n' depth report format ms "peak MB" lines
for depth in $depths; do
  fan_out_document "$depth" 5 "$work/old.yaml"
  fan_out_document "$depth" 10 "$work/new.yaml"
  for report in status changelog detailed; do
    for format in html json markdown stylish unix visualstudio; do
      # The changed bound breaks clients, so the run ends with status 1, which is no failure here.
      status=0
      started=$EPOCHREALTIME
      /usr/bin/time -f "%M" -o "$work/time" "$zarvane" diff --report "$report" --formatter "$format" \
        "$work/old.yaml" "$work/new.yaml" >"$work/out" 2>"$work/err" || status=$?
      finished=$EPOCHREALTIME
      if [ "$status" -ne 1 ]; then
        echo "depth $depth, $report $format: exit status $status, not 1" >&2
        cat "$work/err" >&2
        exit 1
      fi
      kb=$(tail -n 1 "$work/time") # after "Command exited with non-zero status 1"
      printf '%-6s %-10s %-13s %8.1f %9d %8d\n' "$depth" "$report" "$format" \
        "$(awk -v s="$started" -v e="$finished" 'BEGIN { print (e - s) * 1000 }')" $((kb / 1024)) \
        "$(wc -l <"$work/out")"
    done
  done
done
