#!/usr/bin/env bash
# Times `generate` of GitHub's REST description into an empty folder and into a folder that
# holds the previous version's output (the description less its first path, an older
# version), the way users regenerate a server or a site after each change: the Spring server
# and the documentation site, REPS pairs in turn. The ratio is the median of the pairs'
# ratios (into the existing folder over into the empty one). BASELINE=binary times an earlier
# build the same way in the same run. Filling the folder before each run is not timed.
# Then the documentation site of bench/generate/many_operations.py's document at each size of
# SIZES operations, version 2 generated into an empty folder, into its own output again, into
# version 1's site, and into version 1's site with a file the user added beside every tenth
# file: wall and CPU seconds (user + system; the machine is shared, so CPU tells more), and
# the syncs that wait for the disk (fsync, fdatasync, syncfs; counted by strace in one more run
# of each, not timed). PARTS=github or PARTS=sizes runs one part alone.
#   [REPS=5] [SIZES="1000 2000 4000 8000 16000"] [PARTS=github,sizes] [ZARVANE=binary] [BASELINE=binary]
#   bench/generate/regenerate_existing.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
reps=${REPS:-5}
source bench/paired_runs.sh
accepted_statuses="0 1"
zarvane=$(release_zarvane)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
parts=${PARTS:-github,sizes}
if [[ $parts == *github* ]]; then
  source_json=$(bench/jv/github_description.sh)
  python3 - "$source_json" "$work/previous.json" <<'PY'
import json, sys
api = json.load(open(sys.argv[1], encoding="utf-8"))
del api["paths"][next(iter(api["paths"]))]
api["info"]["version"] = "0.0.1"
json.dump(api, open(sys.argv[2], "w", encoding="utf-8"), indent=2)
PY
fi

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

# timed WHERE BINARY ARGUMENTS...: one run's "wall-seconds cpu-seconds" into $work/times.
timed() {
  local where=$1
  shift
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" > /dev/null 2> "$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/time" >> "$work/times.$where"
}

# syncs BINARY ARGUMENTS...: how many calls of one run wait for the disk.
syncs() {
  strace -f -qq -c -e trace=fsync,fdatasync,syncfs -o "$work/strace" "$@" > /dev/null 2>&1
  awk '$NF ~ /^(fsync|fdatasync|syncfs)$/ { calls += $4 } END { print calls + 0 }' "$work/strace"
}

# site_sizes BINARY LABEL: a line per size of SIZES.
site_sizes() {
  local binary=$1 label=$2 size where out=$work/site
  for size in ${SIZES:-1000 2000 4000 8000 16000}; do
    python3 bench/generate/many_operations.py "$size" 1 "$work/v1.json"
    python3 bench/generate/many_operations.py "$size" 2 "$work/v2.json"
    rm -rf "$work/v1-site" "$work/user-site" "$work"/times.*
    "$binary" generate doc html -o "$work/v1-site" "$work/v1.json" > /dev/null 2>&1
    cp -a "$work/v1-site" "$work/user-site"
    find "$work/user-site" -type f | awk 'NR % 10 == 0' | while read -r file; do echo "a note" > "$file.note"; done
    # fill WHERE: makes the folder the run of WHERE goes into.
    fill() {
      rm -rf "$out"
      case $1 in
        itself) "$binary" generate doc html -o "$out" "$work/v2.json" > /dev/null 2>&1 ;;
        other) cp -a "$work/v1-site" "$out" ;;
        user) cp -a "$work/user-site" "$out" ;;
      esac
    }
    for ((pair = 0; pair < reps; ++pair)); do
      for where in empty itself other user; do
        fill "$where"
        timed "$where" "$binary" generate doc html -o "$out" "$work/v2.json"
      done
    done
    local line
    line=$(printf '%-6s %-9s' "$size" "$label")
    for where in empty itself other user; do
      fill "$where"
      line+=$(printf ' %7.2f %6.2f %5s' "$(cut -d' ' -f1 "$work/times.$where" | median)" \
        "$(cut -d' ' -f2 "$work/times.$where" | median)" \
        "$(syncs "$binary" generate doc html -o "$out" "$work/v2.json")")
    done
    echo "$line"
  done
}

echo "$reps pairs; medians" >&2
binaries=("$zarvane")
if [ -n "${BASELINE:-}" ]; then binaries=("$BASELINE" "$zarvane"); fi
label() { [ "$1" = "${BASELINE:-}" ] && echo baseline || echo zarvane; }
if [[ $parts == *github* ]]; then
  printf '%-22s %9s %12s %9s\n' case "empty s" "existing s" ratio
  for binary in "${binaries[@]}"; do
    regenerate "spring ($(label "$binary"))" "$binary" server spring
    regenerate "doc html ($(label "$binary"))" "$binary" doc html
  done
fi
if [[ $parts == *sizes* ]]; then
  echo
  echo "documentation site, version 2 of many_operations.py's document: wall s, CPU s, syncs"
  printf '%-6s %-9s %-20s %-20s %-20s %-20s\n' ops binary "  into empty" "  into itself" "  into version 1" \
    "  into v1 + user's"
  for binary in "${binaries[@]}"; do site_sizes "$binary" "$(label "$binary")"; done
fi
