"""Runs `zarvane lint --fix` with only schema-enum-no-duplicates on a YAML and a JSON
document and checks, with readers independent of ours (Python's json and PyYAML), that the
rewritten file equals the original with the repeated values of each schema's enum removed
(those beside a 3.1 "$ref" included, in every place a schema stands, and an enum beside a
const, which stays), first occurrences kept, values and key order alike everywhere else; that enums outside schemas, under a
disable list and beside a 3.0 "$ref" keep their repetitions; and that a second run finds
nothing and leaves the file byte for byte as it was.

Usage: lint_enum_fix_check.py ZARVANE_BINARY
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from compare_documents import first_difference, load  # noqa: E402

CONFIG = "version: '1.0'\ncommands:\n  lint:\n    rules: {schema-enum-no-duplicates: error}\n"

YAML_DOCUMENT = """\
openapi: 3.1.0
info:
  version: 1.0.0
  title: Pets
paths:
  /pets:
    get:
      parameters:
        - name: kind
          in: query
          schema:
            type: string
            enum: [cat, dog, cat, bird, dog]
        - {name: code, in: query, schema: {$ref: '#/components/schemas/Code', enum: [u, v, u]}}
      responses:
        '200':
          description: The pets
          content:
            application/json:
              schema:
                $ref: '#/components/schemas/Pet'
              example: {enum: [a, a]}
components:
  schemas:
    Pet:
      required: [name]
      type: object
      x-data: {enum: [1, 1]}
      properties:
        size: {type: number, enum: [1, 1.0, 2.50, 2.5, 3]}
        shape:
          enum:
            - {x: 1, y: 2}
            - {y: 2, x: 1}
            - [1, 2]
            - [2, 1]
        name: {type: string, enum: ['true', true, 'null', null]}
        parent: {$ref: '#/components/schemas/Pet'}
        code: {$ref: '#/components/schemas/Code', enum: [x, y, x]}
        list: {type: array, items: {$ref: '#/components/schemas/Code', enum: [p, p]}}
        either: {oneOf: [{$ref: '#/components/schemas/Code', enum: [q, r, q]}, {type: boolean}]}
        both: {allOf: [{$ref: '#/components/schemas/Code', enum: [s, s]}]}
    Code: {type: string}
    Alias: {$ref: '#/components/schemas/Code', enum: [t, t]}
    Run: {type: string, enum: [build, deploy, build], const: deploy}
    Quiet:
      x-lint-disable: [schema-enum-no-duplicates]
      enum: [a, a]
"""

JSON_DOCUMENT = """\
{
  "openapi": "3.0.3",
  "info": {"version": "1.0.0", "title": "Pets"},
  "paths": {},
  "components": {
    "schemas": {
      "Zone": {"type": "string", "enum": ["b", "a", "b", "c", "a"], "x-data": {"enum": [1, 1]}},
      "Level": {"type": "integer", "enum": [3, 1, 3.0, 2, 1]},
      "Alone": {"type": "string", "enum": ["only"]},
      "Ignored": {"type": "object", "properties": {"zone": {"$ref": "#/components/schemas/Zone", "enum": ["a", "a"]},
                    "zones": {"type": "array", "items": {"$ref": "#/components/schemas/Zone", "enum": ["a", "a"]}}}}
    }
  }
}
"""

# Where each document has repetitions the fix removes.
REPEATED = {
    "pets.yaml": [
        ["paths", "/pets", "get", "parameters", 0, "schema", "enum"],
        ["components", "schemas", "Pet", "properties", "size", "enum"],
        ["components", "schemas", "Pet", "properties", "shape", "enum"],
        ["paths", "/pets", "get", "parameters", 1, "schema", "enum"],
        ["components", "schemas", "Pet", "properties", "code", "enum"],
        ["components", "schemas", "Pet", "properties", "list", "items", "enum"],
        ["components", "schemas", "Pet", "properties", "either", "oneOf", 0, "enum"],
        ["components", "schemas", "Pet", "properties", "both", "allOf", 0, "enum"],
        ["components", "schemas", "Alias", "enum"],
        ["components", "schemas", "Run", "enum"],
    ],
    "pets.json": [
        ["components", "schemas", "Zone", "enum"],
        ["components", "schemas", "Level", "enum"],
    ],
}


def same_value_key(value):
    """A key equal for values JSON Schema takes as equal: numbers by value (not booleans),
    objects whatever their key order."""
    if isinstance(value, bool) or value is None or isinstance(value, str):
        return (type(value).__name__, value)
    if isinstance(value, (int, float)):
        return ("number", value)
    if isinstance(value, list):
        return ("array", tuple(same_value_key(element) for element in value))
    return ("object", frozenset((key, same_value_key(member)) for key, member in value.items()))


def without_repetitions(values):
    seen = set()
    kept = []
    for value in values:
        key = same_value_key(value)
        if key not in seen:
            seen.add(key)
            kept.append(value)
    return kept


def expected_after_fix(document, places):
    for place in places:
        holder = document
        for step in place[:-1]:
            holder = holder[step]
        holder[place[-1]] = without_repetitions(holder[place[-1]])
    return document


def run_fix(zarvane, work, name):
    return subprocess.run([zarvane, "lint", "--fix", "--config", "lint.yaml", name], cwd=work, capture_output=True,
                          text=True)


def check(zarvane, work, name, text):
    failures = []
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    original = load(path)
    first = run_fix(zarvane, work, name)
    # Every finding is fixed, so none fails the run, whatever the report shows of the source.
    if first.returncode != 0:
        failures.append(f"{name}: first run ended with {first.returncode}: {first.stdout!r} {first.stderr!r}")
    difference = first_difference(expected_after_fix(original, REPEATED[name]), load(path))
    if difference:
        failures.append(f"{name}: rewritten file differs at {difference}")
    with open(path, "rb") as fixed:
        fixed_bytes = fixed.read()
    second = run_fix(zarvane, work, name)
    if second.returncode != 0 or second.stdout != "\n":
        failures.append(f"{name}: second run printed {second.stdout!r} ({second.returncode})")
    with open(path, "rb") as again:
        if again.read() != fixed_bytes:
            failures.append(f"{name}: second run changed the file")
    return failures


def main(zarvane):
    failures = []
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "lint.yaml"), "w", encoding="utf-8") as out:
            out.write(CONFIG)
        failures += check(zarvane, work, "pets.yaml", YAML_DOCUMENT)
        failures += check(zarvane, work, "pets.json", JSON_DOCUMENT)
    for failure in failures:
        print(failure)
    print(f"{2 - len({failure.split(':')[0] for failure in failures})} passed, "
          f"{len({failure.split(':')[0] for failure in failures})} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
