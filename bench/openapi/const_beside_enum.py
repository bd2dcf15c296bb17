#!/usr/bin/env python3
"""The workflow platform's November 2024 revision (../shared/corpus/workflow-platform-3.1/
2024-11-19-ce75a5e393.json), which writes `const` beside `enum` 28 times, through each binary:
`lint` with the recommended and the `all` rule sets, `diff` against its neighbour revision
(2026-07-23-502c9935c5.json) both ways, and `generate data -n 10` for every component schema,
every value judged by python-jsonschema (draft 2020-12, formats checked), and the values of the
properties written with both keywords checked to be their const. The neighbour revision, which
writes no such schema, goes through `lint` with both rule sets too: the reports of the two
binaries must be byte for byte the same there. Both revisions use formats that no standard
defines (`time-delta`, `path`), declared in a configuration as the README says.

Prints per binary the exit status, the count of findings or changes and the CPU time (user +
sys of the runs; the machine is shared, so CPU time tells more than wall time).

  bench/openapi/const_beside_enum.py [--baseline BINARY] [--zarvane BINARY] [--corpus DIR]

Uses build/release/src/cli/zarvane unless --zarvane names another; runs ZARVANE_JOBS
(default 2) schemas at once. Run from the repository's root.
"""

import argparse
import concurrent.futures
import json
import os
import resource
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ZARVANE = os.path.join(ROOT, "build/release/src/cli/zarvane")
CORPUS = os.path.join("..", "shared", "corpus", "workflow-platform-3.1")
REVISION = "2024-11-19-ce75a5e393.json"
NEIGHBOUR = "2026-07-23-502c9935c5.json"
JOBS = int(os.environ.get("ZARVANE_JOBS", "2"))
VALUES_PER_SCHEMA = 10
CONFIG = """\
version: "1.0"
openapi:
  custom_formats:
    - {name: time-delta, type: number}
    - {name: path, type: string}
commands:
  lint:
    extends: [%s]
"""


