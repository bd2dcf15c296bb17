#!/usr/bin/env bash
# Times `zarvane diff` on schemas that reach each other, each shape written several ways,
# beside a baseline binary in the same run. Each schema holds a name of at most 10 characters
# and reaches other schemas through properties written as
# - ref:       a plain `$ref`;
# - allof:     `allOf: [{$ref}]` beside a description (the 3.0 way to describe a reference);
# - allof-flag: `allOf: [{$ref}]` beside `readOnly: true`;
# - anyof:     `anyOf: [{$ref}, {type: 'null'}]` beside a description;
# - oneof:     `oneOf: [{$ref}, {type: 'null'}]` beside a description.
# The schemas reached are
# - bare:      nothing but their properties;
# - described: with a description of their own, which the changed copy rewrites in the
#              last schema (a note the described references hide, so their merge is its own);
# - composed:  described, and each composing a shared `Base` schema through allOf.
# The shapes, of n schemas:
# - web:   each schema holds a property for every other one;
# - ring:  each holds itself and the next one, the last the first;
# - rings: the ring, with one operation for each schema;
# - chain: each holds itself and the next one, the last none.
# One operation (but in rings) takes and answers the first schema. Each document is compared
# with a copy whose last schema's name is at most 5 characters long (a change reached from
# everywhere). For each it prints the exit status, the CPU time (user and system) and the peak
# RSS of the new binary and of the baseline; a run past CAP seconds (60 unless set) prints as
# "over CAP s". The time of every shape, way and target should grow as the plain web's does.
#   BASELINE=binary [ZARVANE=binary] [SIZES="16 32 64 128"] [CAP=60]
#   [SHAPES="web ring rings chain"] [WAYS="ref allof allof-flag anyof oneof"]
#   [TARGETS="bare described composed"] bench/diff/reference_webs.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/paired_runs.sh
zarvane=$(release_zarvane)
baseline=${BASELINE:?set BASELINE to the binary to compare with}
sizes=${SIZES:-16 32 64 128}
shapes=${SHAPES:-web ring rings chain}
ways=${WAYS:-ref allof allof-flag anyof oneof}
targets=${TARGETS:-bare described composed}
cap=${CAP:-60}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sets reached to a property reaching schema $2 written the way $1 (no subshell: a web of
# 128 schemas writes 16,256 of them).
reaching() {
  local target="\$ref: '#/components/schemas/S$2'"
  case $1 in
    ref) reached="{$target}" ;;
    allof) reached="{allOf: [{$target}], description: Reaches S$2.}" ;;
    allof-flag) reached="{allOf: [{$target}], readOnly: true}" ;;
    anyof) reached="{anyOf: [{$target}, {type: 'null'}], description: Reaches S$2.}" ;;
    oneof) reached="{oneOf: [{$target}, {type: 'null'}], description: Reaches S$2.}" ;;
  esac
}

# The operation answering schema $1.
operation() {
  echo "    post:"
  echo "      requestBody: {content: {application/json: {schema: {\$ref: '#/components/schemas/S$1'}}}}"
  echo "      responses:"
  echo "        '200': {description: ok, content: {application/json: {schema: {\$ref: '#/components/schemas/S$1'}}}}"
}

# Writes the document of shape $1, way $2, target $3 and $4 schemas, the last one's maxLength
# $5 (below 10 for the changed copy), to $6.
web_document() {
  local shape=$1 way=$2 target=$3 count=$4 max_length=$5 at other properties reached own
  {
    echo "openapi: 3.0.3"
    echo "info: {title: Webs, version: 1.0.0}"
    echo "paths:"
    if [ "$shape" = rings ]; then
      for ((at = 0; at < count; ++at)); do
        echo "  /web$at:"
        operation "$at"
      done
    else
      echo "  /web:"
      operation 0
    fi
    echo "components:"
    echo "  schemas:"
    [ "$target" = composed ] && echo "    Base: {type: object, properties: {id: {type: string}}}"
    for ((at = 0; at < count; ++at)); do
      properties=""
      if [ "$shape" = web ]; then
        for ((other = 0; other < count; ++other)); do
          ((other == at)) && continue
          reaching "$way" "$other"
          properties+=", to$other: $reached"
        done
      else
        reaching "$way" "$at"
        properties=", self: $reached"
        if [ "$shape" != chain ] || ((at + 1 < count)); then
          reaching "$way" $(((at + 1) % count))
          properties+=", next: $reached"
        fi
      fi
      local length=10
      ((at + 1 == count)) && length=$max_length
      own=""
      if [ "$target" != bare ]; then
        own="description: Schema $at"
        ((length < 10)) && own+=" (shorter)"
        own+="., "
      fi
      [ "$target" = composed ] && own+="allOf: [{\$ref: '#/components/schemas/Base'}], "
      echo "    S$at: {type: object, ${own}properties: {name: {type: string, maxLength: $length}$properties}}"
    done
  } >"$6"
}

# Prints "status cpu-seconds peak-MiB" of the binary $1 comparing $2 with $3, or "- CAP -"
# when it runs past the cap.
timed_diff() {
  local status=0
  timeout "$cap" /usr/bin/time -f "%U %S %M" -o "$work/time" "$1" diff "$2" "$3" >/dev/null 2>"$work/err" ||
    status=$?
  if [ "$status" -eq 124 ]; then
    echo "- $cap -"
    return
  fi
  if [ "$status" -gt 2 ]; then
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time" | awk -v status="$status" '{ printf "%d %.2f %d\n", status, $1 + $2, $3 / 1024 }'
}

# Prints the figures of "status cpu-seconds peak-MiB" as columns.
columns() {
  read -r status seconds peak <<<"$1"
  if [ "$status" = - ]; then
    printf '%6s %9s %8s' - "over $seconds" -
  else
    printf '%6s %9s %8s' "$status" "$seconds" "$peak"
  fi
}

printf '%-6s %-10s %-9s %5s %8s  %6s %9s %8s  %6s %9s %8s\n' shape way target n KB status "cpu s" "peak MB" \
  "base" "base s" "base MB"
for shape in $shapes; do
  for way in $ways; do
    for target in $targets; do
      for count in $sizes; do
        web_document "$shape" "$way" "$target" "$count" 10 "$work/old.yaml"
        web_document "$shape" "$way" "$target" "$count" 5 "$work/new.yaml"
        printf '%-6s %-10s %-9s %5d %8d  %s  %s\n' "$shape" "$way" "$target" "$count" \
          $(($(stat -c %s "$work/old.yaml") / 1024)) \
          "$(columns "$(timed_diff "$zarvane" "$work/old.yaml" "$work/new.yaml")")" \
          "$(columns "$(timed_diff "$baseline" "$work/old.yaml" "$work/new.yaml")")"
      done
    done
  done
done
