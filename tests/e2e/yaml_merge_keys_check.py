"""The YAML reader's merge keys, as the README states them, judged by PyYAML and the `yaml` package.

Each case is a member `x-case` of an OpenAPI document; `zarvane format --output` writes the
document as JSON, which must hold the value PyYAML and the `yaml` package (with its merge
keys on) both read, and the members in the order the README gives: merged members where the
`<<` stands. A merge the README says is refused ends the run with the place of the value.
The `<<` key of a JSON document is written quoted to YAML and read back as a key by both.

`lint` reads the paths in that order too: with a `<<` before, between or after the paths
written, `paths-sorted` reports each path smaller than the one before it in the order js-yaml
gives, fixable where `--fix` sorts them. `--fix` then writes a file whose paths js-yaml reads
in byte order and that PyYAML and js-yaml read as the original, and exits 0; where the merged
paths would have to move apart or out of their order, it exits 2 naming the line of the `<<`,
and the file stays byte for byte as it was, as it does for a merged path that
`paths-well-formed` would rename, a finding that a plain `lint` does not call fixable either.

Usage: yaml_merge_keys_check.py ZARVANE_BINARY
"""
import json
import os
import subprocess
import sys
import tempfile

import yaml

READERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "yaml_readers")
HEAD = "openapi: 3.1.0\ninfo: {title: Merges, version: 1.0.0}\npaths: {}\nx-base: &base {a: 1, b: {c: 2}}\n"
HEAD += "x-other: &other {b: 3, d: 4}\n"

# (the x-case member's text, its members in the order written)
READ = [
    # A plain << takes the members the mapping lacks, where it stands.
    ("x-case:\n  z: 0\n  <<: *base\n  e: 5\n", ["z", "a", "b", "e"]),
    # A key written in the mapping wins, before or after the <<, and keeps the merged place.
    ("x-case:\n  <<: *base\n  a: 9\n", ["a", "b"]),
    ("x-case:\n  b: 9\n  <<: *base\n", ["b", "a"]),
    # Of a sequence of mappings the first that has a key gives it.
    ("x-case:\n  <<: [*base, *other]\n", ["a", "b", "d"]),
    ("x-case:\n  <<: [*other, *base]\n", ["b", "d", "a"]),
    # A mapping written in place merges as an alias does, in flow style too.
    ("x-case: {<<: {p: 1, q: 2}, q: 3}\n", ["p", "q"]),
    # The merged values are copies: the anchored mapping keeps its own.
    ("x-case:\n  <<: *base\n  b: {c: 7}\n", ["a", "b"]),
    # A quoted or tagged << is an ordinary key.
    ("x-case:\n  '<<': *base\n", ["<<"]),
    ("x-case:\n  \"<<\": {a: 1}\n  a: 2\n", ["<<", "a"]),
    # (PyYAML's reading: the yaml package merges even a << tagged as a string.)
    ("x-case:\n  !!str <<: {a: 1}\n", ["<<"]),
    # A merge inside a merged mapping was applied where that mapping was read.
    ("x-inner: &inner {<<: *base, e: 5}\nx-case:\n  <<: *inner\n", ["a", "b", "e"]),
]

# (the x-case member's text, the end of the message)
REFUSED = [
    ("x-case:\n  <<: 1\n", "at line 7, column 7: the merge key '<<' takes a mapping or a sequence of mappings"),
    ("x-case:\n  <<: [*base, 1]\n", "at line 7, column 7: the merge key '<<' takes a mapping or a sequence of mappings"),
    ("x-case:\n  <<: *base\n  <<: *other\n", "at line 8, column 3: duplicate key '<<'"),
]

ITEM = "{get: {responses: {'200': {description: ok}}}}"
PATHS_HEAD = ("openapi: 3.0.3\ninfo: {title: Merged paths, version: '1.0'}\n"
              f"x-one: &one {{/m: {ITEM}}}\nx-two: &two {{/b: {ITEM}, /y: {ITEM}}}\n"
              f"x-turned: &turned {{/y: {ITEM}, /b: {ITEM}}}\npaths:\n")
LINT_CONFIG = "version: '1.0'\ncommands:\n  lint:\n    rules: {paths-sorted: error}\n"

