"""Runs `zarvane lint --fix` with the fixing rules each fixture names (alone, or several
joined by "+") on the fixture documents of the lint fixes (YAML with comments, anchors, flow and block styles, block scalars and odd
spellings, explicit keys, CR LF lines and UTF-16; JSON indented with four spaces and with tabs) and checks with readers
independent of ours that difflib finds only lines of the fixed nodes changed (and a sorting
fix on block entries writes every line whole, trailing blanks and all), that the file ends
with the line break it ended with (Python's str.splitlines telling them), that Python's
json, PyYAML and js-yaml read the values of the original with the fix applied, that every
reference still resolves, and that a second
run reads the fixed file (no exit 2) and leaves it byte for byte as it was. A fixture with a ".refusal" file beside it must be
refused (status 2, a message holding that file's text) and left byte for byte as it was.

Usage: lint_fix_text_check.py ZARVANE_BINARY FIXTURE_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from compare_documents import load  # noqa: E402
from fix_check import (broken_lines, final_break, js_yaml_loads, read_bytes, rules_of, stray_lines,  # noqa: E402
                       text_of, unresolved_references, values_difference, write_config)


def main(zarvane, folder):
    failures = []
    checked = 0
    # The YAML fixtures' originals and fixed texts, read by js-yaml in one run at the end.
    for_js_yaml = []
    with tempfile.TemporaryDirectory() as work:
        for name in sorted(os.listdir(folder)):
            if ".fixed." in name or name.endswith(".refusal"):
                continue
            rule = name.split(".")[0]
            config = os.path.join(work, "lint.yaml")
            write_config(config, rule)
            copy = os.path.join(work, "document" + os.path.splitext(name)[1])
            shutil.copyfile(os.path.join(folder, name), copy)
            run = [zarvane, "lint", "--fix", "--config", config, copy]
            first = subprocess.run(run, capture_output=True, text=True)
            original = read_bytes(os.path.join(folder, name))
            fixed = read_bytes(copy)
            checked += 1
            refusal = os.path.join(folder, os.path.splitext(name)[0] + ".refusal")
            if os.path.exists(refusal):
                with open(refusal, encoding="utf-8") as file:
                    reason = file.read().strip()
                if first.returncode != 2 or reason not in first.stderr or fixed != original:
                    failures.append(f"{name}: not refused as \"{reason}\": status {first.returncode}\n{first.stderr}")
                os.remove(copy)
                continue
            if first.returncode != 0:
                failures.append(f"{name}: status {first.returncode}\n{first.stdout}{first.stderr}")
            if fixed == original:
                failures.append(f"{name}: nothing was fixed")
            if final_break(text_of(fixed)) != final_break(text_of(original)):
                failures.append(f"{name}: the file ends with {final_break(text_of(fixed))!r}, "
                                f"not with {final_break(text_of(original))!r} as it did")
            stray = stray_lines(rule, text_of(original), text_of(fixed), name.endswith(".json"))
            if stray:
                failures.append(f"{name}: lines changed outside the fixed nodes: {stray}")
            broken = broken_lines(rule, text_of(original), text_of(fixed), name.endswith(".json"))
            if broken:
                failures.append(f"{name}: lines the sorting did not move whole: {broken}")
            difference = values_difference(rule, load(os.path.join(folder, name)), load(copy))
            if difference:
                failures.append(f"{name}: values differ from the fixed original at {difference}")
            dangling = unresolved_references(load(os.path.join(folder, name)), load(copy))
            if dangling:
                failures.append(f"{name}: references that lead nowhere: {dangling}")
            if not name.endswith(".json"):
                for_js_yaml.append((name, rule, original, fixed))
            # The written file reads again, every reference resolved, and has nothing left to fix.
            second = subprocess.run(run, capture_output=True, text=True)
            if second.returncode == 2:
                failures.append(f"{name}: the fixed file does not lint: {second.stderr}")
            if read_bytes(copy) != fixed:
                failures.append(f"{name}: a second run changed the file")
            os.remove(copy)
    reads = js_yaml_loads([data for _, _, original, fixed in for_js_yaml for data in (original, fixed)])
    for index, (name, rule, _, _) in enumerate(for_js_yaml):
        before, after = reads[2 * index:2 * index + 2]
        if isinstance(before, ValueError) or isinstance(after, ValueError):
            failures.append(f"{name}: js-yaml refuses the {'original' if isinstance(before, ValueError) else 'fixed'} "
                            f"text: {before if isinstance(before, ValueError) else after}")
            continue
        difference = values_difference(rule, before, after)
        if difference:
            failures.append(f"{name}: js-yaml reads values that differ from the fixed original: {difference}")
    for failure in failures:
        print(failure)
    print(f"{checked} documents, {len(failures)} failures")
    return 1 if failures or checked < 25 else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2]))
