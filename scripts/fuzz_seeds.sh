#!/usr/bin/env bash
# Prints the seed folders of one libFuzzer target, one a line, and on standard error how many
# seeds they hold.
#   scripts/fuzz_seeds.sh fuzz_NAME
# fuzz/MODULE/NAME.cpp is the target; its seeds are the folder fuzz/MODULE/BASE_corpus (BASE is
# NAME without the "_fuzz" ending) and the files that the lines of fuzz/MODULE/BASE_seeds name,
# gathered into build/seeds/NAME so that the tests' fixtures serve without being copied into
# the tree. A line is a glob from the tree's root, or one that begins with $ZARVANE_PUBLISHED/
# and names files of a package in the folder of published documents (scripts/published.sh),
# which installs the package when it is missing. A glob that matches nothing is an error.
set -euo pipefail
shopt -s globstar nullglob
cd "$(dirname "$0")/.."
name=${1:?usage: scripts/fuzz_seeds.sh fuzz_NAME}
source_file=$(find fuzz -name "${name#fuzz_}.cpp" | head -n 1)
[[ -n $source_file ]] || { echo "no fuzz target $name under fuzz/" >&2; exit 2; }
base=${source_file%_fuzz.cpp}
folders=()
published=0
[[ -d ${base}_corpus ]] && folders+=("$PWD/${base}_corpus")
if [[ -f ${base}_seeds ]]; then
  listed=build/seeds/${name#fuzz_}
  rm -rf "$listed"
  mkdir -p "$listed"
  while read -r pattern; do
    [[ -z $pattern || $pattern == \#* ]] && continue
    relative=$pattern
    root=.
    if [[ $pattern == '$ZARVANE_PUBLISHED/'* ]]; then
      relative=${pattern#'$ZARVANE_PUBLISHED/'}
      # node_modules/NAME/... or node_modules/@SCOPE/NAME/...
      package=$(cut -d/ -f2 <<<"$relative")
      [[ $package == @* ]] && package=$package/$(cut -d/ -f3 <<<"$relative")
      root=$(scripts/published.sh "$package")
    fi
    files=("$root"/$relative)
    ((${#files[@]})) || { echo "${base}_seeds: $pattern matches no file" >&2; exit 2; }
    [[ $root == . ]] || published=$((published + ${#files[@]}))
    for file in "${files[@]}"; do
      file=${file#"$root"/}
      cp "$root/$file" "$listed/${file//\//_}"
    done
  done <"${base}_seeds"
  folders+=("$PWD/$listed")
fi
((${#folders[@]})) || { echo "$name has no seeds" >&2; exit 2; }
echo "$name: $(find "${folders[@]}" -type f | wc -l) seeds ($published of them published documents)" \
  "in ${folders[*]#"$PWD"/}" >&2
printf '%s\n' "${folders[@]}"