# (the entries of "paths", each a path written with its item or a "<<" line; whether --fix
# must refuse)
PATHS = [
    (["<<: *one", "/n", "/z"], False),
    (["<<: *one", "/a", "/z"], False),
    (["/a", "<<: *one", "/z"], False),
    (["/z", "<<: *one", "/a"], False),
    (["/a", "/k", "<<: *one"], False),
    (["/a", "/z", "<<: *one"], False),
    # A mapping written in place, a key written beside the merge that wins over a merged one.
    (["/z", f"<<: {{/m: {ITEM}}}", "/a"], False),
    (["/z", "<<: *two", "/b"], False),
    (["/b", "<<: *two", "/a"], False),
    # Merged paths that byte order puts apart, or that stand out of their order.
    (["<<: *two", "/k"], True),
    (["/k", "<<: *two"], True),
    (["/a", "<<: *turned"], True),
    (["<<: [*one, *two]", "/a"], True),
]

YAML_PACKAGE = """
const fs = require('fs');
const {parse} = require('yaml');
process.stdout.write(JSON.stringify(parse(fs.readFileSync(process.argv[1], 'utf8'), {merge: true})));
"""


def yaml_package(path):
    node = subprocess.run(["node", "-e", YAML_PACKAGE, path], capture_output=True, text=True,
                          env=dict(os.environ, NODE_PATH=os.path.join(READERS, "node_modules")))
    if node.returncode != 0:
        sys.exit(f"the yaml package cannot read {path}: {node.stderr}")
    return json.loads(node.stdout)


def js_yaml(paths):
    """The values js-yaml reads from each file, in one run of node (given one file, the reader
    prints its value alone: the first is given once more)."""
    node = subprocess.run(["node", os.path.join(READERS, "read_with_js_yaml.js"), *paths, *paths[:1]],
                          capture_output=True, text=True)
    read = json.loads(node.stdout) if node.returncode == 0 else []
    if any("error" in each for each in read) or not read:
        sys.exit(f"js-yaml cannot read {paths}: {node.stderr}{read}")
    return [each["value"] for each in read[:len(paths)]]


def merged_rename_failures(binary, scratch):
    """Where a path the merge brings, which paths-well-formed would rename, is called fixable
    or is not refused as the README says."""
    config, document = os.path.join(scratch, "rename.yaml"), os.path.join(scratch, "renamed.yaml")
    with open(config, "w", encoding="utf-8") as out:
        out.write(LINT_CONFIG.replace("paths-sorted", "paths-well-formed"))
    text = PATHS_HEAD.replace("{/m:", "{/M:") + f"  /a: {ITEM}\n  <<: *one\n"
    with open(document, "w", encoding="utf-8") as out:
        out.write(text)
    lint = subprocess.run([binary, "lint", "--config", config, document], capture_output=True, text=True)
    fix = subprocess.run([binary, "lint", "--fix", "--config", config, document], capture_output=True, text=True)
    with open(document, encoding="utf-8") as read:
        unchanged = read.read() == text
    if "not well-formed /M" not in lint.stdout or "auto-fixable" in lint.stdout or fix.returncode != 2 or \
            not unchanged or f"merge key ('<<') at line {text.count(chr(10))}:" not in fix.stderr:
        return [f"a merged path to rename: lint says {lint.stdout!r}; --fix exits {fix.returncode}, {fix.stderr!r}, "
                f"the file {'unchanged' if unchanged else 'changed'}"]
    return []