def cpu_of(run):
    """Runs the command; gives its completed process and its CPU seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = run()
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return done, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def zarvane(binary, *arguments):
    return cpu_of(lambda: subprocess.run([binary, *arguments], capture_output=True, text=True, check=False))


def token(name):
    return name.replace("~", "~0").replace("/", "~1")


def const_beside_enum(value, pointer=""):
    """The pointers of the schemas that write both keywords, with their const."""
    if isinstance(value, dict):
        if "const" in value and "enum" in value:
            yield pointer, value["const"]
        for key, member in value.items():
            yield from const_beside_enum(member, pointer + "/" + token(key))
    elif isinstance(value, list):
        for index, member in enumerate(value):
            yield from const_beside_enum(member, f"{pointer}/{index}")


def lint(binary, document, configs):
    """Per rule set: the exit status, the report and the CPU seconds."""
    return {rules: zarvane(binary, "lint", "--config", config, "--formatter", "json", document)
            for rules, config in configs.items()}


def summary(report):
    """The count of findings of a json lint report, and of its errors."""
    try:
        findings = [finding for file in json.loads(report) for finding in file["messages"]]
    except (json.JSONDecodeError, KeyError, TypeError):
        return "no report"
    errors = sum(finding["severity"] == "error" for finding in findings)
    return f"{len(findings)} findings ({errors} errors)"


def generate(binary, document, config, pointer, output):
    done, cpu = zarvane(binary, "generate", "data", document, "-c", config, "-p", pointer, "-n",
                        str(VALUES_PER_SCHEMA), "-o", output)
    if done.returncode != 0:
        return None, " ".join(done.stderr.split()) or f"status {done.returncode}", cpu
    with open(output, encoding="utf-8") as file:
        return json.load(file), None, cpu


def judge_data(binary, document_path, config, work):
    """Generates values for every component schema; gives the line of counts and the failures."""
    with open(document_path, encoding="utf-8") as file:
        document = json.load(file)
    names = list(document["components"]["schemas"])
    pointers = [f"/components/schemas/{token(name)}" for name in names]
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        runs = list(pool.map(lambda item: generate(binary, document_path, config, item[1],
                                                   os.path.join(work, f"data{item[0]}.json")), enumerate(pointers)))
    cpu = sum(run[2] for run in runs)
    refused = [(pointer, run[1]) for pointer, run in zip(pointers, runs) if run[0] is None]
    if len(refused) == len(pointers):
        return f"all {len(pointers)} schemas refused ({refused[0][1][:120]}), {cpu:.1f} s CPU", []
    failures = []
    values = 0
    for pointer, (written, _, _) in zip(pointers, runs):
        if written is None:
            continue
        validator = Draft202012Validator({**document, "$ref": "#" + pointer},
                                         format_checker=Draft202012Validator.FORMAT_CHECKER)
        for value in written:
            values += 1
            error = next(validator.iter_errors(value), None)
            if error:
                failures.append(f"{pointer}: python-jsonschema refuses {json.dumps(value)[:200]}: {error.message}")
                break
    # The properties that write both keywords hold their const in every value of their schema.
    consts = 0
    for place, constant in const_beside_enum(document["components"]["schemas"], "/components/schemas"):
        parts = place.split("/")
        if len(parts) != 6 or parts[4] != "properties":
            continue
        pointer, name = "/".join(parts[:4]), parts[5]
        written = runs[pointers.index(pointer)][0]
        for value in written or []:
            if name in value:
                consts += 1
                if value[name] != constant:
                    failures.append(f"{place}: {json.dumps(value[name])} is not the const {json.dumps(constant)}")
    line = (f"{len(pointers)} schemas, {len(refused)} refused, {values} values, {len(failures)} refused by "
            f"python-jsonschema or off their const ({consts} values of properties with both keywords), "
            f"{cpu:.1f} s CPU")
    return line, failures + [f"refused {pointer}: {reason}" for pointer, reason in refused]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--baseline", help="a second binary to run the same way, for comparison")
    parser.add_argument("--zarvane", default=ZARVANE)
    parser.add_argument("--corpus", default=CORPUS)
    arguments = parser.parse_args()
    revision = os.path.abspath(os.path.join(arguments.corpus, REVISION))
    neighbour = os.path.abspath(os.path.join(arguments.corpus, NEIGHBOUR))
    with open(revision, encoding="utf-8") as file:
        print(f"{REVISION}: {len(list(const_beside_enum(json.load(file))))} schemas write const beside enum")
    binaries = {"zarvane": os.path.abspath(arguments.zarvane)}
    if arguments.baseline:
        binaries["baseline"] = os.path.abspath(arguments.baseline)
    failed = False
    neighbour_reports = {}
    with tempfile.TemporaryDirectory() as work:
        configs = {}
        for rules in ("recommended", "all"):
            configs[rules] = os.path.join(work, f"{rules}.yaml")
            with open(configs[rules], "w", encoding="utf-8") as file:
                file.write(CONFIG % rules)
        for name, binary in binaries.items():
            print(f"== {name}")
            for rules, (done, cpu) in lint(binary, revision, configs).items():
                print(f"lint {REVISION} ({rules}): exit {done.returncode}, {summary(done.stdout)}, {cpu:.2f} s CPU"
                      + (f"; {' '.join(done.stderr.split())[:160]}" if done.returncode == 2 else ""))
            neighbour_reports[name] = {rules: (done.returncode, done.stdout, done.stderr)
                                       for rules, (done, _) in lint(binary, neighbour, configs).items()}
            for source, destination in ((revision, neighbour), (neighbour, revision)):
                done, cpu = zarvane(binary, "diff", "--config", configs["recommended"], "--report", "detailed",
                                    source, destination)
                changes = [line for line in done.stdout.splitlines() if line.startswith(" ")]
                breaking = sum(" breaking " in line for line in changes)
                print(f"diff {os.path.basename(source)} -> {os.path.basename(destination)}: exit {done.returncode}, "
                      f"{len(changes)} detailed changes ({breaking} breaking), {cpu:.2f} s CPU")
            line, failures = judge_data(binary, revision, configs["recommended"], work)
            print(f"generate data {REVISION}: {line}")
            for failure in failures[:20]:
                print("  " + failure)
            failed = failed or (name == "zarvane" and bool(failures))
    if "baseline" in neighbour_reports:
        same = neighbour_reports["baseline"] == neighbour_reports["zarvane"]
        print(f"lint {NEIGHBOUR} (recommended, all): reports and exit statuses "
              f"{'byte for byte the same' if same else 'DIFFER'} in both binaries")
        failed = failed or not same
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
