#!/usr/bin/python3
"""Runs `zarvane lint --fix` with one fixing rule at a time, and with all of them together,
on published descriptions and on YAML variants of each (explicit keys, anchors and aliases,
flow style, CR LF lines, UTF-16, and with nodes to fix added: flow style with a key that
needs "?", nested anchors, a schema with "definitions", a path parameter without
"required", comments), and checks through independent readers that the rewritten file
differs from the original only in what the rules fix: the original with the fixes applied
by this script must equal the rewritten file as PyYAML (or json) and js-yaml read them,
values and key order alike, every reference must still resolve; every line difflib finds
changed must lie in a node a fix may change, and every scalar (with its quoting) and comment
of the original must still be there unless a fix takes it away (the count of the others, stray lines, is printed: it
must be 0). A run that exits 2 must leave the file byte for byte as it was (counted apart:
"refused" for a fixed text the read-back refused, "unread" for a document it cannot read). A document the rules find nothing to fix in must be left as it was.
    lint_fix_corpus.py [--variants] [--together] ZARVANE DOCUMENT...
"""
import argparse
import functools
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
from fix_check import (RULES, js_yaml_load, lost_text, rules_of, stray_lines, text_of,  # noqa: E402
                       unresolved_references, values_difference)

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


def with_fixable_nodes(value):
    """The document with what the fixes must change alone and leave around as it is: a long
    path key (which a YAML library writes after "?") out of order and not well-formed, a
    schema whose "definitions" hold a repeated enum value, a path parameter without
    "required" whose schema repeats one, nested shared objects (anchors inside an anchor) in
    a path item written below one that sorts above it, and the paths in reverse order."""
    if not isinstance(value, dict):
        return value
    value = json.loads(json.dumps(value))
    paths = value.get("paths") if isinstance(value.get("paths"), dict) else {}
    long_key = "/Zarvane-" + "long-segment/" * 12 + "{id}"
    paths = {long_key: {"x-zarvane": "a key longer than 128 characters"}, **paths}
    paths["/zarvane/{id}"] = {"get": {
        "parameters": [{"name": "id", "in": "path", "schema": {"type": "string", "enum": ["a", "b", "a"]}}],
        "responses": {"200": {"description": ""}}}}
    keys = list(reversed(paths))
    inner = {"type": "string", "format": "zarvane"}
    outer = {"next": inner, "prev": inner}
    # Written first, so that the anchors are there; the other item sorts above it.
    above, below = sorted(keys[:2])
    paths[below] = dict(paths[below], **{"x-zarvane-outer": outer})
    paths[above] = dict(paths[above], **{"x-zarvane-copy": outer})
    value["paths"] = {key: paths[key] for key in [below, above] + [key for key in keys if key not in (above, below)]}
    components = value.get("components") if isinstance(value.get("components"), dict) else {}
    schemas = components.get("schemas") if isinstance(components.get("schemas"), dict) else {}
    schemas["ZarvaneDefinitions"] = {
        "type": "object",
        "definitions": {"code": {"type": "string", "enum": ["A", "B", "A"]}},
        "properties": {"code": {"$ref": "#/components/schemas/ZarvaneDefinitions/definitions/code"}}}
    value["components"] = dict(components, schemas=schemas)
    return value


def with_comments(text):
    """A comment above each path key and after each one-word type."""
    text = re.sub(r"^(  )(/[^\n]*):$", r"\1# the path \2\n\1\2:", text, flags=re.MULTILINE)
    return re.sub(r"^(\s+type: \w+)$", r"\1  # a type", text, flags=re.MULTILINE)


def variants(document):
    """The YAML variants of a document: name and bytes."""
    value = load(document)
    plain = block_yaml(value)
    yield "explicit_keys.yaml", explicit_keys(plain).encode()
    yield "aliases.yaml", block_yaml(shared(value, {})).encode()
    yield "flow.yaml", block_yaml(value, default_flow_style=None).encode()
    yield "crlf.yaml", plain.replace("\n", "\r\n").encode()
    yield "utf16.yaml", plain.encode("utf-16")
    fixable = with_fixable_nodes(value)
    yield "fixable_flow.yaml", block_yaml(fixable, default_flow_style=True).encode()
    yield "fixable_comments.yaml", with_comments(block_yaml(shared(fixable, {}))).encode()


@functools.lru_cache(maxsize=4)
def readings(original):
    """The original's values as PyYAML (or json) and js-yaml read them, its text, whether JSON."""
    with open(original, "rb") as file:
        data = file.read()
    is_json = original.endswith(".json")
    return load(original), None if is_json else js_yaml_load(data), text_of(data), is_json


def check(zarvane, original, rules, work):
    """What one run did: "fixed", "untouched", "refused" (status 2, the file byte for byte as
    it was) or a failure; and the count of lines, scalars and comments changed outside the
    fixed nodes."""
    copy = os.path.join(work, os.path.basename(original))
    shutil.copyfile(original, copy)
    config = os.path.join(work, "lint.yaml")
    with open(config, "w", encoding="utf-8") as out:
        out.write(CONFIG.replace("RULES", "{" + ", ".join(f"{rule}: warning" for rule in rules_of(rules)) + "}"))
    run = subprocess.run([zarvane, "lint", "--fix", "--config", config, copy], capture_output=True, text=True)
    with open(original, "rb") as a, open(copy, "rb") as b:
        before, after = a.read(), b.read()
    if before == after:
        if run.returncode != 2:
            return "untouched", 0
        # A fixed text refused by the read-back, or a document the linter cannot read.
        kind = "refused" if "the fixed text would not" in run.stderr or "Cannot fix" in run.stderr else "unread"
        return f"{kind} {run.stderr.strip()[-300:]}", 0
    if run.returncode == 2:
        return f"CHANGED-UNREAD {run.stderr.strip()[-200:]}", 0
    try:
        fixed = load(copy)
    except yaml.YAMLError as error:
        return f"UNREADABLE {str(error)[:200]}", 0
    values, js_values, text, is_json = readings(original)
    stray = stray_lines(rules, text, text_of(after), is_json) + lost_text(rules, text, text_of(after), is_json)
    difference = values_difference(rules, values, fixed)
    if difference:
        return f"DIFFERS {difference}", len(stray)
    dangling = unresolved_references(values, fixed)
    if dangling:
        return f"DANGLING {dangling[:3]}", len(stray)
    if js_values is not None:
        try:
            difference = values_difference(rules, js_values, js_yaml_load(after))
        except ValueError as error:
            difference = f"refused: {error}"
        if difference:
            return f"JS-YAML-DIFFERS {difference}", len(stray)
    return ("STRAY " + " | ".join(stray[:3])) if stray else "fixed", len(stray)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--variants", action="store_true", help="also the YAML variants of each document")
    parser.add_argument("--together", action="store_true",
                        help="only all rules together, not each alone (for large documents)")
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
            for rules in ([] if arguments.together else RULES) + ["+".join(RULES)]:
                outcome, stray = check(os.path.abspath(arguments.zarvane), document, rules, runs)
                stray_total += stray
                kind = outcome.split()[0]
                counts[(rules, kind)] = counts.get((rules, kind), 0) + 1
                if kind not in ("untouched", "fixed", "unread"):
                    print(f"{rules} {document}: {outcome}")
                if kind.isupper():
                    failures += 1
    for (rules, outcome), count in sorted(counts.items()):
        print(f"{rules}: {count} {outcome}")
    print(f"stray changed lines: {stray_total}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
