#!/usr/bin/env bash
# Prints the seed folders of one libFuzzer target, one a line.
#   scripts/fuzz_seeds.sh fuzz_NAME
# fuzz/MODULE/NAME.cpp is the target; its seeds are the folder fuzz/MODULE/BASE_corpus (BASE is
# NAME without the "_fuzz" ending) and the files that the lines of fuzz/MODULE/BASE_seeds name
# (globs from the tree's root), gathered into build/seeds/NAME so that the tests' fixtures
# serve without being copied into the tree.
set -euo pipefail
shopt -s globstar nullglob
cd "$(dirname "$0")/.."
name=${1:?usage: scripts/fuzz_seeds.sh fuzz_NAME}
source_file=$(find fuzz -name "${name#fuzz_}.cpp" | head -n 1)
[[ -n $source_file ]] || { echo "no fuzz target $name under fuzz/" >&2; exit 2; }
base=${source_file%_fuzz.cpp}
[[ -d ${base}_corpus ]] && echo "$PWD/${base}_corpus"
if [[ -f ${base}_seeds ]]; then
  listed=build/seeds/${name#fuzz_}
  rm -rf "$listed"
  mkdir -p "$listed"
  while read -r pattern; do
    [[ -z $pattern || $pattern == \#* ]] && continue
    for file in $pattern; do
      cp "$file" "$listed/${file//\//_}"
    done
  done <"${base}_seeds"
  echo "$PWD/$listed"
fi
