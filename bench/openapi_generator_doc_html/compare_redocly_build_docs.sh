#!/usr/bin/env bash
# Times `zarvane generate doc html` on GitHub's REST description beside `redocly build-docs`
# (npm @redocly/cli), each as a whole process writing its site (ours the Astro project, theirs
# the one HTML file), in paired alternating runs with medians; then ours on the first quarter,
# half and all of the description's paths, to show the time per operation stays flat.
#   [REPS=3] [ZARVANE=binary] bench/openapi_generator_doc_html/compare_redocly_build_docs.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
reps=${REPS:-3}
if [ "$reps" -lt 3 ]; then reps=3; fi
source_json=$(bench/jv/github_description.sh)
source bench/paired_runs.sh
redocly=$(npm_peer redocly @redocly/cli)
zarvane=$(release_zarvane)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "$reps pairs; medians" >&2
paired_header
# Each run writes into a folder of its own (named by its shell's process id), so that removing
# the run before's 4,400 files is not timed as ours; Redocly replaces its one file.
paired_compare "doc site" "$source_json" \
  -- sh -c 'exec "$2" generate doc html -c "$3" -o "$1/$$" "$4"' _ \
     "$work/ours" "$zarvane" bench/github_config.yaml "$source_json" \
  -- "$redocly" build-docs "$source_json" -o "$work/theirs.html"

# Growth: the description cut to its first paths (components kept, so every reference holds).
echo
printf '%-10s %10s %10s %14s\n' paths operations seconds "ms/operation"
for share in 4 2 1; do
  part=$work/part-$share.json
  python3 - "$source_json" "$part" "$share" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
paths = list(document["paths"].items())
document["paths"] = dict(paths[:len(paths) // int(sys.argv[3])])
json.dump(document, open(sys.argv[2], "w"))
PY
  operations=$(python3 -c 'import json, sys
methods = {"get", "put", "post", "delete", "options", "head", "patch", "trace"}
print(sum(len(methods & set(item)) for item in json.load(open(sys.argv[1]))["paths"].values()))' "$part")
  : > "$work/growth"
  for ((run = 0; run < reps; ++run)); do
    rm -rf "$work/ours"
    measure "$zarvane" generate doc html -c bench/github_config.yaml -o "$work/ours" "$part" | cut -d' ' -f1 >> "$work/growth"
  done
  seconds=$(median < "$work/growth")
  awk -v share="$share" -v ops="$operations" -v s="$seconds" \
    'BEGIN { printf "%-10s %10d %10.3f %14.3f\n", "1/" share, ops, s, s * 1000 / ops }'
done
