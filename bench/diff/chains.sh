#!/usr/bin/env bash
# Times `zarvane diff` on documents that hold one long chain, changed at its far end and left
# identical, at lengths of 1,000 to 10,000 links unless LINKS is set:
# - refs: ten operations share a response reached through a chain of response references,
#   whose last link's schema changes its maxLength;
# - allof: a chain of schemas each composing the next with allOf and a property of its own,
#   whose last schema's property changes its maxLength; past the most schemas one merge
#   joins, the comparison stops at once, naming the schema (exit 2);
# - allof-runs: the same number of schemas in chains short enough to be compared, 200 links
#   each, every chain's last schema changed;
# - aliases: a chain of schemas each written as nothing but a `$ref` to the next, whose last
#   schema's property changes its maxLength; compared through the schema they lead to.
# Links are numbered with five digits, so that their names come in byte order, which the
# reader stores in linear time (in another order, it moves the entries it has already stored:
# a few tenths of a second more at 10,000 names, which is the reader's, not the comparison's).
# For each it prints the exit status, the median wall time of REPS runs (3 unless set), the
# peak RSS and the time per link: the last should stay flat as the chains grow.
#   [ZARVANE=binary] [LINKS="1000 10000"] [REPS=3] bench/diff/chains.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/paired_runs.sh
zarvane=$(release_zarvane)
links=${LINKS:-1000 2000 5000 10000}
reps=${REPS:-3}
run_length=200

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the paths and components of $1 schemas in chains of $3 links, the last schema of
# each chain with the maxLength $2; the others compose the next with allOf and a property of
# their own, or, with $4 set to alias, are only a `$ref` to it. The operation uses the first
# chain's first schema.
schema_chains() {
  local count=$1 max_length=$2 length=$3 links_as=${4:-allof} link
  echo "  /chain:"
  echo "    post:"
  echo "      requestBody: {content: {application/json: {schema: {\$ref: '#/components/schemas/S00000'}}}}"
  echo "      responses:"
  echo "        '200': {description: ok, content: {application/json: {schema: {\$ref: '#/components/schemas/S00000'}}}}"
  echo "components:"
  echo "  schemas:"
  for ((link = 0; link <= count; ++link)); do
    if (((link + 1) % length == 0 || link == count)); then
      printf "    S%05d: {type: object, properties: {p: {type: string, maxLength: %d}}}\n" "$link" "$max_length"
    elif [ "$links_as" = alias ]; then
      printf "    S%05d: {\$ref: '#/components/schemas/S%05d'}\n" "$link" $((link + 1))
    else
      printf "    S%05d: {allOf: [{\$ref: '#/components/schemas/S%05d'}], properties: {p%d: {type: string}}}\n" \
        "$link" $((link + 1)) "$link"
    fi
  done
}

# Writes the document of kind $1 with $2 links, the far end's maxLength $3, to $2.$1.$3.yaml.
chain_document() {
  local kind=$1 count=$2 max_length=$3 link operation
  {
    echo "openapi: 3.0.3"
    echo "info: {title: Chains, version: 1.0.0}"
    echo "paths:"
    if [ "$kind" = refs ]; then
      for ((operation = 0; operation < 10; ++operation)); do
        echo "  /op$operation: {get: {responses: {'200': {\$ref: '#/components/responses/R00000'}}}}"
      done
      echo "components:"
      echo "  responses:"
      for ((link = 0; link < count; ++link)); do
        printf "    R%05d: {\$ref: '#/components/responses/R%05d'}\n" "$link" $((link + 1))
      done
      printf "    R%05d: {description: ok, content: {application/json: {schema: {type: string, maxLength: %d}}}}\n" \
        "$count" "$max_length"
    elif [ "$kind" = allof ]; then
      schema_chains "$count" "$max_length" $((count + 1))
    elif [ "$kind" = aliases ]; then
      schema_chains "$count" "$max_length" $((count + 1)) alias
    else
      schema_chains "$count" "$max_length" "$run_length"
    fi
  } >"$2.$1.$3.yaml"
}

printf '%-11s %6s %-9s %6s %9s %8s %12s\n' kind links pair status ms "peak MB" "us per link"
for count in $links; do
  for kind in refs allof allof-runs aliases; do
    (cd "$work" && chain_document "$kind" "$count" 5 && chain_document "$kind" "$count" 10)
    for pair in changed identical; do
      new=10
      [ "$pair" = identical ] && new=5
      : >"$work/runs"
      status=0
      for ((rep = 0; rep < reps; ++rep)); do
        started=$EPOCHREALTIME
        status=0
        /usr/bin/time -f "%M" -o "$work/time" "$zarvane" diff "$work/$count.$kind.5.yaml" \
          "$work/$count.$kind.$new.yaml" >/dev/null 2>"$work/err" || status=$?
        finished=$EPOCHREALTIME
        echo "$(awk -v s="$started" -v e="$finished" 'BEGIN { print (e - s) * 1000 }') $(tail -n 1 "$work/time")" \
          >>"$work/runs"
      done
      # A changed pair breaks clients (1) or is refused (2); an identical one is clean (0) or refused.
      if [ "$status" -gt 2 ]; then
        cat "$work/err" >&2
        exit 1
      fi
      ms=$(cut -d' ' -f1 "$work/runs" | median)
      kb=$(cut -d' ' -f2 "$work/runs" | median)
      printf '%-11s %6d %-9s %6d %9.1f %8d %12.1f\n' "$kind" "$count" "$pair" "$status" "$ms" $((kb / 1024)) \
        "$(awk -v ms="$ms" -v n="$count" 'BEGIN { print ms * 1000 / n }')"
    done
  done
done
