#!/usr/bin/env bash
# Counts the operations that `zarvane diff` names on GitHub's REST description between two
# releases (npm @octokit/openapi 22.0.0 and 23.0.2): those the changelog report lists as
# added, removed or modified, against those the detailed report holds (an entry of a path
# item's operations added, removed or modified under a paths entry), and prints what the
# changelog misses. It fails when the changelog misses any.
#   [ZARVANE=binary] bench/diff/changelog_coverage.sh   (else builds the release binary first)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/diff/github_pair.sh
source bench/paired_runs.sh
zarvane=$(release_zarvane)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for report in changelog detailed; do
  # A breaking change ends the run with status 1, which is no failure here.
  status=0
  "$zarvane" diff --config "$config" --report $report --formatter json "$source_document" "$destination_document" \
    >"$work/$report.json" || status=$?
  [ $status -le 1 ] || { echo "diff --report $report failed with status $status" >&2; exit 1; }
done
python3 - "$work/changelog.json" "$work/detailed.json" <<'PYTHON'
import json
import sys

changelog = json.load(open(sys.argv[1]))
detailed = json.load(open(sys.argv[2]))
kinds = {"key_added": "added", "key_removed": "removed", "key_modified": "modified"}

listed = {(kind, operation["method"], operation["url"])
          for kind in ("added", "removed", "modified") for operation in changelog[kind]}
held = set()
path = None
for change in detailed:
    # A member of the document itself, webhooks or components: the walk has left the paths.
    if change["target"] == "openapi" or change["config_key"] in ("webhooks", "components"):
        path = None
    elif change["config_key"] == "paths" and change["type"] in kinds:
        path = change["key"]
    elif change["config_key"] == "operations" and change["type"] in kinds and path is not None:
        held.add((kinds[change["type"]], change["key"], path))

print("                detailed  changelog  missed")
for kind in ("added", "removed", "modified"):
    ours = {entry for entry in held if entry[0] == kind}
    theirs = {entry for entry in listed if entry[0] == kind}
    print(f"{kind:>14} {len(ours):9d} {len(theirs):10d} {len(ours - theirs):7d}")
missed = sorted(held - listed)
print(f"{'operations':>14} {len(held):9d} {len(listed):10d} {len(missed):7d}")
for entry in missed[:20]:
    print("  missed:", *entry)
sys.exit(1 if missed else 0)
PYTHON
