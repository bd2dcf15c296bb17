#!/usr/bin/env bash
# Counts the entries `zarvane diff` reports for two pairs: GitHub's REST description between
# two releases (npm @octokit/openapi 22.0.0 and 23.0.2, 13 MB each) and a small description
# whose response is a oneOf of 30 events, made again with one more event in front. For each,
# the changelog's lines (operations with their details, then the changes outside them), the
# detailed report's changes and how many of them have no position, with the verdict. Where
# nothing but the inserted event changed, the detailed report should hold only that event's
# changes.
# With BASELINE set to an earlier binary, prints its counts beside and times the two on
# GitHub's pair in paired runs (ZARVANE_BENCH_RUNS pairs, 5 by default), so that a change's
# cost shows against the same machine's load.
#   [ZARVANE=binary] [BASELINE=binary] bench/diff/entry_counts.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/diff/github_pair.sh
source bench/paired_runs.sh
zarvane=$(release_zarvane)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PYTHON'
import sys

def document(events):
    alternatives = "".join(
        f"                  - {{type: object, required: [type], properties: {{type: {{const: {event}}}, "
        f"payload: {{type: string, maxLength: 100}}}}}}\n" for event in events)
    return ("openapi: 3.1.0\ninfo: {title: Events, version: 1.0.0}\npaths:\n  /events:\n    get:\n"
            "      responses:\n        '200':\n          description: ok\n          content:\n"
            "            application/json:\n              schema:\n                oneOf:\n" + alternatives)

events = [f"event{number:02d}" for number in range(30)]
open(f"{sys.argv[1]}/union_a.yaml", "w").write(document(events))
open(f"{sys.argv[1]}/union_b.yaml", "w").write(document(["inserted"] + events))
PYTHON

# Prints "verdict changelog-lines detailed-changes unplaced-changes" for the binary on a pair.
counts() {
  local binary=$1 source=$2 destination=$3 options=() status=0
  [[ $source == "$work"/* ]] || options=(--config "$config")
  "$binary" diff "${options[@]}" --report status "$source" "$destination" >"$work/status" || status=$?
  [ $status -le 1 ] || { echo "diff failed with status $status" >&2; exit 1; }
  local changelog detailed
  changelog=$("$binary" diff "${options[@]}" "$source" "$destination" | grep -c '^  ' || true)
  detailed=$("$binary" diff "${options[@]}" --report detailed --formatter json "$source" "$destination" |
    python3 -c 'import json, sys; changes = json.load(sys.stdin)
print(len(changes), sum("line" not in change for change in changes))' || true)
  echo "$(tr ' ' '-' <"$work/status") $changelog $detailed"
}

printf '%-10s %-10s %-22s %16s %17s %9s\n' pair binary verdict "changelog lines" "detailed changes" unplaced
for pair in github union; do
  if [ $pair = github ]; then
    source=$source_document destination=$destination_document
  else
    source=$work/union_a.yaml destination=$work/union_b.yaml
  fi
  for binary in ${BASELINE:+baseline} current; do
    path=$zarvane
    [ $binary = current ] || path=$BASELINE
    read -r verdict changelog detailed unplaced < <(counts "$path" "$source" "$destination")
    printf '%-10s %-10s %-22s %16d %17d %9d\n' $pair $binary "$verdict" "$changelog" "$detailed" "$unplaced"
  done
done

[ -n "${BASELINE:-}" ] || exit 0
reps=${ZARVANE_BENCH_RUNS:-5}
accepted_statuses="0 1"
echo "$reps pairs; medians (other: the baseline)" >&2
paired_header
for report in status changelog detailed; do
  paired_compare "$report" "$source_document" \
    -- "$zarvane" diff --config "$config" --report $report "$source_document" "$destination_document" \
    -- "$BASELINE" diff --config "$config" --report $report "$source_document" "$destination_document"
done
