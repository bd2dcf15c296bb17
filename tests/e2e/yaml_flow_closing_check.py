"""Flow collections closed at, left of and right of their key's column, judged by the `yaml` package.

Each case is the text of an OpenAPI document whose flow mapping or sequence spans lines, at the
top level or nested in block collections. `zarvane format --output` writes it as JSON, which
must hold the value the `yaml` package (a YAML 1.2 reader that passes the YAML test suite)
reads; where that package refuses the text, Zarvane refuses it too, and a line too far left is
named as the flow collection's fault, not a scalar's. PyYAML reads some of these that the
`yaml` package refuses (content, or the bracket of an inner collection, at the key's column):
the `yaml` package is followed there, and the cases say so.

Usage: yaml_flow_closing_check.py ZARVANE_BINARY
"""
import json
import os
import subprocess
import sys
import tempfile

import yaml

READERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "yaml_readers")
YAML_PACKAGE = ("const yaml = require('yaml'); const fs = require('fs');"
                "process.stdout.write(JSON.stringify(process.argv.slice(1).map((p) => {"
                "try { return {value: yaml.parse(fs.readFileSync(p, 'utf8'))}; }"
                "catch (e) { return {error: e.message.split('\\n')[0]}; } })));")
HEAD = "openapi: 3.1.0\npaths: {}\n"

# (name, the document after HEAD, whether PyYAML reads it too)
CASES = [
    # At the top level, the key at column 0.
    ("top mapping at its key", "info: {\n  title: t,\n  version: '1'\n}\n", True),
    ("top sequence at its key", "tags: [\n  {name: a}\n]\n", True),
    ("top mapping right of its key", "info: {\n  title: t, version: '1'\n }\n", True),
    ("top sequence right of its key", "tags: [\n  {name: a}\n  ]\n", True),
    ("top mapping, content at its key", "info: {\ntitle: t, version: '1'}\n", True),
    ("top sequence, content at its key", "tags: [\n{name: a}]\n", True),
    # Nested in a block mapping.
    ("nested mapping at its key", "x-a:\n  b: {\n    c: 1\n  }\n  d: 2\n", True),
    ("nested sequence at its key", "x-a:\n  b: [\n    1\n  ]\n", True),
    ("nested mapping after a plain scalar", "x-a:\n  b: {\n    c: one\n  }\n", True),
    ("nested sequence after a plain scalar", "x-a:\n  b: [\n    one\n  ] # end\n", True),
    ("nested mapping right of its key", "x-a:\n  b: {\n    c: 1\n    }\n", True),
    ("nested sequence right of its key", "x-a:\n  b: [\n    1\n   ]\n", True),
    ("nested mapping left of its key", "x-a:\n  b: {\n    c: 1\n }\n", True),
    ("nested sequence left of its key", "x-a:\n  b: [\n    1\n]\n", True),
    ("nested mapping, content at its key", "x-a:\n  b: {\n  c: 1\n  }\n", True),
    ("nested sequence, content at its key", "x-a:\n  b: [\n  1\n  ]\n", True),
    ("nested mapping, a plain scalar going on at its key", "x-a:\n  b: {\n    c: one\n  two}\n", True),
    # Collections inside collections: only the outermost bracket may stand at the key.
    ("outer mapping at its key, inner sequence right", "x-a:\n  b: {\n    c: [\n      1\n    ],\n    d: 2\n  }\n", True),
    ("inner sequence at its key", "x-a:\n  b: {c: [\n    1\n  ]}\n", True),
    ("inner mapping at its key", "x-a: {b: {\n  c: 1\n}}\n", True),
    # In a block sequence: the entry's "-" is the column.
    ("sequence entry at its dash", "x-a:\n- [\n  1\n]\n", True),
    ("mapping in an entry at its key", "x-a:\n  - b: {\n      c: 1\n    }\n", True),
    ("mapping in an entry at the dash, left of its key", "x-a:\n  - b: {\n      c: 1\n  }\n", True),
    # Tabs after the key's column, before the bracket or before content.
    ("nested mapping closed past tabs at its key", "x-a:\n  b: {\n    c: 1\n  \t}\n  d: 2\n", False),
    ("top sequence closed past a tab at its key", "tags: [\n  {name: a},\n\t]\n", False),
    ("nested mapping after a quoted scalar, closed past a tab", "x-a:\n  b: {\n    c: \"x\"\n  \t}\n", False),
    ("nested mapping, a tab left of its key", "x-a:\n  b: {\n    c: 1\n \t}\n", False),
    ("nested mapping, content past a tab at its key", "x-a:\n  b: {c: 1,\n  \td: 2}\n", False),
    ("nested mapping, a quoted scalar going on past a tab at its key", "x-a:\n  b: {\n    c: \"one\n  \t}\"\n  }\n",
     True),
    # What follows the bracket.
    ("bracket at its key, then a comma", "x-a: [\n  1\n], 2\n", False),
    # Sequences of mappings, deeper nesting, a value on the line after its key.
    ("mappings in a sequence of mappings at their keys",
     "x-a:\n  - name: a\n    example: {\n      x: 1\n    }\n  - name: b\n    example: [\n      1\n    ]\n", True),
    ("mapping in an indentless sequence at its key", "x-a:\n- name: a\n  example: {\n    x: 1\n  }\n- name: b\n",
     True),
    ("mapping four levels down at its key", "x-a:\n  b:\n    c:\n      d: {\n        e: [1,\n          2]\n      }\n"
     "      f: 3\n", True),
    ("mapping on the line after its key, closed at the key", "x-a:\n  b:\n    {\n      c: 1\n  }\n", True),
    ("empty mapping at its key", "x-a:\n  b: {\n  }\n", True),
    # Comments and blank lines inside, at or left of the key's column.
    ("comments left of and at its key", "x-a:\n  b: {\n# note\n    c: 1,\n  # more\n  }\n", True),
    ("blank line before the bracket at its key", "x-a:\n  b: [\n    1\n\n  ]\n", True),
    # Lines ended by CR LF.
    ("nested mapping at its key, CR LF", "x-a:\r\n  b: {\r\n    c: one\r\n  }\r\n  d: 2\r\n", True),
    ("top sequence at its key, CR LF", "tags: [\r\n  {name: a}\r\n]\r\n", True),
    ("nested mapping, content at its key, CR LF", "x-a:\r\n  b: {\r\n  c: 1\r\n  }\r\n", True),
    ("nested mapping closed past a tab at its key, CR LF", "x-a:\r\n  b: {\r\n    c: one\r\n  \t}\r\n", False),
]


