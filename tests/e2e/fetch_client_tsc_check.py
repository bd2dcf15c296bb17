"""Generates the fetch client for each document and type-checks the generated sources with
the TypeScript compiler, run in the output folder with exactly the command line the README
gives (strict, isolated modules, lib ES2020 and DOM), on the files as generated: the client
needs no package beside it. Without document
arguments it checks its own fixtures: a small pets API and documents whose names are
hostile to generated code (quotes, backslashes, reserved words, comment ends, names that
are no identifiers, operations without an operationId). The compiler comes from
tests/yaml_readers (installed by scripts/setup.sh); its absence is a failure.

Usage: fetch_client_tsc_check.py ZARVANE_BINARY [--config CONFIG] [DOCUMENT...]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TSC = os.path.join(HERE, "..", "yaml_readers", "node_modules", ".bin", "tsc")
README = os.path.join(HERE, "..", "..", "README.md")

PETS = """\
openapi: 3.0.3
info: {title: Pets, version: 1.0.0}
paths:
  /pets:
    parameters:
      - {name: X-Request-ID, in: header, schema: {type: string}}
    get:
      operationId: listPets
      summary: List all pets
      parameters:
        - {name: limit, in: query, schema: {type: integer}}
      responses: {'200': {description: ok}}
    post:
      operationId: createPets
      requestBody: {content: {application/json: {schema: {type: object}}}}
      responses: {'201': {description: created}}
  /pets/{petId}:
    get:
      operationId: getPet
      parameters:
        - {name: petId, in: path, required: true, schema: {type: integer}}
      responses: {'200': {description: ok}}
"""


def operation(operation_id=None, summary=None, parameters=()):
    result = {"responses": {"200": {"description": "ok"}}}
    if operation_id is not None:
        result["operationId"] = operation_id
    if summary is not None:
        result["summary"] = summary
    if parameters:
        result["parameters"] = [{"name": name, "in": where, "schema": {"type": "string"}} for name, where in parameters]
    return result


def document(paths):
    return json.dumps({"openapi": "3.1.0", "info": {"title": "Hostile", "version": "1"}, "paths": paths})


# Names that are no identifiers, reserved words, the runtime's own names and texts that end
# comments or strings early: each must still give a client that compiles.
HOSTILE_NAMES = document({
    "/it's/{id}/\\back\\`tick`/${x}": {
        "get": operation("get-item by id", "Ends */ the comment\nand 'quotes' \"too\"",
                         [("id", "path"), ("X-Request-ID", "header"), ("it's", "query"), ("a\\b", "header")]),
        "put": operation("delete", None, [("class", "query"), ("", "header")]),
        "post": operation("makeUrl", None, [("params", "query"), ("extraParams", "query")]),
        "delete": operation("1st", None, [("session", "cookie")]),
    },
    "/plain": {
        "get": operation(None, None, [("limit", "query")]),
        "post": operation(None),
        "patch": operation("init"),
        "head": operation("ünïcode €"),
    },
    "/plain/{id}": {"get": operation(None, None, [("id", "path"), ("id", "query")])},
    # Parameters described by a media type, one with quotes in its name, in an action that
    # takes the name of the runtime's helper for them.
    "/content/{id}": {"post": {**operation("contentText"), "parameters": [
        {"name": "id", "in": "path", "required": True, "content": {"text/x-'it\"s": {}}},
        {"name": "X-It's", "in": "header", "content": {"application/json": {}}},
        {"name": "q", "in": "query", "content": {"application/json": {}}},
        {"name": "c", "in": "cookie", "content": {"application/json": {}}}]}},
})

# No operations at all, and operations without parameters only.
NO_OPERATIONS = document({})
NO_PARAMETERS = document({"/a": {"get": operation("a"), "post": operation(None)}, "/b": {"get": operation()}})

FIXTURES = [("pets.yaml", PETS), ("hostile.json", HOSTILE_NAMES), ("empty.json", NO_OPERATIONS),
            ("bare.json", NO_PARAMETERS)]


def readme_command():
    """The command line the README type-checks a generated client with."""
    with open(README, encoding="utf-8") as stream:
        match = re.search(r"In that folder it type-checks with\s+`(tsc [^`]*)`", stream.read())
    if match is None:
        sys.exit("the README's fetch client section names no tsc command line")
    return match.group(1)


def check(zarvane, config, path, work):
    out = os.path.join(work, "client-" + os.path.basename(path))
    options = ["-c", config] if config else []
    run = subprocess.run([zarvane, "generate", "client", "fetch", path, "-o", out, *options], capture_output=True,
                         text=True)
    if run.returncode != 0:
        return f"{path}: generate failed ({run.returncode}): {run.stdout}{run.stderr}"
    # The README's line as a shell runs it, with the compiler of tests/yaml_readers first on PATH.
    path_variable = os.path.dirname(os.path.abspath(TSC)) + os.pathsep + os.environ.get("PATH", "")
    tsc = subprocess.run(["sh", "-c", readme_command()], cwd=out, env={**os.environ, "PATH": path_variable},
                         capture_output=True, text=True)
    if tsc.returncode != 0:
        return f"{path}: tsc found errors:\n{tsc.stdout[:4000]}{tsc.stderr}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("zarvane")
    parser.add_argument("--config", help="generator configuration, for a document's custom formats")
    parser.add_argument("documents", nargs="*")
    arguments = parser.parse_intermixed_args()
    if not os.access(TSC, os.X_OK):
        sys.exit(f"tsc is missing at {TSC}: run scripts/setup.sh")
    failures = []
    with tempfile.TemporaryDirectory() as work:
        documents = arguments.documents
        if not documents:
            for name, text in FIXTURES:
                documents.append(os.path.join(work, name))
                with open(documents[-1], "w", encoding="utf-8") as stream:
                    stream.write(text)
        for path in documents:
            failure = check(arguments.zarvane, arguments.config, path, work)
            print(f"{'FAIL' if failure else 'ok'}  {path}", flush=True)
            if failure:
                failures.append(failure)
    for failure in failures:
        print(failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
