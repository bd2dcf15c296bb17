#!/usr/bin/env bash
# Prints every report in every format of `zarvane diff` for GitHub's REST description
# between two releases (npm @octokit/openapi 22.0.0 and 23.0.2, 13 MB each) with the wall
# time, peak RSS and size of each, then opens the three html pages in headless Chromium
# (Debian's chromium, as the end-to-end test does), timing each to a screenshot and to the
# built DOM.
# The packages are installed by scripts/published.sh, never into the tree.
#   [ZARVANE=binary] bench/diff/report_load.sh   (else builds the release binary first)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/diff/github_pair.sh
source bench/paired_runs.sh
zarvane=$(release_zarvane)
browser=$(command -v chromium) || { echo "chromium is missing: scripts/setup.sh installs it" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== zarvane diff, GitHub REST description 22.0.0 -> 23.0.2"
printf '%-10s %-13s %8s %9s %10s\n' report format seconds "peak MB" "output MB"
for report in status changelog detailed; do
  for format in html json markdown stylish unix visualstudio; do
    output="$work/$report.$format"
    # A breaking change ends the run with status 1, which is no failure here.
    /usr/bin/time -f "%e %M" -o "$work/time" "$zarvane" diff --config "$config" --report "$report" \
      --formatter "$format" "$source_document" "$destination_document" >"$output" || true
    read -r seconds kb < <(tail -n 1 "$work/time") # after "Command exited with non-zero status 1"
    printf '%-10s %-13s %8s %9d %10.1f\n' "$report" "$format" "$seconds" $((kb / 1024)) \
      "$(awk -v bytes="$(stat -c %s "$output")" 'BEGIN {print bytes / 1048576}')"
  done
done

echo "== headless Chromium: seconds to load and paint a screenshot, and to load and dump the built DOM"
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox) # Chromium refuses to start its sandbox as root
# Runs Chromium on the page with the given output option; prints its seconds and status.
# Given up after five minutes: a page that heavy is as good as never loaded.
open_page() {
  local page=$1 started finished status=0
  shift
  started=$(date +%s%N)
  timeout 300 "$browser" --headless --disable-gpu "${sandbox[@]}" --user-data-dir="$work/profile" \
    --window-size=1024,768 "$@" "file://$page" >"$work/dom" 2>/dev/null || status=$?
  finished=$(date +%s%N)
  printf '%7.2f s (status %d)' "$(((finished - started) / 1000000))e-3" "$status"
}
for report in status changelog detailed; do
  page="$work/$report-page.html"
  mv "$work/$report.html" "$page"
  printf '%-10s screenshot %s, DOM %s of %d bytes\n' "$report" "$(open_page "$page" --screenshot="$work/shot.png")" \
    "$(open_page "$page" --dump-dom)" "$(stat -c %s "$work/dom")"
done
