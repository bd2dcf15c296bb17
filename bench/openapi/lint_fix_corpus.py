#!/usr/bin/python3
"""Runs `zarvane lint --fix` with one fixing rule at a time, and with all of them together,
on published descriptions and on YAML variants of each (explicit keys, anchors and aliases,
flow style, CR LF lines, UTF-16), and checks through independent readers that the rewritten
file differs from the original only in what the rules fix: the original with the fixes
applied by this script must equal the rewritten file, values and key order alike, and every
line difflib finds changed must lie in a node a fix may change (the count of the others,
stray lines, is printed: it must be 0). A run that exits 2 (a fixed text refused before it
took the file's place, a file it could not read) is counted apart: there must be none. A
document the linter cannot read, or that the rules find nothing to fix in, must be left
byte for byte as it was.
    lint_fix_corpus.py [--variants] ZARVANE DOCUMENT...
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import yaml

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from compare_documents import load  # noqa: E402
from fix_check import RULES, rules_of, stray_lines, text_of, values_difference  # noqa: E402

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
    rules: RULES
"""


class OrderedDumper(yaml.SafeDumper):
    pass


def block_yaml(document, **options):
    return yaml.dump(document, Dumper=OrderedDumper, sort_keys=False, allow_unicode=True, width=1 << 30, **options)


def shared(value, seen):
    """The value with equal objects of two or more members made one, which the dumper writes
    as an anchor and aliases."""
    if isinstance(value, dict):
        value = {key: shared(member, seen) for key, member in value.items()}
        if len(value) >= 2:
            return seen.setdefault(json.dumps(value, sort_keys=False), value)
        return value
    if isinstance(value, list):
        return [shared(element, seen) for element in value]
    return value


def explicit_keys(text):
    """Every path key written as an explicit key."""
    return re.sub(r"^(  )(/[^\n:#]*):$", r"\1? \2\n\1:", text, flags=re.MULTILINE)


def variants(document):
    """The YAML variants of a document: name and bytes."""
    value = load(document)
    plain = block_yaml(value)
    yield "explicit_keys.yaml", explicit_keys(plain).encode()
    yield "aliases.yaml", block_yaml(shared(value, {})).encode()
    yield "flow.yaml", block_yaml(value, default_flow_style=None).encode()
    yield "crlf.yaml", plain.replace("\n", "\r\n").encode()
    yield "utf16.yaml", plain.encode("utf-16")


def check(zarvane, original, rules, work):
    copy = os.path.join(work, os.path.basename(original))
    shutil.copyfile(original, copy)
    config = os.path.join(work, "lint.yaml")
    with open(config, "w", encoding="utf-8") as out:
        out.write(CONFIG.replace("RULES", "{" + ", ".join(f"{rule}: warning" for rule in rules_of(rules)) + "}"))
    run = subprocess.run([zarvane, "lint", "--fix", "--config", config, copy], capture_output=True, text=True)
    with open(original, "rb") as a, open(copy, "rb") as b:
        before, after = a.read(), b.read()
    if "the fixed text would not read" in run.stderr:
        return "REFUSED " + run.stderr.strip()[-300:], 0
    if before == after:
        return "untouched", 0
    if run.returncode == 2:
        return f"CHANGED-UNREAD {run.stderr.strip()[-200:]}", 0
    try:
        fixed = load(copy)
    except yaml.YAMLError as error:
        return f"UNREADABLE {str(error)[:200]}", 0
    stray = stray_lines(rules, text_of(before), text_of(after), original.endswith(".json"))
    difference = values_difference(rules, load(original), fixed)
    if difference:
        return f"DIFFERS {difference}", len(stray)
    return ("STRAY " + " | ".join(stray[:3])) if stray else "fixed", len(stray)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--variants", action="store_true", help="also the YAML variants of each document")
    parser.add_argument("zarvane")
    parser.add_argument("documents", nargs="+")
    arguments = parser.parse_args()
    failures = 0
    stray_total = 0
    counts = {}
    with tempfile.TemporaryDirectory() as work:
        documents = list(arguments.documents)
        if arguments.variants:
            folder = os.path.join(work, "variants")
            os.mkdir(folder)
            for index, document in enumerate(arguments.documents):
                try:
                    made = list(variants(document))
                except (yaml.YAMLError, ValueError, UnicodeDecodeError):
                    continue
                for name, data in made:
                    path = os.path.join(folder, f"{index}.{name}")
                    with open(path, "wb") as out:
                        out.write(data)
                    documents.append(path)
        runs = os.path.join(work, "runs")
        os.mkdir(runs)
        for document in documents:
            for rules in [*RULES, "+".join(RULES)]:
                outcome, stray = check(os.path.abspath(arguments.zarvane), document, rules, runs)
                stray_total += stray
                kind = outcome.split()[0]
                counts[(rules, kind)] = counts.get((rules, kind), 0) + 1
                if kind in ("DIFFERS", "STRAY", "REFUSED", "UNREADABLE", "CHANGED-UNREAD"):
                    failures += 1
                    print(f"{rules} {document}: {outcome}")
    for (rules, outcome), count in sorted(counts.items()):
        print(f"{rules}: {count} {outcome}")
    print(f"stray changed lines: {stray_total}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
