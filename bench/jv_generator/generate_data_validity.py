#!/usr/bin/env python3
"""Runs `zarvane generate data` for every component schema of GitHub's REST description and
of the OpenAPI 3 JSON documents of @readme/oas-examples, ten values per schema, and has our
JSON Schema validator (formats asserted; bench_sample_values writtenValues) judge them.
Prints, per document, the schemas whose five values all validate, and the exceptions
grouped by their first problem.

  bench/jv_generator/generate_data_validity.py [DOCUMENT ...]

Uses build/release/src/cli/zarvane and build/bench/bench/bench_sample_values, building
them (with ZARVANE_JOBS jobs, default 2; as many runs at once) when missing. The documents
are installed by scripts/published.sh when missing.
"""

import concurrent.futures
import glob
import json
import os
import subprocess
import sys
import tempfile

from sample_bench import JOBS, ZARVANE, build, github_description, published_modules, run_checker

VALUES_PER_SCHEMA = 10

# The string formats GitHub's description and @readme/oas-examples use beyond the built-in
# ones. They mean nothing to the generator or a judge: any string fits them.
CUSTOM_FORMATS = ["timestamp", "repo.nwo", "binary", "blob", "json", "uriref", "iso-country-code", "url", "string",
                  "unknown-format"]
CONFIG = 'version: "1.0"\nopenapi:\n  custom_formats:\n' + "".join(
    f"    - {{name: {name}, type: string}}\n" for name in CUSTOM_FORMATS)


def documents(arguments):
    if arguments:
        return arguments
    found = [github_description()]
    examples = os.path.join(published_modules("@readme/oas-examples"), "@readme/oas-examples")
    for version in ("3.0", "3.1"):
        found += sorted(glob.glob(os.path.join(examples, version, "json", "*.json")))
    return found


def shown(document):
    """A document's name as printed: within the published documents, from its package on."""
    return os.path.relpath(document, published_modules())


def pointer_token(name):
    return name.replace("~", "~0").replace("/", "~1")


def generate(document, config, index, name, work):
    output = os.path.join(work, f"{index}.json")
    command = [ZARVANE, "generate", "data", document, "-p", "/components/schemas/" + pointer_token(name),
               "-n", str(VALUES_PER_SCHEMA), "-o", output, "-c", config]
    run = subprocess.run(command, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        return name, None, (run.stdout + run.stderr).strip()
    with open(output, encoding="utf-8") as file:
        return name, json.load(file), None


def generate_all(document, work):
    """Ten values of every component schema: None for a document without schemas, the
    reader's first problem for one it refuses, else (values by name, errors by name)."""
    with open(document, encoding="utf-8") as file:
        names = list((json.load(file).get("components") or {}).get("schemas") or {})
    if not names:
        return None
    config = os.path.join(work, "zarvane.yaml")
    with open(config, "w", encoding="utf-8") as file:
        file.write(CONFIG)
    # A document the reader refuses gives no value for any schema: named once, not counted.
    _, _, error = generate(document, config, 0, names[0], work)
    if error and error.startswith("Problems in "):
        return error.splitlines()[1]
    values, errors = {}, {}
    with concurrent.futures.ThreadPoolExecutor(int(JOBS)) as pool:
        for name, written, error in pool.map(lambda entry: generate(document, config, *entry, work),
                                               enumerate(names)):
            if error is None:
                values[name] = written
            else:
                errors[name] = error
    return values, errors


def write_all(document, work):
    """generate_all, with the values and errors also written to one file for a judge
    ({"values": {schema: [values]}, "errors": {schema: reason}}): (values, errors, path), or
    generate_all's None or refusal."""
    generated = generate_all(document, work)
    if generated is None or isinstance(generated, str):
        return generated
    values, errors = generated
    values_path = os.path.join(work, "values.json")
    with open(values_path, "w", encoding="utf-8") as file:
        json.dump({"values": values, "errors": errors}, file)
    return values, errors, values_path


def check(document, work):
    written = write_all(document, work)
    if written is None or isinstance(written, str):
        return written
    _, _, values_path = written
    counters, exceptions = run_checker(document, "writtenValues", values_path)
    return int(counters["schemas"]), int(counters["valid"]), exceptions


def main():
    build()
    total_schemas = total_valid = 0
    for document in documents(sys.argv[1:]):
        with tempfile.TemporaryDirectory() as work:
            result = check(document, work)
        if result is None:
            continue
        if isinstance(result, str):
            print(f"== {shown(document)}: refused by the reader: {result}")
            continue
        schemas, valid, exceptions = result
        total_schemas += schemas
        total_valid += valid
        print(f"== {shown(document)}: {valid} of {schemas} schemas valid")
        if exceptions:
            print(exceptions.rstrip())
    print(f"== all: {total_valid} of {total_schemas} schemas give {VALUES_PER_SCHEMA} values that validate "
          f"({100.0 * total_valid / max(total_schemas, 1):.1f} %)")


if __name__ == "__main__":
    main()
