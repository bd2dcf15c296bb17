#!/usr/bin/env python3
"""Has ajv, an independent validator (Ajv2020 with ajv-formats; 3.0 schemas converted first),
judge the ten values `zarvane generate data` writes for every component schema of GitHub's
REST description and of every @readme/oas-examples JSON document our reader accepts (their
custom formats declared). Prints per document the schemas all of whose values validate, each
one that does not, and each schema refused with its reason; then the totals: values judged,
values ajv refuses, and refusals by reason. Ends 1 when ajv refuses any value written.

  bench/jv_generator/ajv_sample_validity.py [DOCUMENT ...]

Uses build/release/src/cli/zarvane (built when missing) and node with ajv from the folder of
published documents (scripts/published.sh), installed there when missing.
"""

import collections
import json
import os
import re
import subprocess
import sys
import tempfile

from generate_data_validity import CUSTOM_FORMATS, VALUES_PER_SCHEMA, documents, shown, write_all
from sample_bench import build, published_modules

JUDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ajv_judge.js")


def check(document, work):
    written = write_all(document, work)
    if written is None or isinstance(written, str):
        return written
    values, errors, values_path = written
    run = subprocess.run(["node", JUDGE, document, values_path], capture_output=True, text=True, check=True,
                         env={**os.environ, "CUSTOM_FORMATS": ",".join(CUSTOM_FORMATS)})
    return len(values) + len(errors), json.loads(run.stdout), errors


def reason(message):
    """The refusal's last line without its place, so that alike refusals group."""
    line = message.splitlines()[-1] if message else ""
    return re.sub(r" at [^ ]+ \(\d+, \d+\)$", "", line)


def main():
    published_modules("ajv", "ajv-formats")
    build(checker=False)
    total = total_valid = total_values = total_invalid = 0
    refusals = collections.Counter()
    for document in documents(sys.argv[1:]):
        with tempfile.TemporaryDirectory() as work:
            result = check(document, work)
        if result is None:
            continue
        name = shown(document)
        if isinstance(result, str):
            print(f"== {name}: refused by the reader: {result}")
            continue
        schemas, judged, errors = result
        total += schemas
        total_valid += judged["valid"]
        total_values += judged["values"]
        total_invalid += judged["invalid"]
        print(f"== {name}: ajv accepts all {VALUES_PER_SCHEMA} values of {judged['valid']} of {schemas} schemas")
        for schema, message in sorted(judged["failures"].items()):
            print(f"   invalid {schema}: {message}")
        for schema, message in sorted(errors.items()):
            print(f"   not generated {schema}: {reason(message)}")
            refusals[reason(message)] += 1
    print(f"== all: ajv accepts all {VALUES_PER_SCHEMA} values of {total_valid} of {total} schemas; "
          f"{total_invalid} of {total_values} values invalid; {sum(refusals.values())} schemas refused")
    for message, count in refusals.most_common():
        print(f"   {count} refused: {message}")
    sys.exit(1 if total_invalid else 0)


if __name__ == "__main__":
    main()
