#!/usr/bin/env bash
# Compares the findings of three `zarvane lint` rules with their counterparts in Redocly CLI and
# Spectral on GitHub's REST description, component by component and operation by operation
# (each tool's findings taken from its json report, by JSON Pointer):
#   unused-shared-component     Redocly no-unused-components, Spectral oas3-unused-component
#   operation-security-defined  Redocly security-defined, Spectral oas3-operation-security-defined
#                               (Spectral checks only that the schemes named are defined)
#   info-defined                Spectral info-description (Redocly has no rule about it)
# The other linters are installed by scripts/published.sh, never into the tree.
#   bench/lint/compare_findings.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
document=$(bench/jv/github_description.sh)
source bench/paired_runs.sh
lint_peers
zarvane=$(release_zarvane)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  cat bench/github_config.yaml
  printf 'commands:\n  lint:\n    rules:\n'
  printf '      %s: error\n' unused-shared-component operation-security-defined info-defined
} > "$work/zarvane.yaml"
printf 'extends: []\nrules:\n' > "$work/redocly.yaml"
printf '  %s: error\n' no-unused-components security-defined >> "$work/redocly.yaml"
printf 'extends: [["spectral:oas", "off"]]\nrules:\n' > "$work/spectral.yaml"
printf '  %s: true\n' oas3-unused-component oas3-operation-security-defined info-description >> "$work/spectral.yaml"

# Each ends with status 1 when it finds something; any other status is a failure.
run() { "$@" || [ $? -eq 1 ]; }
run "$zarvane" lint --config "$work/zarvane.yaml" --formatter json "$document" > "$work/zarvane.json"
run "$redocly" lint --config "$work/redocly.yaml" --max-problems 1000000 --format json "$document" \
  > "$work/redocly.json" 2> "$work/redocly.err"
run "$spectral" lint --ruleset "$work/spectral.yaml" --format json "$document" > "$work/spectral.json" 2> "$work/spectral.err"

python3 - "$work" <<'PYTHON'
import json
import sys

work = sys.argv[1]


def load(name):
    with open(f"{work}/{name}.json") as file:
        return json.load(file)


def escaped(token):
    return str(token).replace("~", "~0").replace("/", "~1")


ours, redocly, spectral = {}, {}, {}
for entry in load("zarvane"):
    for message in entry["messages"]:
        ours.setdefault(message["ruleId"], set()).add(message.get("jsonPointer"))
for problem in load("redocly")["problems"]:
    redocly.setdefault(problem["ruleId"], set()).add(problem["location"][0]["pointer"].removeprefix("#"))
for result in load("spectral"):
    spectral.setdefault(result["code"], set()).add("".join("/" + escaped(token) for token in result["path"]))

rows = [("unused-shared-component", "no-unused-components", "oas3-unused-component"),
        ("operation-security-defined", "security-defined", "oas3-operation-security-defined"),
        ("info-defined", None, "info-description")]
print(f"{'zarvane rule':28} {'zarvane':>8} {'Redocly':>8} {'Spectral':>9}  agreement")
for mine, theirs, spectrals in rows:
    found, red, spec = ours.get(mine, set()), redocly.get(theirs, set()), spectral.get(spectrals, set())
    peers = (("Redocly", red), ("Spectral", spec)) if theirs else (("Spectral", spec),)
    notes = []
    for name, other in peers:
        if found == other:
            notes.append(f"same as {name}")
        else:
            notes.append(f"{name}: {len(found - other)} only ours, {len(other - found)} only theirs")
    print(f"{mine:28} {len(found):8} {len(red) if theirs else '-':>8} {len(spec):9}  {'; '.join(notes)}")
    for name, other in peers:
        for pointer in sorted(found - other)[:5]:
            print(f"    only zarvane (vs {name}): {pointer}")
        for pointer in sorted(other - found)[:5]:
            print(f"    only {name}: {pointer}")
PYTHON
