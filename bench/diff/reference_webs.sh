#!/usr/bin/env bash
# Times `zarvane diff` on schemas that reach each other, each shape written several ways,
# beside a baseline binary in the same run. Each schema holds a name of at most 10 characters
# and reaches other schemas through properties written as
# - ref:       a plain `$ref`;
# - allof:     `allOf: [{$ref}]` beside a description (the 3.0 way to describe a reference);
# - allof-flag: `allOf: [{$ref}]` beside `readOnly: true`;
# - anyof:     `anyOf: [{$ref}, {type: 'null'}]` beside a description;
# - oneof:     `oneOf: [{$ref}, {type: 'null'}]` beside a description;
# and, in OpenAPI 3.1, where a `$ref` takes keywords beside it, each way plain and with
# `required: [name]` beside the `$ref` (the way's name ending in -kw):
# - property, property-kw:       the property is the `$ref`;
# - items, items-kw:             `{type: array, items: {$ref}}`;
# - alternative, alternative-kw: `anyOf: [{$ref}, {type: 'null'}]`;
# - member, member-kw:           `allOf: [{$ref}]`;
# - members, members-kw:         one property `next: {allOf: [...]}` whose members are the
#                                `$ref`s to every schema reached (in a web, every other one:
#                                past 126 others the `next`s the members hold join more than
#                                250 schemas, and the comparison stops with exit status 2).
# A -kw row ends with its time and peak against the row of the same web written plain, when
# that ran before it: they should stay within a small factor.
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
#   [SHAPES="web ring rings chain"] [WAYS="ref allof allof-flag anyof oneof property property-kw ..."]
#   [TARGETS="bare described composed"] bench/diff/reference_webs.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/paired_runs.sh
zarvane=$(release_zarvane)
baseline=${BASELINE:?set BASELINE to the binary to compare with}
sizes=${SIZES:-16 32 64 128}
shapes=${SHAPES:-web ring rings chain}
ways=${WAYS:-ref allof allof-flag anyof oneof property property-kw items items-kw alternative alternative-kw member
member-kw members members-kw}
targets=${TARGETS:-bare described composed}
cap=${CAP:-60}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sets reached to a property reaching schema $2 written the way $1 (no subshell: a web of
# 128 schemas writes 16,256 of them); for the members ways, to that member.
reaching() {
  local target="\$ref: '#/components/schemas/S$2'"
  [[ $1 == *-kw ]] && target+=", required: [name]"
  case $1 in
    ref | property | property-kw | members | members-kw) reached="{$target}" ;;
    allof) reached="{allOf: [{$target}], description: Reaches S$2.}" ;;
    allof-flag) reached="{allOf: [{$target}], readOnly: true}" ;;
    anyof) reached="{anyOf: [{$target}, {type: 'null'}], description: Reaches S$2.}" ;;
    oneof) reached="{oneOf: [{$target}, {type: 'null'}], description: Reaches S$2.}" ;;
    items | items-kw) reached="{type: array, items: {$target}}" ;;
    alternative | alternative-kw) reached="{anyOf: [{$target}, {type: 'null'}]}" ;;
    member | member-kw) reached="{allOf: [{$target}]}" ;;
  esac
}

# Prints the OpenAPI version the way $1 is written in: 3.1 for those of its keywords beside a `$ref`.
version_of() {
  case $1 in
    ref | allof | allof-flag | anyof | oneof) echo 3.0.3 ;;
    *) echo 3.1.0 ;;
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
    echo "openapi: $(version_of "$way")"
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
      # The schemas reached, with the names of the properties reaching them.
      local reached_names=() reached_schemas=()
      if [ "$shape" = web ]; then
        for ((other = 0; other < count; ++other)); do
          ((other == at)) && continue
          reached_names+=("to$other")
          reached_schemas+=("$other")
        done
      else
        reached_names=(self)
        reached_schemas=("$at")
        if [ "$shape" != chain ] || ((at + 1 < count)); then
          reached_names+=(next)
          reached_schemas+=($(((at + 1) % count)))
        fi
      fi
      if [[ $way == members* ]]; then
        local members=""
        for other in "${reached_schemas[@]}"; do
          reaching "$way" "$other"
          members+="${members:+, }$reached"
        done
        properties=", next: {allOf: [$members]}"
      else
        for ((other = 0; other < ${#reached_schemas[@]}; ++other)); do
          reaching "$way" "${reached_schemas[other]}"
          properties+=", ${reached_names[other]}: $reached"
        done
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

# Prints the time and peak of the figures $1 against those of $2 ("status cpu-seconds
# peak-MiB" each), as factors, or nothing where either ran past the cap.
against() {
  read -r status seconds peak <<<"$1"
  read -r plain_status plain_seconds plain_peak <<<"$2"
  [ "$status" = - ] || [ "$plain_status" = - ] && return
  awk -v s="$seconds" -v p="$peak" -v ps="$plain_seconds" -v pp="$plain_peak" \
    'BEGIN { printf "  %5.2fx %5.2fx", s / (ps > 0.01 ? ps : 0.01), p / pp }'
}

# The figures of the new binary, by shape, way, target and size, for the -kw rows.
declare -A figures
printf '%-6s %-14s %-9s %5s %8s  %6s %9s %8s  %6s %9s %8s  %6s %6s\n' shape way target n KB status "cpu s" \
  "peak MB" "base" "base s" "base MB" "s x" "MB x"
for shape in $shapes; do
  for way in $ways; do
    for target in $targets; do
      for count in $sizes; do
        web_document "$shape" "$way" "$target" "$count" 10 "$work/old.yaml"
        web_document "$shape" "$way" "$target" "$count" 5 "$work/new.yaml"
        ours=$(timed_diff "$zarvane" "$work/old.yaml" "$work/new.yaml")
        figures[$shape $way $target $count]=$ours
        plain=${figures[$shape ${way%-kw} $target $count]:-}
        printf '%-6s %-14s %-9s %5d %8d  %s  %s%s\n' "$shape" "$way" "$target" "$count" \
          $(($(stat -c %s "$work/old.yaml") / 1024)) "$(columns "$ours")" \
          "$(columns "$(timed_diff "$baseline" "$work/old.yaml" "$work/new.yaml")")" \
          "$([[ $way == *-kw && -n $plain ]] && against "$ours" "$plain")"
      done
    done
  done
done
