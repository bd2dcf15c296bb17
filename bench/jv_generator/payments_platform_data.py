#!/usr/bin/env python3
"""Runs `zarvane generate data` over every 3.1 description of the payments platform
(../shared/corpus/payments-platform-3.1): ten values for every component schema and for every
schema slot written as a `$ref` with keywords beside it (not only texts or x- members), each
slot by its own JSON Pointer. ajv's 2020-12 dialect (ajv_judge.js, formats checked) judges
every value against the schema as written. Prints per binary the schemas refused, the values
ajv refuses (with the first of each schema, slots apart) and the CPU time of the runs (user +
sys; the machine is shared, so CPU time tells more than wall time).

  bench/jv_generator/payments_platform_data.py [--baseline BINARY] [--zarvane BINARY]
                                               [--corpus DIR] [--match TEXT]

One description writes `format: url`, which means nothing to the generator or a judge: a
configuration declares it, and any string fits it.

Uses build/release/src/cli/zarvane unless --zarvane names another; runs ZARVANE_JOBS (default
2) schemas at once; node loads ajv from the folder of published documents. Run from the
repository's root.
"""

import argparse
import concurrent.futures
import json
import os
import resource
import subprocess
import sys
import tempfile

from sample_bench import JOBS, ZARVANE, published_modules

JUDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ajv_judge.js")
CORPUS = os.path.join("..", "shared", "corpus", "payments-platform-3.1")
VALUES_PER_SCHEMA = 10
# Members beside a "$ref" that leave it a reference: texts, and extensions.
TEXTS = {"$ref", "description", "summary"}
CUSTOM_FORMATS = ["url"]
CONFIG = 'version: "1.0"\nopenapi:\n  custom_formats:\n' + "".join(
    f"    - {{name: {name}, type: string}}\n" for name in CUSTOM_FORMATS)


def token(name):
    return name.replace("~", "~0").replace("/", "~1")


def beside_reference_slots(value, pointer=""):
    """The pointers of the objects holding a "$ref" with schema keywords beside it."""
    if isinstance(value, dict):
        if isinstance(value.get("$ref"), str) and any(k not in TEXTS and not k.startswith("x-") for k in value):
            yield pointer
        for key, member in value.items():
            if key not in ("example", "examples"):
                yield from beside_reference_slots(member, pointer + "/" + token(key))
    elif isinstance(value, list):
        for index, member in enumerate(value):
            yield from beside_reference_slots(member, f"{pointer}/{index}")


def generate(binary, document, pointer, output, config):
    """The values written (or None and the refusal), and the CPU seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    run = subprocess.run([binary, "generate", "data", document, "-p", pointer, "-n", str(VALUES_PER_SCHEMA),
                          "-o", output, "-c", config], capture_output=True, text=True, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if run.returncode != 0:
        return None, " ".join(run.stderr.split()) or f"status {run.returncode}", cpu
    with open(output, encoding="utf-8") as file:
        return json.load(file), None, cpu


def judge(document_path, values, work):
    values_path = os.path.join(work, "values.json")
    with open(values_path, "w", encoding="utf-8") as file:
        json.dump({"values": values}, file)
    run = subprocess.run(["node", JUDGE, document_path, values_path], capture_output=True, text=True, check=True,
                         env={**os.environ, "CUSTOM_FORMATS": ",".join(CUSTOM_FORMATS)})
    return json.loads(run.stdout)


class Tally:
    def __init__(self):
        self.schemas = self.slots = self.refused = self.values = self.invalid = 0
        self.cpu = 0.0
        self.failures = []  # (document, schema, message)
        self.refusals = []

    def line(self, name):
        return (f"{name}: {self.schemas} schemas ({self.slots} beside-$ref slots), {self.refused} refused, "
                f"{self.values} values, {self.invalid} refused by ajv 2020 "
                f"({len(self.failures)} schemas), {self.cpu:.1f} s CPU")


def run_binary(binary, documents, tally, work):
    config = os.path.join(work, "config.yaml")
    with open(config, "w", encoding="utf-8") as file:
        file.write(CONFIG)
    for document in documents:
        with open(document, encoding="utf-8") as file:
            parsed = json.load(file)
        names = [f"/components/schemas/{token(name)}" for name in parsed.get("components", {}).get("schemas", {})]
        slots = list(beside_reference_slots(parsed))
        pointers = names + [slot for slot in slots if slot not in names]
        tally.schemas += len(pointers)
        tally.slots += len(slots)
        values = {}
        with concurrent.futures.ThreadPoolExecutor(int(JOBS)) as pool:
            runs = pool.map(lambda item: (item[1], generate(binary, document, item[1],
                                                             os.path.join(work, f"{item[0]}.json"), config)),
                            enumerate(pointers))
            for pointer, (written, refusal, cpu) in runs:
                tally.cpu += cpu
                if written is None:
                    tally.refused += 1
                    tally.refusals.append((os.path.basename(document), pointer, refusal))
                else:
                    values[pointer] = written
        judged = judge(document, values, work)
        tally.values += judged["values"]
        tally.invalid += judged["invalid"]
        for pointer, message in judged["failures"].items():
            slot = " (beside-$ref slot)" if pointer in slots else ""
            tally.failures.append((os.path.basename(document), pointer + slot, message))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zarvane", default=ZARVANE)
    parser.add_argument("--baseline")
    parser.add_argument("--corpus", default=CORPUS)
    parser.add_argument("--match", default="", help="only the documents whose name holds this text")
    arguments = parser.parse_args()
    published_modules("ajv", "ajv-formats")
    documents = sorted(os.path.join(arguments.corpus, name) for name in os.listdir(arguments.corpus)
                       if name.endswith(".json") and arguments.match in name)
    binaries = {"new": arguments.zarvane}
    if arguments.baseline:
        binaries["baseline"] = arguments.baseline
    tallies = {}
    with tempfile.TemporaryDirectory() as work:
        for name, binary in binaries.items():
            tallies[name] = Tally()
            run_binary(os.path.abspath(binary), documents, tallies[name], work)
    print(f"{len(documents)} documents, {VALUES_PER_SCHEMA} values a schema")
    for name, tally in tallies.items():
        print(tally.line(name))
        for document, pointer, message in tally.refusals[:20]:
            print(f"  refused {document} {pointer}: {message[:160]}")
        for document, pointer, message in tally.failures[:20]:
            print(f"  ajv {document} {pointer}: {message[:160]}")
    return 1 if tallies["new"].invalid else 0


if __name__ == "__main__":
    sys.exit(main())
