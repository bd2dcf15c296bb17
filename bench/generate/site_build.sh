#!/usr/bin/env bash
# The documentation site as a user gets it, on three large descriptions (GitHub's REST
# description, the payments company's and the workflow platform's, from ../shared/corpus):
# `generate doc html`, then the README's install as it writes it (`npm install` of the tree's
# template package, then `npm install`), then `npm run build` (type check, then astro build). Each step
# is one line with its wall and CPU seconds (user + system, every process of the step) and
# its peak memory (the largest process's), and the size of the built dist/; then Redocly's
# build-docs on the same document. BASELINE=binary with BASELINE_REV=commit measures an
# earlier build the same way, over the template package of that commit, before each of ours.
# The builds run one at a time: a large site's build takes gigabytes.
# FLOORS=1 then builds the same installed site twice more, to show what its size costs apart
# from what its pages hold: "empty components", with every operation's and resource's
# component reduced to an empty element and its usage lists removed (the files and their
# names kept, so the build still reads one component per operation and schema); "Astro
# alone", with the sources reduced to one page of one paragraph.
#   [DOCUMENTS="github payments workflow"] [ZARVANE=binary] [BASELINE=binary BASELINE_REV=commit]
#   [FLOORS=1] bench/generate/site_build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=$PWD
source bench/paired_runs.sh
zarvane=$(realpath "$(release_zarvane)")
redocly=$(npm_peer redocly @redocly/cli)
corpus=$(realpath -m ../shared/corpus)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The formats each corpus description uses beyond the built-in ones.
cat > "$work/payments.yaml" <<'YAML'
version: "1.0"
openapi:
  custom_formats:
    - {name: unix-time, type: integer}
YAML
cat > "$work/workflow.yaml" <<'YAML'
version: "1.0"
openapi:
  custom_formats:
    - {name: time-delta, type: number}
    - {name: path, type: string}
YAML
# document NAME: "file configuration" of a description.
document() {
  case $1 in
    github) echo "$(bench/jv/github_description.sh) $tree/bench/github_config.yaml" ;;
    payments) echo "$corpus/payments-company-3.0/spec3-2022-04-12-e0123a38.json $work/payments.yaml" ;;
    workflow) echo "$corpus/workflow-platform-3.1/2026-07-23-502c9935c5.json $work/workflow.yaml" ;;
    *) echo "unknown document $1 (github, payments, workflow)" >&2; exit 2 ;;
  esac
}

# step LABEL FOLDER COMMAND...: runs the command in the folder and prints one line of figures,
# marked "failed" when it fails (its output's end on standard error).
step() {
  local label=$1 folder=$2 status=0
  shift 2
  (cd "$folder" && ASTRO_TELEMETRY_DISABLED=1 /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" \
     > "$work/step.log" 2>&1) || status=$?
  # time puts a line of the command's status before the figures when it is not 0.
  read -r wall user system kilobytes < <(tail -n 1 "$work/time")
  awk -v l="$label" -v w="$wall" -v c="$(echo "$user + $system" | bc)" -v m="$kilobytes" -v s="$status" \
    'BEGIN { printf "  %-26s %9.1f %9.1f %9.0f%s\n", l, w, c, m / 1024, s == 0 ? "" : "  failed (" s ")" }'
  if [ "$status" != 0 ]; then tail -n 20 "$work/step.log" >&2; fi
  return "$status"
}

# site LABEL BINARY TEMPLATE-PACKAGE NAME: the three steps of one site.
site() {
  local label=$1 binary=$2 package=$3 name=$4 out=$work/site
  read -r input config <<< "$(document "$name")"
  rm -rf "$out"
  step "$label generate" "$work" "$binary" generate doc html -c "$config" -o "$out" "$input" || return 0
  # As the README writes them, without options: npm asks the registry about each package even
  # where its cache holds it (npm_config_cache=$(mktemp -d) measures a fresh machine).
  step "$label install" "$out" sh -c 'npm install "$1" && npm install' install "$package" || return 0
  step "$label npm run build" "$out" npm run build || return 0
  echo "  $label dist: $(du -sm "$out/dist" | cut -f1) MB in $(find "$out/dist" -name '*.html' | wc -l) pages"
  if [ -n "${FLOORS:-}" ]; then floors "$out"; fi
}

# floors FOLDER: the two reduced builds of an installed site, in place.
floors() {
  local out=$1 folder
  for folder in "$out/src/components/operations" "$out/src/components/schemas"; do
    # A description without operations or schemas has no such folder.
    [ -d "$folder" ] || continue
    find "$folder" -name '*.astro' -exec sh -c 'for file; do echo "<div></div>" > "$file"; done' empty {} +
  done
  rm -rf "$out/src/components/operation_usage" "$out/src/components/schema_usage"
  step "empty components build" "$out" npm run build || return 0
  rm -rf "$out/src"
  mkdir -p "$out/src/pages"
  echo '<html><body><p>One page.</p></body></html>' > "$out/src/pages/index.astro"
  step "Astro alone build" "$out" npm run build || return 0
}

if [ -n "${BASELINE:-}" ]; then
  baseline=$(realpath "$BASELINE")
  mkdir -p "$work/baseline"
  git archive "${BASELINE_REV:?BASELINE_REV names the commit whose template package the baseline uses}" \
    packages/doc-html-template | tar -x -C "$work/baseline"
fi
printf '  %-26s %9s %9s %9s\n' step "wall s" "CPU s" "peak MB"
for name in ${DOCUMENTS:-github payments workflow}; do
  echo "$name"
  if [ -n "${BASELINE:-}" ]; then site before "$baseline" "$work/baseline/packages/doc-html-template" "$name"; fi
  site now "$zarvane" "$tree/packages/doc-html-template" "$name"
  read -r input _ <<< "$(document "$name")"
  step "Redocly build-docs" "$work" "$redocly" build-docs "$input" -o "$work/redocly.html" || true
done
