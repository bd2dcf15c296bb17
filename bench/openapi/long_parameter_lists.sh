#!/usr/bin/env bash
# Times commands on documents whose one operation, or one path item, lists many query
# parameters, or whose one server has many variables (5,000 and 20,000 unless sizes are
# given), and prints each time with its growth from the size before: the reader checks each
# parameter against the earlier ones through an index, and the operation's path-level
# parameters are merged the same way, so four times the parameters take about four times as
# long; a server's variables, placeholders of its URL far from name order (v10 before v2), are
# sorted once and not put in place one by one, so they grow the same way. The diff compares
# the document with a copy whose last parameter, or variable, has another name. OWNERS
# chooses among operation, path and server (all three), COMMANDS among lint, diff, i18n and
# format (lint and diff). BASELINE, an earlier binary, is timed beside it in the same run;
# every figure is the median of REPS runs (3).
#   bench/openapi/long_parameter_lists.sh [SIZE ...]     (ZARVANE: the binary to time)
#   e.g. OWNERS=server COMMANDS="lint i18n format" BASELINE=path/to/zarvane \
#        bench/openapi/long_parameter_lists.sh 5000 40000
set -euo pipefail
cd "$(dirname "$0")/../.."
# lint ends with 1 for its findings, diff for a breaking change.
accepted_statuses="0 1"
source bench/paired_runs.sh
zarvane=$(release_zarvane)
baseline=${BASELINE:-}
reps=${REPS:-3}
sizes=("$@")
((${#sizes[@]})) || sizes=(5000 20000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# write_document FILE OWNER SIZE RENAMED: OWNER "operation" or "path" holds the parameters,
# "server" the variables.
write_document() {
  python3 - "$@" <<'EOF'
import json, sys
file, owner, size, renamed = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1"
names = [f"p{index}" for index in range(size)]
if renamed:
    names[-1] = "renamed"
operation = {"operationId": "get", "description": "d", "responses": {"200": {"description": "ok"}}}
item = {"get": operation}
document = {"openapi": "3.1.0", "info": {"title": "Parameters", "version": "1.0.0"}, "paths": {"/a": item}}
if owner == "server":
    url = "https://example.com/" + "/".join(f"{{{name}}}" for name in names)
    document["servers"] = [{"url": url, "variables": {name: {"default": "x"} for name in names}}]
else:
    parameters = [{"name": name, "in": "query", "schema": {"type": "string"}} for name in names]
    (operation if owner == "operation" else item)["parameters"] = parameters
with open(file, "w") as out:
    json.dump(document, out)
EOF
}

# seconds BINARY ARGS...: the median wall time of REPS runs.
seconds() {
  for ((run = 0; run < reps; ++run)); do measure "$@" | cut -d' ' -f1; done | median
}

growth() { awk -v now="$1" -v before="$2" 'BEGIN { if (before == "") print "-"; else printf "%.1fx\n", now / before }'; }

printf '%-10s %-6s %10s %11s %7s' owner command size "zarvane s" growth
[ -n "$baseline" ] && printf ' %11s %7s' "baseline s" growth
printf '\n'
for owner in ${OWNERS:-operation path server}; do
  for command in ${COMMANDS:-lint diff}; do
    previous="" previous_baseline=""
    for size in "${sizes[@]}"; do
      write_document "$work/a.json" "$owner" "$size" 0
      write_document "$work/b.json" "$owner" "$size" 1
      case $command in
        lint) arguments=(lint "$work/a.json") ;;
        diff) arguments=(diff "$work/a.json" "$work/b.json") ;;
        i18n) arguments=(i18n "$work/a.json" --output "$work/texts.json") ;;
        format) arguments=(format "$work/a.json" --output "$work/formatted.yaml") ;;
      esac
      ours=$(seconds "$zarvane" "${arguments[@]}")
      printf '%-10s %-6s %10d %11.3f %7s' "$owner" "$command" "$size" "$ours" "$(growth "$ours" "$previous")"
      previous=$ours
      if [ -n "$baseline" ]; then
        theirs=$(seconds "$baseline" "${arguments[@]}")
        printf ' %11.3f %7s' "$theirs" "$(growth "$theirs" "$previous_baseline")"
        previous_baseline=$theirs
      fi
      printf '\n'
    done
  done
done
