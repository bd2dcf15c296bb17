#!/usr/bin/env bash
# GitHub's v22→v23 pair written the 3.0 way of describing a reference: every property that is
# nothing but a `$ref` to a schema becomes `allOf: [{$ref}]` beside a description naming the
# schema. Both pairs are written out again alike (indented JSON), the plain one unchanged, so
# that only the references differ. Prints the detailed report's entries (line and column
# aside) that only one of the two pairs lists, by kind of change and by where it is listed
# (an operation or a component): a described reference should list what a plain one does,
# but for a description of the schema it leads to, which the description beside it hides.
# With BASELINE set to an earlier binary, the same for that binary's report of the described
# pair against this one's, and the paired time of the two on it.
#   [ZARVANE=binary] [BASELINE=binary] [ZARVANE_BENCH_RUNS=5] bench/diff/described_github.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/paired_runs.sh
source bench/diff/github_pair.sh
zarvane=$(release_zarvane)
reps=${ZARVANE_BENCH_RUNS:-5}
accepted_statuses="0 1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes $1 again to $2, with its plain property references described when $3 is "described".
rewrite() {
  python3 - "$@" <<'EOF'
import json
import sys

source, target, way = sys.argv[1:4]
with open(source, encoding="utf-8") as file:
    document = json.load(file)
stack = [document]
while stack:
    node = stack.pop()
    if isinstance(node, list):
        stack.extend(node)
        continue
    if not isinstance(node, dict):
        continue
    properties = node.get("properties")
    if way == "described" and isinstance(properties, dict):
        for name, value in properties.items():
            if isinstance(value, dict) and list(value) == ["$ref"] and "/schemas/" in value["$ref"]:
                properties[name] = {"allOf": [value], "description": "Reaches " + value["$ref"].rsplit("/", 1)[1] + "."}
    stack.extend(node.values())
with open(target, "w", encoding="utf-8") as file:
    json.dump(document, file, indent=1)
EOF
}

for way in plain described; do
  rewrite "$source_document" "$work/old-$way.json" "$way"
  rewrite "$destination_document" "$work/new-$way.json" "$way"
done

# The detailed report's entries of binary $1 on the pair written $2, line and column aside,
# each with where it is listed (the pair has breaking changes: diff ends with 1).
entries() {
  { "$1" diff "$work/old-$2.json" "$work/new-$2.json" --config "$config" --report detailed || [ $? -eq 1 ]; } |
    awk 'NF > 4 && $1 ~ /^[0-9]+$/ { $1 = ""; $2 = ""; print }' | sort
}

# Counts the entries only one of two sorted lists holds: kind of change, listed where.
only_in() {
  comm "-$1" "$2" "$3" | awk '{ print $3, ($0 ~ / in components /) ? "component" : "operation" }' | sort | uniq -c
}

entries "$zarvane" plain >"$work/plain"
entries "$zarvane" described >"$work/described"
echo "$(wc -l <"$work/plain") entries with plain references, $(wc -l <"$work/described") described"
echo "only with plain references:"
only_in 13 "$work/described" "$work/plain"
echo "only with described references:"
only_in 23 "$work/described" "$work/plain"
if [ -n "${BASELINE:-}" ]; then
  entries "$BASELINE" described >"$work/baseline"
  echo "described, only the baseline's:"
  only_in 13 "$work/described" "$work/baseline"
  echo "described, only this binary's:"
  only_in 23 "$work/described" "$work/baseline"
  paired_header
  paired_compare described "$work/new-described.json" \
    -- "$zarvane" diff "$work/old-described.json" "$work/new-described.json" --config "$config" --report detailed \
    -- "$BASELINE" diff "$work/old-described.json" "$work/new-described.json" --config "$config" --report detailed
fi