def paths_sorted_failures(binary, scratch):
    """Where lint and its fix disagree with js-yaml's order of merged paths, or lose a value."""
    failures = merged_rename_failures(binary, scratch)
    config = os.path.join(scratch, "lint.yaml")
    with open(config, "w", encoding="utf-8") as out:
        out.write(LINT_CONFIG)
    texts = [PATHS_HEAD + "".join(f"  {entry}\n" if entry.startswith("<<") else f"  {entry}: {ITEM}\n"
                                  for entry in entries) for entries, _ in PATHS]
    documents = [os.path.join(scratch, f"paths{index}.yaml") for index in range(len(PATHS))]
    for document, text in zip(documents, texts):
        with open(document, "w", encoding="utf-8") as out:
            out.write(text)
    originals = js_yaml(documents)
    fixed_ones = []
    for (entries, refused), document, text, theirs in zip(PATHS, documents, texts, originals):
        order = list(theirs["paths"])
        unsorted = [path for before, path in zip(order, order[1:]) if not before < path]
        lint = subprocess.run([binary, "lint", "--config", config, document], capture_output=True, text=True)
        reported = [line.split("Paths are not sorted: ")[1].split()[0]
                    for line in lint.stdout.splitlines() if "Paths are not sorted: " in line]
        fixable = f"{len(unsorted)} errors, 0 warnings are potentially auto-fixable" in lint.stdout
        if sorted(reported) != sorted(unsorted) or lint.returncode != (1 if unsorted else 0) or \
                fixable != (bool(unsorted) and not refused):
            failures.append(f"{entries}: lint reports {reported} (status {lint.returncode}, fixable {fixable}); "
                            f"js-yaml reads the paths as {order}")
        fix = subprocess.run([binary, "lint", "--fix", "--config", config, document], capture_output=True, text=True)
        with open(document, encoding="utf-8") as read:
            fixed = read.read()
        if refused:
            merge_line = 1 + text.count("\n", 0, text.index("  <<:"))
            if fix.returncode != 2 or fixed != text or f"merge key ('<<') at line {merge_line}:" not in fix.stderr:
                failures.append(f"{entries}: --fix exits {fix.returncode}, {fix.stderr!r}, the file "
                                f"{'unchanged' if fixed == text else 'changed'}; expected 2 naming line {merge_line}")
        elif fix.returncode != 0:
            failures.append(f"{entries}: --fix exits {fix.returncode}: {fix.stderr.strip()}")
        else:
            fixed_ones.append((entries, document, text, theirs, fixed))
    # The fixed files read as the originals, their paths in byte order.
    for (entries, document, text, theirs, fixed), now in zip(fixed_ones, js_yaml([one[1] for one in fixed_ones])):
        fixed_order = list(now["paths"])
        if fixed_order != sorted(fixed_order) or now != theirs or yaml.safe_load(fixed) != yaml.safe_load(text):
            failures.append(f"{entries}: after --fix js-yaml reads the paths as {fixed_order}, and the values "
                            f"{'as' if now == theirs else 'not as'} the original's (js-yaml)\n{fixed}")
    return failures


def main():
    binary = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        source, written = os.path.join(scratch, "api.yaml"), os.path.join(scratch, "api.json")
        for case, order in READ:
            with open(source, "w", encoding="utf-8") as out:
                out.write(HEAD + case)
            if os.path.exists(written):
                os.remove(written)
            run = subprocess.run([binary, "format", "--output", written, source], capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{case!r}: refused: {run.stderr}")
                continue
            with open(written, encoding="utf-8") as read:
                text = read.read()
            value = json.loads(text)
            members = [key for key, _ in dict(json.loads(text, object_pairs_hook=lambda pairs: pairs))["x-case"]]
            with open(source, encoding="utf-8") as read:
                pyyaml = yaml.safe_load(read)
            if members != order:
                failures.append(f"{case!r}: members {members}, the README says {order}")
            readers = [("PyYAML", pyyaml)]
            if "!!str" not in case:
                readers.append(("the yaml package", yaml_package(source)))
            for reader, theirs in readers:
                if json.loads(json.dumps(theirs)) != value:
                    failures.append(f"{case!r}: {value['x-case']!r}, {reader} reads {theirs['x-case']!r}")
        for case, message in REFUSED:
            with open(source, "w", encoding="utf-8") as out:
                out.write(HEAD + case)
            run = subprocess.run([binary, "format", "--output", written, source], capture_output=True, text=True)
            if run.returncode != 1 or not run.stderr.rstrip("\n").endswith(message):
                failures.append(f"{case!r}: status {run.returncode}, {run.stderr!r}; expected 1 and {message!r}")
        # A key << of JSON is written quoted, so that YAML readers take it as a key again.
        with open(written, "w", encoding="utf-8") as out:
            out.write('{"openapi": "3.1.0", "info": {"title": "t", "version": "1"}, "paths": {},'
                      ' "x-case": {"<<": {"a": 1}, "b": 2}}')
        back = os.path.join(scratch, "back.yaml")
        run = subprocess.run([binary, "format", "--output", back, written], capture_output=True, text=True)
        with open(written, encoding="utf-8") as read:
            expected = json.load(read)
        with open(back, encoding="utf-8") as read:
            pyyaml = yaml.safe_load(read)
        if run.returncode != 0 or pyyaml != expected or yaml_package(back) != expected:
            failures.append(f"a key << written to YAML reads back as {pyyaml!r}: {run.stderr}")
        failures += paths_sorted_failures(binary, scratch)
    for failure in failures:
        print(failure)
    print(f"{len(READ) + len(REFUSED) + 2 + len(PATHS) - len(failures)} cases hold, {len(failures)} fail")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