def read_with_yaml_package(paths):
    node = subprocess.run(["node", "-e", YAML_PACKAGE, *paths], capture_output=True, text=True,
                          env=dict(os.environ, NODE_PATH=os.path.join(READERS, "node_modules")))
    if node.returncode != 0:
        sys.exit(f"the yaml package did not run: {node.stderr}")
    return json.loads(node.stdout)


def report(failures, cases):
    """Prints each failure, which starts with its case's name, and how many cases passed and
    failed; the exit status."""
    for failure in failures:
        print(failure)
    failed = len({failure.split(":")[0] for failure in failures})
    print(f"{cases - failed} passed, {failed} failed")
    return 1 if failures else 0


def main():
    binary = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for index, (_, text, _) in enumerate(CASES):
            path = os.path.join(folder, f"case{index}.yaml")
            with open(path, "w", newline="") as file:
                file.write(HEAD + text)
            paths.append(path)
        oracle = read_with_yaml_package(paths)
        for (name, text, pyyaml_reads), path, expected in zip(CASES, paths, oracle):
            try:
                yaml.safe_load(HEAD + text)
                read_by_pyyaml = True
            except yaml.YAMLError:
                read_by_pyyaml = False
            if read_by_pyyaml != pyyaml_reads:
                failures.append(f"{name}: PyYAML {'reads' if read_by_pyyaml else 'refuses'} it")
            output = os.path.join(folder, "out.json")
            if os.path.exists(output):
                os.remove(output)
            run = subprocess.run([binary, "format", path, "--output", output], capture_output=True, text=True)
            if "value" in expected:
                if run.returncode != 0:
                    failures.append(f"{name}: refused, the yaml package reads it: {run.stderr.strip()}")
                    continue
                with open(output) as file:
                    written = json.load(file)
                if written != expected["value"]:
                    failures.append(f"{name}: wrote {written}, the yaml package reads {expected['value']}")
            else:
                if run.returncode == 0:
                    failures.append(f"{name}: read, the yaml package refuses it: {expected['error']}")
                elif "too little indentation" in run.stderr and "while scanning a flow collection" not in run.stderr:
                    failures.append(f"{name}: the refusal does not name the flow collection: {run.stderr.strip()}")
                elif "Failed to parse YAML" not in run.stderr:
                    failures.append(f"{name}: not refused as YAML: {run.stderr.strip()}")
    return report(failures, len(CASES))


if __name__ == "__main__":
    sys.exit(main())
