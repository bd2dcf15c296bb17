"""The YAML reader's merge keys, as the README states them, judged by PyYAML and the `yaml` package.

Each case is a member `x-case` of an OpenAPI document; `zarvane format --output` writes the
document as JSON, which must hold the value PyYAML and the `yaml` package (with its merge
keys on) both read, and the members in the order the README gives: merged members where the
`<<` stands. A merge the README says is refused ends the run with the place of the value.
The `<<` key of a JSON document is written quoted to YAML and read back as a key by both.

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
    for failure in failures:
        print(failure)
    print(f"{len(READ) + len(REFUSED) + 1 - len(failures)} cases hold, {len(failures)} fail")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
