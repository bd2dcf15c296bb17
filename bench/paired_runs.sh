# Paired whole-process timing for the bench/ comparison scripts, and the set-up they share
# (sourced, not run, from the tree's root). For the timing the caller sets `work` (a scratch
# folder) and `reps` (pairs a case). The two commands of a case run in turn, so that a machine
# whose speed drifts moves both; every figure printed is a median.

# Prints the path of an npm peer's command BINARY, installing the PACKAGES by
# scripts/published.sh first when they are missing (peers never go into the tree).
npm_peer() {
  local binary=$1 folder
  shift
  folder=$(scripts/published.sh "$@") || return
  echo "$folder/node_modules/.bin/$binary"
}

# Sets redocly and spectral to the commands of the two other linters the lint benchmarks
# compare with, installed when missing.
lint_peers() {
  redocly=$(npm_peer redocly @redocly/cli)
  spectral=$(npm_peer spectral @stoplight/spectral-cli)
}

# Prints the binary to time: ZARVANE when set (an earlier build, to see what a change gave),
# else the release build, built first.
release_zarvane() {
  if [ -n "${ZARVANE:-}" ]; then
    echo "$ZARVANE"
    return
  fi
  scripts/build.sh release >&2
  echo build/release/src/cli/zarvane
}

# Exit statuses that count as a run; a caller may widen them (diff ends with 1 when it finds
# a breaking change, and so does its peer).
accepted_statuses=${accepted_statuses:-0}

# Prints "seconds peak-KiB" of one run of the command.
measure() {
  local start=$EPOCHREALTIME status=0
  /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  if [[ " $accepted_statuses " != *" $status "* ]]; then cat "$work/err" >&2; exit 1; fi
  local end=$EPOCHREALTIME
  # time puts a line of the command's status before the figure when it is not 0.
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(tail -n 1 "$work/time")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

paired_header() {
  printf '%-14s %10s %10s %12s %12s %10s %9s %9s\n' case "zarvane s" "other s" "zarvane MiB" "other MiB" "speed-up" "memory" "/input"
}

# paired_compare NAME INPUT-FILE -- OURS... -- THEIRS...: one line of medians; the speed-up is the
# median of the pairs' ratios, the memory figures our peak against theirs and against the input.
paired_compare() {
  local name=$1 input=$2
  shift 3
  local ours=() theirs=()
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  : > "$work/pairs"
  for ((pair = 0; pair < reps; ++pair)); do
    echo "$(measure "${ours[@]}") $(measure "${theirs[@]}")" >> "$work/pairs"
  done
  local os ok ts tk ratio
  os=$(cut -d' ' -f1 "$work/pairs" | median)
  ok=$(cut -d' ' -f2 "$work/pairs" | median)
  ts=$(cut -d' ' -f3 "$work/pairs" | median)
  tk=$(cut -d' ' -f4 "$work/pairs" | median)
  ratio=$(awk '{ print $3 / ($1 > 0 ? $1 : 0.0001) }' "$work/pairs" | median)
  awk -v name="$name" -v os="$os" -v ok="$ok" -v ts="$ts" -v tk="$tk" -v r="$ratio" -v size="$(stat -c %s "$input")" 'BEGIN {
    printf "%-14s %10.3f %10.3f %12.1f %12.1f %9.1fx %8.2fx %8.2fx\n", name, os, ts, ok / 1024, tk / 1024, r, ok / tk, ok * 1024 / size }'
}
