"""Runs `zarvane generate data` for every component schema of each fixture (enums beside
formats and overlapping alternatives; objects that an allOf member closes; optional
properties that a not forbids; fans of alternatives; objects sized by the configured property
counts; keywords a value meets together), and has ajv with ajv-formats, a validator we did not
write (installed under tests/yaml_readers by scripts/setup.sh), judge every value written. The
schemas no value fits must be refused, each with its message and nothing written: those named
below, and those a fixture lists under `x-refused` with their messages. The schemas a fixture
lists under `x-pointers` (JSON Pointers: a parameter's, a body's) are judged too. `--config=FILE` runs
the fixtures after it with that configuration; the schemas a fixture lists under `x-counted`
must then also have as many members as the configuration's data section gives.
`--jsonschema` has python-jsonschema, formats checked, judge the values of the fixtures after
it too. The formats neither knows (the Format Registry's) are judged by format_shapes.py.

Usage: generate_data_ajv_check.py ZARVANE_BINARY [--config=FILE] [--jsonschema] FIXTURE...
"""

import json
import os
import subprocess
import sys
import tempfile

import yaml
from jsonschema import Draft4Validator, Draft202012Validator

from format_shapes import misfits

JUDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "jv_generator", "ajv_judge.js")
VALUES_PER_SCHEMA = 30

# The schemas refused, with the message: a required property's enum refuses as the same
# schema at the top does; a required property that a closed member forbids is refused at
# that member's "additionalProperties", as in an object that closes itself.
NO_EMAIL = ("No value found that the schema accepts: the keyword \"format\" is not met by the value: Value is not "
            "a valid email at enums_and_choices.yaml ")
REFUSED = {
    "RequiredUnfit": NO_EMAIL + "(33, 16)\n",
    "TopUnfit": NO_EMAIL + "(34, 15)\n",
    "Login": "The schema is false: no value fits it at closed_members.yaml (68, 31)\n",
    "RequiredForbidden": "No value found that the schema accepts: the keyword \"not\" is not met by the value: Value "
                         "must not match the schema of not at not_optional.yaml (33, 7)\n",
}


def pointer(name):
    """A component schema's JSON Pointer; a name that starts with "/" is a pointer already."""
    return name if name.startswith("/") else "/components/schemas/" + name


def generate(binary, work, fixture, name, config, refused):
    """The values written for the schema, or the failure."""
    output = os.path.join(work, name.strip("/").replace("/", ".") + ".json")
    run = subprocess.run([binary, "generate", "data", fixture, "-p", pointer(name),
                          "-n", str(VALUES_PER_SCHEMA), "-o", output] + (["-c", config] if config else []),
                         cwd=work, capture_output=True, text=True, check=False)
    if name in refused:
        if (run.returncode, run.stderr, os.path.exists(output)) != (1, refused[name], False):
            return None, f"{name}: status {run.returncode}, printed {run.stderr!r}, expected {refused[name]!r}"
        return None, None
    if run.returncode != 0:
        return None, f"{name}: status {run.returncode}: {run.stderr}"
    with open(output, encoding="utf-8") as file:
        return json.load(file), None


def counted(document, config, values):
    """Has ajv judge the member counts too: each schema the fixture lists under `x-counted`
    judged again with the configured counts beside it (missing ones count as 0 and 10)."""
    with open(config, encoding="utf-8") as file:
        data = yaml.safe_load(file)["commands"]["generate"]["data"]
    bounds = {"minProperties": data.get("minProperties", 0), "maxProperties": data.get("maxProperties", 10)}
    for name in document.get("x-counted", []):
        document["components"]["schemas"]["Counted" + name] = {
            "allOf": [{"$ref": "#/components/schemas/" + name}, bounds]}
        values["Counted" + name] = values[name]


def jsonschema_failures(document, values):
    """The values python-jsonschema refuses, the first of each schema: a 3.0 document's
    judged by draft 4, which ignores the keywords beside a "$ref" as 3.0 does."""
    failures = []
    dialect = Draft4Validator if str(document["openapi"]).startswith("3.0") else Draft202012Validator
    for name, written in sorted(values.items()):
        validator = dialect({**document, "$ref": "#" + pointer(name)}, format_checker=dialect.FORMAT_CHECKER)
        for value in written:
            error = next(validator.iter_errors(value), None)
            if error:
                failures.append(f"{name}: python-jsonschema refuses {json.dumps(value)}: {error.message}")
                break
    return failures


def shape_failures(document, values):
    """The values whose formats' shapes format_shapes.py refuses, the first of each schema."""
    failures = []
    for name, written in sorted(values.items()):
        schema = {"$ref": "#" + pointer(name)}
        misfit = next((found for value in written for found in misfits(document, schema, value)), None)
        if misfit:
            failures.append(f"{name}: {misfit}")
    return failures


def judge(binary, path, config, with_jsonschema):
    """The failures of the fixture's schemas, and the line telling what ajv accepts."""
    fixture = os.path.basename(path)
    with open(path, encoding="utf-8") as file:
        text = file.read()
    document = yaml.safe_load(text)
    refused = {**REFUSED, **{name: message + "\n" for name, message in document.get("x-refused", {}).items()}}
    failures = []
    values = {}
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, fixture), "w", encoding="utf-8") as file:
            file.write(text)
        for name in list(document["components"]["schemas"]) + document.get("x-pointers", []):
            written, failure = generate(binary, work, fixture, name, config, refused)
            if failure:
                failures.append(failure)
            elif written is not None:
                values[name] = written
        if config:
            counted(document, config, values)
        if with_jsonschema:
            failures += jsonschema_failures(document, values)
        failures += shape_failures(document, values)
        # ajv reads the document as JSON.
        document_path = os.path.join(work, "document.json")
        values_path = os.path.join(work, "values.json")
        with open(document_path, "w", encoding="utf-8") as file:
            json.dump(document, file)
        with open(values_path, "w", encoding="utf-8") as file:
            json.dump({"values": values}, file)
        # ajv from the tests' own readers, not from a folder of published documents.
        environment = {key: value for key, value in os.environ.items() if key != "ZARVANE_PUBLISHED"}
        run = subprocess.run(["node", JUDGE, document_path, values_path], capture_output=True, text=True,
                             check=False, env=environment)
    if run.returncode != 0:
        return failures + [f"{fixture}: ajv did not run: {run.stderr}"], None
    judged = json.loads(run.stdout)
    failures += [f"{name}: ajv refuses {message}" for name, message in sorted(judged["failures"].items())]
    return failures, f"{fixture}: ajv accepts all {VALUES_PER_SCHEMA} values of {judged['valid']} of {len(values)} schemas"


def main():
    binary = os.path.abspath(sys.argv[1])
    failures = []
    config = None
    with_jsonschema = False
    for path in sys.argv[2:]:
        if path.startswith("--config="):
            config = os.path.abspath(path.removeprefix("--config="))
            continue
        if path == "--jsonschema":
            with_jsonschema = True
            continue
        found, accepted = judge(binary, path, config, with_jsonschema)
        failures += found
        if accepted:
            print(accepted)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
