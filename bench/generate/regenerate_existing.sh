#!/usr/bin/env bash
# Times `generate` of GitHub's REST description into an empty folder and into a folder that
# holds the previous version's output (the description less its first path, an older
# version), the way users regenerate a server or a site after each change: the Spring server
# and the documentation site, REPS pairs in turn. The ratio is the median of the pairs'
# ratios (into the existing folder over into the empty one). BASELINE=binary times an earlier
# build the same way in the same run. Filling the folder before each run is not timed.
#   [REPS=5] [ZARVANE=binary] [BASELINE=binary] bench/generate/regenerate_existing.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
reps=${REPS:-5}
source_json=$(bench/jv/github_description.sh)
source bench/paired_runs.sh
accepted_statuses="0 1"
zarvane=$(release_zarvane)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$source_json" "$work/previous.json" <<'PY'
import json, sys
api = json.load(open(sys.argv[1], encoding="utf-8"))
del api["paths"][next(iter(api["paths"]))]
api["info"]["version"] = "0.0.1"
json.dump(api, open(sys.argv[2], "w", encoding="utf-8"), indent=2)
PY

# regenerate NAME BINARY GROUP TARGET: one line of medians.
regenerate() {
  local name=$1 binary=$2 group=$3 target=$4 out=$work/out
  rm -rf "$work/previous-output"
  "$binary" generate "$group" "$target" -c bench/github_config.yaml -o "$work/previous-output" "$work/previous.json" \
    > /dev/null 2>&1 || true
  : > "$work/pairs"
  for ((pair = 0; pair < reps; ++pair)); do
    rm -rf "$out"
    local empty existing
    empty=$(measure "$binary" generate "$group" "$target" -c bench/github_config.yaml -o "$out" "$source_json")
    rm -rf "$out"
    cp -a "$work/previous-output" "$out"
    existing=$(measure "$binary" generate "$group" "$target" -c bench/github_config.yaml -o "$out" "$source_json")
    echo "$empty $existing" >> "$work/pairs"
  done
  awk -v name="$name" -v e="$(cut -d' ' -f1 "$work/pairs" | median)" -v x="$(cut -d' ' -f3 "$work/pairs" | median)" \
      -v r="$(awk '{ print $3 / ($1 > 0 ? $1 : 0.0001) }' "$work/pairs" | median)" \
      'BEGIN { printf "%-22s %9.3f %12.3f %8.2fx\n", name, e, x, r }'
}

echo "$reps pairs; medians" >&2
printf '%-22s %9s %12s %9s\n' case "empty s" "existing s" ratio
binaries=("$zarvane")
if [ -n "${BASELINE:-}" ]; then binaries=("$BASELINE" "$zarvane"); fi
for binary in "${binaries[@]}"; do
  label=$([ "$binary" = "${BASELINE:-}" ] && echo baseline || echo zarvane)
  regenerate "spring ($label)" "$binary" server spring
  regenerate "doc html ($label)" "$binary" doc html
done
