#!/usr/bin/env bash
# GitHub's REST description as a reader gets it: the documentation site built by Astro over
# the in-repo template package, once as the single page (the default) and once with a page
# per operation and schema, with the README's `npm run build` (type check, then astro build).
# Prints the build's time and peak memory for each, the size of
# each dist folder, the single page's DOM size, and the time headless Chromium takes to load
# the single page beside Redocly's `build-docs` page of the same description, in paired
# alternating runs with medians. Two times, each Chromium's process less that of an empty
# page: "paint s" with --screenshot (the page loaded and its first screen painted, what a
# reader waits for), and "dump s" with --dump-dom, which after the load also serialises the
# whole document through DevTools (on a page of 20 MB that costs more than the load).
# SINGLE_ONLY=1 skips the build with separate pages (quicker while working on the single
# page); KEEP=dir keeps the built single page's folder there to look into.
#   [REPS=3] [SINGLE_ONLY=1] [KEEP=dir] [ZARVANE=binary] bench/openapi_generator_doc_html/github_site_load.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=$PWD
reps=${REPS:-3}
source_json=$(bench/jv/github_description.sh)
source bench/paired_runs.sh
redocly=$(npm_peer redocly @redocly/cli)
zarvane=$(release_zarvane)
chromium=$(command -v chromium)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sandbox=()
if [ "$(id -u)" = 0 ]; then sandbox=(--no-sandbox); fi

# Generates, installs and builds one site; prints "seconds peak-MB dist-MB".
build_site() {
  local name=$1 section=$2 site=$work/$1
  { cat bench/github_config.yaml; printf 'commands:\n  generate:\n    doc_html:\n%b' "$section"; } > "$work/$name.yaml"
  "$zarvane" generate doc html -c "$work/$name.yaml" -o "$site" "$source_json" > "$work/$name.generate.log"
  python3 - "$site/package.json" "$tree/packages/doc-html-template" <<'PY'
import json, sys
package = json.load(open(sys.argv[1]))
package["dependencies"]["@tolvern/zarvane-doc-html-template"] = "file:" + sys.argv[2]
json.dump(package, open(sys.argv[1], "w"), indent=2)
PY
  (cd "$site" && npm install --prefer-offline --no-audit --no-fund --loglevel=error > /dev/null)
  (cd "$site" && ASTRO_TELEMETRY_DISABLED=1 NODE_OPTIONS=--max-old-space-size=8192 \
     /usr/bin/time -f '%e %M' -o "$work/$name.time" npm run build > "$work/$name.build.log" 2>&1)
  read -r seconds kilobytes < "$work/$name.time"
  megabytes=$(du -sm "$site/dist" | cut -f1)
  echo "$seconds $((kilobytes / 1024)) $megabytes"
}

# Seconds Chromium takes to show the page $2, $1 being "paint" or "dump" (see above); a dump
# leaves the document in dom.html.
load_seconds() {
  local how=(--dump-dom) start end
  if [ "$1" = paint ]; then how=(--window-size=1280,900 --screenshot="$work/screen.png"); fi
  start=$(date +%s.%N)
  "$chromium" --headless "${sandbox[@]}" --user-data-dir="$work/profile" "${how[@]}" "file://$2" > "$work/dom.html" 2> "$work/chromium.log"
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

printf '%-16s %12s %10s %10s\n' site "build s" "peak MB" "dist MB"
read -r s m d <<< "$(build_site single '      operations: merge\n      resources: merge\n')"
printf '%-16s %12s %10s %10s\n' "single page" "$s" "$m" "$d"
if [ "${SINGLE_ONLY:-0}" != 1 ]; then
  read -r s m d <<< "$(build_site separate '      operations: separate\n      resources: separate\n')"
  printf '%-16s %12s %10s %10s\n' "separate pages" "$s" "$m" "$d"
fi

"$redocly" build-docs "$source_json" -o "$work/redocly.html" > /dev/null 2>&1
echo '<!doctype html><title>empty</title>' > "$work/empty.html"
ours=$work/single/dist/index.html
load_seconds dump "$ours" > /dev/null
nodes=$(python3 -c 'import html.parser, sys
class Count(html.parser.HTMLParser):
    n = 0
    def handle_starttag(self, tag, attrs): self.n += 1
    def handle_data(self, data): self.n += 1
counter = Count(); counter.feed(open(sys.argv[1], encoding="utf-8").read()); print(counter.n)' "$work/dom.html")
echo
echo "single page: $nodes elements and text nodes in Chromium's document, $(du -m "$ours" | cut -f1) MB"
if [ -n "${KEEP:-}" ]; then rm -rf "$KEEP" && cp -r "$work/single" "$KEEP" && cp "$work/dom.html" "$KEEP/dom.html"; fi
pages=(ours "$ours" redocly "$work/redocly.html" empty "$work/empty.html")
for how in paint dump; do
  for ((page = 0; page < ${#pages[@]}; page += 2)); do : > "$work/${pages[page]}.$how"; done
  for ((run = 0; run < reps; ++run)); do
    for ((page = 0; page < ${#pages[@]}; page += 2)); do
      load_seconds "$how" "${pages[page + 1]}" >> "$work/${pages[page]}.$how"
    done
  done
done
printf '%-16s %10s %10s\n' page "paint s" "dump s"
for name in ours redocly; do
  printf '%-16s' "$name"
  for how in paint dump; do
    printf ' %10.2f' "$(echo "$(median < "$work/$name.$how") - $(median < "$work/empty.$how")" | bc)"
  done
  echo
done
