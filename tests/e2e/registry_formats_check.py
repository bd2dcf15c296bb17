"""The OpenAPI Format Registry's formats on their own types: for every format of the table
below and every type it gives the format, `lint` finds no `schema-format-type-mismatch`
and `generate data` writes values of that type, judged by python-jsonschema; on a type the
table does not give the format, `lint` finds the mismatch. A configuration declaring a
registry format again with its own types is accepted by `lint` and `generate data`; with
another type it is refused.

Usage: registry_formats_check.py ZARVANE_BINARY
"""

import json
import os
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator

# The registry's formats with the JSON types it gives each.
REGISTRY = {
    "int8": ["integer"], "int16": ["integer"], "uint8": ["integer"], "uint16": ["integer"],
    "uint32": ["integer"], "uint64": ["integer"], "double-int": ["number"],
    "decimal": ["string", "number"], "decimal128": ["string", "number"],
    "char": ["string"], "base64url": ["string"], "commonmark": ["string"], "html": ["string"],
    "media-range": ["string"], "date-time-local": ["string"], "time-local": ["string"],
    "http-date": ["string"],
    "sf-binary": ["string"], "sf-boolean": ["boolean"], "sf-decimal": ["number"],
    "sf-integer": ["integer"], "sf-string": ["string"], "sf-token": ["string"],
    "unixtime": ["number", "integer"],
}
TYPES = ["string", "number", "integer", "boolean"]
MISMATCH = "Schema type and format do not match"


def document():
    schemas = {}
    for format_name, types in REGISTRY.items():
        for type_name in TYPES:
            schemas[f"{format_name}-{type_name}"] = {"type": type_name, "format": format_name}
        # Every type the format has, in one schema.
        schemas[f"{format_name}-all"] = {"type": types, "format": format_name}
    return {"openapi": "3.1.0", "info": {"title": "Formats", "version": "1"}, "paths": {},
            "components": {"schemas": schemas}}


def run(binary, work, *arguments):
    return subprocess.run([binary, *arguments], cwd=work, capture_output=True, text=True, check=False)


def lint_mismatches(binary, work, config=None):
    """The schema names at which lint reports the mismatch."""
    result = run(binary, work, "lint", "--formatter", "json", *(["--config", config] if config else []), "doc.json")
    if result.returncode not in (0, 1):
        raise RuntimeError(f"lint: status {result.returncode}: {result.stderr}")
    found = set()
    for report in json.loads(result.stdout):
        for finding in report["messages"]:
            if finding["ruleId"] == "schema-format-type-mismatch":
                assert finding["message"] == MISMATCH, finding
                found.add(finding["jsonPointer"].rsplit("/", 1)[-1])
    return found


def check_lint(binary, work):
    failures = []
    found = lint_mismatches(binary, work)
    for format_name, types in REGISTRY.items():
        for type_name in TYPES:
            name = f"{format_name}-{type_name}"
            if (name in found) == (type_name in types):
                failures.append(f"lint: {name}: mismatch {'reported' if name in found else 'missed'}")
        if f"{format_name}-all" in found:
            failures.append(f"lint: {format_name}-all: mismatch reported")
    return failures


def check_data(binary, work, spec):
    failures = []
    for format_name, types in REGISTRY.items():
        for name in [f"{format_name}-{type_name}" for type_name in types] + [f"{format_name}-all"]:
            schema = spec["components"]["schemas"][name]
            result = run(binary, work, "generate", "data", "doc.json", "-p", "/components/schemas/" + name,
                         "-n", "20", "-o", "values.json")
            if result.returncode != 0:
                failures.append(f"data: {name}: status {result.returncode}: {result.stderr}")
                continue
            with open(os.path.join(work, "values.json"), encoding="utf-8") as file:
                values = json.load(file)
            validator = Draft202012Validator(schema)
            for value in values:
                if not validator.is_valid(value):
                    failures.append(f"data: {name}: {value!r} is not of type {schema['type']}")
    return failures


def check_declared(binary, work):
    """A registry format declared again: with its own types, or some of them, both commands
    run; with another type, both refuse the configuration."""
    failures = []
    for declared, accepted in [({"name": "decimal", "type": "string"}, True),
                               ({"name": "decimal128", "type": ["number", "string"]}, True),
                               ({"name": "sf-integer", "type": "integer"}, True),
                               ({"name": "sf-boolean", "type": "boolean"}, True),
                               ({"name": "sf-decimal", "type": "number"}, True),
                               ({"name": "sf-boolean", "type": "string"}, False),
                               ({"name": "sf-integer", "type": "string"}, False),
                               ({"name": "decimal", "type": "integer"}, False)]:
        config = {"version": "1.0", "openapi": {"custom_formats": [declared]}}
        with open(os.path.join(work, "config.json"), "w", encoding="utf-8") as file:
            json.dump(config, file)
        for command in (["lint", "--config", "config.json", "doc.json"],
                        ["generate", "data", "doc.json", "-c", "config.json", "-p",
                         "/components/schemas/decimal-string", "-o", "declared.json"]):
            result = run(binary, work, *command)
            refused = "Schema format already exists: " + declared["name"] in result.stderr
            if accepted and (refused or result.returncode not in (0, 1)):
                failures.append(f"{command[0]} with {declared}: status {result.returncode}: {result.stderr}")
            if not accepted and (not refused or result.returncode == 0):
                failures.append(f"{command[0]} with {declared}: not refused: status {result.returncode}")
    return failures


def main():
    binary = os.path.abspath(sys.argv[1])
    spec = document()
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "doc.json"), "w", encoding="utf-8") as file:
            json.dump(spec, file, indent=1)
        failures = check_lint(binary, work) + check_data(binary, work, spec) + check_declared(binary, work)
    print("\n".join(failures + [f"{len(REGISTRY)} registry formats: {len(failures)} failures"]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
