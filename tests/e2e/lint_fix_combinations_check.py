"""Runs `zarvane lint --fix` with every combination of the fixing rules on one YAML document
that has something for each to fix beside anchors, aliases, comments, quoting and references
spelled with escapes, and checks with readers independent of ours that each rewritten file
reads in PyYAML and js-yaml as the original with only those fixes applied, that every
reference still resolves, that no line outside the fixed nodes changed and no comment or
scalar (with its quoting) was lost beyond what the fixes take away, that the report lists no
finding the fixes repaired and agrees with the exit status, and that a second run changes
nothing. With checks that find something beside, each fixing rule alone and all of them
together, in every formatter: the report `--fix` prints is, line for line, the one a plain
run on the written file prints, with the same exit status.

Usage: lint_fix_combinations_check.py ZARVANE_BINARY DOCUMENT
"""

import difflib
import itertools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from compare_documents import load  # noqa: E402
from fix_check import (RULES, js_yaml_loads, lost_text, read_bytes, rules_of, stray_lines,  # noqa: E402
                       unresolved_references, values_difference, write_config)


# Checks that find something in the document, below lines the fixes move or add.
CHECKS = ["operation-id-defined", "operation-description-defined", "parameter-description-defined"]


def formatters(zarvane):
    """The formatter ids the binary's help lists."""
    help_text = subprocess.run([zarvane, "lint", "--help"], capture_output=True, text=True).stdout
    listed = re.search(r"Specifies the formatter: ([a-z, -]+)", " ".join(help_text.split()))
    return [name.strip() for name in listed.group(1).split(",")] if listed else []


def report_failures(zarvane, document, work):
    """Where the report of `--fix` is not the report of a plain run on the written file."""
    failures = []
    ids = formatters(zarvane)
    if len(ids) < 9:
        return [f"the formatters listed by lint --help: {ids}"]
    original_report = None
    for rules in [[rule] for rule in RULES] + [RULES]:
        name = "+".join(rules_of(rules))
        config = os.path.join(work, "report.yaml")
        write_config(config, list(rules) + CHECKS)
        for formatter in ids:
            copy = os.path.join(work, "document.yaml")
            shutil.copyfile(document, copy)
            plain = [zarvane, "lint", "--formatter", formatter, "--config", config, copy]
            if rules == RULES and formatter == "unix":
                original_report = subprocess.run(plain, capture_output=True, text=True).stdout
            fixing = subprocess.run(plain[:2] + ["--fix"] + plain[2:], capture_output=True, text=True)
            if read_bytes(copy) == read_bytes(document):
                failures.append(f"{name}, {formatter}: nothing was fixed\n{fixing.stderr}")
                continue
            written = subprocess.run(plain, capture_output=True, text=True)
            if fixing.stdout != written.stdout or fixing.returncode != written.returncode:
                difference = "\n".join(difflib.unified_diff(written.stdout.splitlines(), fixing.stdout.splitlines(),
                                                            "plain run on the written file", "--fix", lineterm=""))
                failures.append(f"{name}, {formatter}: the --fix report (status {fixing.returncode}) is not the "
                                f"written file's (status {written.returncode}):\n{difference}")
            elif rules == RULES and formatter == "unix" and written.stdout == original_report:
                failures.append(f"{name}: the fixes moved no finding, so the report shows nothing")
    return failures


def main(zarvane, document):
    failures = []
    original = read_bytes(document)
    text, before = original.decode("utf-8"), load(document)
    runs = []
    with tempfile.TemporaryDirectory() as work:
        for size in range(1, len(RULES) + 1):
            for rules in itertools.combinations(RULES, size):
                name = "+".join(rules_of(rules))
                config = os.path.join(work, "lint.yaml")
                write_config(config, rules)
                copy = os.path.join(work, "document.yaml")
                shutil.copyfile(document, copy)
                run = [zarvane, "lint", "--fix", "--formatter", "json", "--config", config, copy]
                first = subprocess.run(run, capture_output=True, text=True)
                fixed = read_bytes(copy)
                if first.returncode != 0 or fixed == original:
                    failures.append(f"{name}: status {first.returncode}, {'un' if fixed == original else ''}changed"
                                    f"\n{first.stdout}{first.stderr}")
                    continue
                left = [issue for entry in json.loads(first.stdout) for issue in entry["messages"]]
                if left:
                    failures.append(f"{name}: findings reported after the fixes: {left}")
                fixed_text = fixed.decode("utf-8")
                stray = stray_lines(name, text, fixed_text, False)
                lost = lost_text(name, text, fixed_text, False)
                if stray or lost:
                    failures.append(f"{name}: lines changed outside the fixed nodes {stray}, text lost {lost}")
                after = load(copy)
                difference = values_difference(name, before, after)
                if difference:
                    failures.append(f"{name}: PyYAML reads values that differ from the fixed original at {difference}")
                dangling = unresolved_references(before, after)
                if dangling:
                    failures.append(f"{name}: references that lead nowhere: {dangling}")
                second = subprocess.run(run, capture_output=True, text=True)
                if read_bytes(copy) != fixed or second.returncode != 0:
                    failures.append(f"{name}: a second run changed the file or failed ({second.returncode})")
                runs.append((name, fixed))
        failures.extend(report_failures(zarvane, document, work))
    reads = js_yaml_loads([original] + [fixed for _, fixed in runs])
    for (name, _), after in zip(runs, reads[1:]):
        difference = values_difference(name, reads[0], after) if not isinstance(after, ValueError) else after
        if difference:
            failures.append(f"{name}: js-yaml reads values that differ from the fixed original: {difference}")
    for failure in failures:
        print(failure)
    print(f"{len(runs)} combinations fixed, {len(failures)} failures")
    return 1 if failures or len(runs) != 2 ** len(RULES) - 1 else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2]))
