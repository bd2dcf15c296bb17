#!/usr/bin/python3
"""Runs `zarvane lint --fix` with one fixing rule at a time on published descriptions and
checks, through independent readers, that the rewritten file differs from the original only
in what that rule fixes: the original with the fix applied by this script must equal the
rewritten file, values and key order alike, and every line difflib finds changed must lie
in a node the fix may change (the count of the others, stray lines, is printed: it must be
0). A document the linter cannot read, or that the rule finds nothing to fix in, must be
left byte for byte as it was.
    lint_fix_corpus.py ZARVANE DOCUMENT...
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from compare_documents import load  # noqa: E402
from fix_check import RULES, stray_lines, values_difference  # noqa: E402

# Formats GitHub's descriptions use beyond the built-in ones.
CONFIG = """version: "1.0"
openapi:
  custom_formats:
    - {name: timestamp, type: string}
    - {name: repo.nwo, type: string}
    - {name: binary, type: string}
    - {name: byte, type: string}
commands:
  lint:
    rules:
      RULE: warning
"""


def check(zarvane, original, rule, work):
    copy = os.path.join(work, os.path.basename(original))
    shutil.copyfile(original, copy)
    config = os.path.join(work, "lint.yaml")
    with open(config, "w", encoding="utf-8") as out:
        out.write(CONFIG.replace("RULE", rule))
    subprocess.run([zarvane, "lint", "--fix", "--config", config, copy], capture_output=True)
    with open(original, "rb") as a, open(copy, "rb") as b:
        before, after = a.read(), b.read()
    if before == after:
        return "untouched", 0
    stray = stray_lines(rule, before.decode(), after.decode(), original.endswith(".json"))
    difference = values_difference(rule, load(original), load(copy))
    if difference:
        return f"DIFFERS {difference}", len(stray)
    return ("STRAY " + " | ".join(stray[:3])) if stray else "fixed", len(stray)


def main(zarvane, documents):
    failures = 0
    stray_total = 0
    counts = {}
    with tempfile.TemporaryDirectory() as work:
        for document in documents:
            for rule in RULES:
                outcome, stray = check(zarvane, document, rule, work)
                stray_total += stray
                counts[(rule, outcome.split()[0])] = counts.get((rule, outcome.split()[0]), 0) + 1
                if outcome.startswith(("DIFFERS", "STRAY")):
                    failures += 1
                    print(f"{rule} {document}: {outcome}")
    for (rule, outcome), count in sorted(counts.items()):
        print(f"{rule}: {count} {outcome}")
    print(f"stray changed lines: {stray_total}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2:]))
