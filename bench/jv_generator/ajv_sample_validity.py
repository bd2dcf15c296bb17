#!/usr/bin/env python3
"""Has ajv, an independent validator (Ajv2020 with ajv-formats; 3.0 schemas converted first),
judge five values `zarvane generate data` writes for every component schema
of GitHub's REST description and of every @readme/oas-examples JSON document our reader
accepts. Prints per document the schemas whose five values all validate and each one that
does not, then the totals.

  bench/jv_generator/ajv_sample_validity.py [DOCUMENT ...]

Uses build/release/src/cli/zarvane (built when missing) and node with the packages under
ZARVANE_CORPUS (default /work/scratch/corpus/node_modules).
"""

import json
import os
import subprocess
import sys
import tempfile

from generate_data_validity import documents, write_all
from sample_bench import CORPUS, build

JUDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ajv_judge.js")


def check(document, work):
    written = write_all(document, work)
    if written is None or isinstance(written, str):
        return written
    values, errors, values_path = written
    run = subprocess.run(["node", JUDGE, document, values_path], capture_output=True, text=True, check=True)
    judged = json.loads(run.stdout)
    return len(values) + len(errors), judged["valid"], judged["failures"], errors


def main():
    build(checker=False)
    total = total_valid = 0
    for document in documents(sys.argv[1:]):
        with tempfile.TemporaryDirectory() as work:
            result = check(document, work)
        if result is None:
            continue
        name = os.path.relpath(document, CORPUS)
        if isinstance(result, str):
            print(f"== {name}: refused by the reader: {result}")
            continue
        schemas, valid, failures, errors = result
        total += schemas
        total_valid += valid
        print(f"== {name}: ajv accepts all five values of {valid} of {schemas} schemas")
        for schema, message in sorted(failures.items()):
            print(f"   invalid {schema}: {message}")
        for schema, message in sorted(errors.items()):
            print(f"   not generated {schema}: {message.splitlines()[-1] if message else ''}")
    print(f"== all: ajv accepts all five values of {total_valid} of {total} schemas "
          f"({100.0 * total_valid / max(total, 1):.1f} %)")


if __name__ == "__main__":
    main()
