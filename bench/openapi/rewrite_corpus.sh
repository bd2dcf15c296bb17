#!/usr/bin/env bash
# Reads published OpenAPI descriptions nobody here wrote into the model and writes them back
# through the model writer, in their own format and in the other one, then compares each
# rewrite with its original through independent readers (scripts/compare_documents.py): values and
# key order must come back unchanged. The corpus: every 3.x document of the npm package
# @readme/oas-examples and GitHub's REST description from @octokit/openapi (with ALL=1 every
# description of that package), installed by scripts/published.sh, never into the tree. The
# rewrites and their log are left in build/rewritten_corpus.
#   bench/openapi/rewrite_corpus.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
modules=$(scripts/published.sh @octokit/openapi @readme/oas-examples)/node_modules

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVANE_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build/bench -j "${ZARVANE_JOBS:-2}" --target bench_model_rewrite >/dev/null
rewrite=build/bench/bench/bench_model_rewrite

documents=()
examples="$modules/@readme/oas-examples"
while IFS= read -r file; do documents+=("$file"); done < <(find "$examples/3.0" "$examples/3.1" -type f \( -name '*.json' -o -name '*.yaml' -o -name '*.yml' \) | sort)
github="$modules/@octokit/openapi/generated"
if [ "${ALL:-0}" = 1 ]; then
  while IFS= read -r file; do documents+=("$file"); done < <(find "$github" -name '*.json' | sort)
else
  documents+=("$github/api.github.com.json")
fi

out=build/rewritten_corpus
rm -rf "$out"
mkdir -p "$out"
pairs=()
rewrites=()
index=0
for document in "${documents[@]}"; do
  index=$((index + 1))
  case "$document" in
    *.json) own=json other=yaml ;;
    *) own=yaml other=json ;;
  esac
  base="$out/$index-$(basename "${document%.*}")"
  rewrites+=("$document" "$base.same.$own" "$document" "$base.other.$other")
  pairs+=("$document" "$base.same.$own" "$document" "$base.other.$other")
done
status=0
"$rewrite" "${rewrites[@]}" >"$out/rewrite.log" || status=1
grep -c ': read ' "$out/rewrite.log" | sed 's/^/rewritten: /'
grep 'FAILED' "$out/rewrite.log" || true
grep 'api.github.com.json -> .*same' "$out/rewrite.log" || true
existing=()
for ((at = 0; at < ${#pairs[@]}; at += 2)); do
  if [ -f "${pairs[at + 1]}" ]; then existing+=("${pairs[at]}" "${pairs[at + 1]}"); fi
done
scripts/compare_documents.py "${existing[@]}" | grep -v '^same ' || status=1
exit $status
