#!/usr/bin/env python3
"""Runs two binaries over published descriptions and compares what they print and write, byte
for byte, standard error and exit status included:

- GitHub's REST description (npm @octokit/openapi, with bench/github_config.yaml): `lint` with
  the recommended and the `all` rule sets (json and stylish), `diff` against its release before
  (detailed, json) both ways, and the trees of `generate doc html`, `server spring`, `server
  express` and `client fetch`; `generate data` over every component schema, of which only the
  exit status and the messages compare (the values are random), as the site's pages compare
  without their examples;
- the payments platform's 3.1 descriptions (../shared/corpus/payments-platform-3.1): `lint` with
  every rule (json) for each, `diff` (detailed, json) for each release pair;
- the search engine's releases (../shared/corpus/search-engine): `lint` with every rule (json)
  for each, `diff` (detailed, json) for each pair of consecutive releases.

Prints the count of comparisons per set and each one that differs or that neither binary could
run (exit status 2 from both: a document not found, say, which would make every run the same);
exit 1 when one does.

  bench/openapi/same_outputs.py BASELINE_BINARY [NEW_BINARY] [--corpus DIR] [--skip-data]

NEW_BINARY defaults to build/release/src/cli/zarvane, DIR to ../shared/corpus (beside the
checkout). Runs ZARVANE_JOBS (default 2) commands at once. Run from the repository's root.
"""

import argparse
import concurrent.futures
import filecmp
import json
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ZARVANE = os.path.join(ROOT, "build/release/src/cli/zarvane")
GITHUB_CONFIG = os.path.join(ROOT, "bench/github_config.yaml")
JOBS = int(os.environ.get("ZARVANE_JOBS", "2"))


def published(*packages):
    folder = subprocess.run([os.path.join(ROOT, "scripts/published.sh"), *packages], check=True,
                            stdout=subprocess.PIPE, text=True).stdout.strip()
    return os.path.join(folder, "node_modules")


def config_with(work, name, rules, formats_from=None):
    """A configuration extending the rule set, with the custom formats of formats_from."""
    text = 'version: "1.0"\n'
    if formats_from:
        with open(formats_from, encoding="utf-8") as file:
            text += "".join(line for line in file if not line.startswith(("#", "version")))
    text += f"commands:\n  lint:\n    extends: [{rules}]\n"
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    return path


def outcome(binary, arguments, folder):
    """The exit status and what one run, in the folder, printed; the folder's name read as RUN,
    so that both sides' texts compare."""
    run = subprocess.run([binary, *arguments], capture_output=True, text=True, cwd=folder, check=False)
    return run.returncode, run.stdout.replace(folder, "RUN"), run.stderr.replace(folder, "RUN")


# The site's examples are drawn at random (values made for a schema, one of a document's own
# named examples), and the record of the files written holds their hashes: these compare
# without them.
RANDOM_EXAMPLES = re.compile(r"<(RequestExample|ResponseExamples)\b.*?</\1>", re.S)
RECORD = ".zarvane-generated"


def without_examples(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as file:
        return RANDOM_EXAMPLES.sub("", file.read())


def same_trees(first, second, random_examples):
    pending = [filecmp.dircmp(first, second)]
    while pending:
        current = pending.pop()
        if current.left_only or current.right_only or current.funny_files:
            return False
        _, mismatch, errors = filecmp.cmpfiles(current.left, current.right, current.common_files, shallow=False)

        def differs(name):
            if not random_examples or not (name == RECORD or name.endswith(".astro")):
                return True
            return name != RECORD and (without_examples(os.path.join(current.left, name)) !=
                                       without_examples(os.path.join(current.right, name)))
        if errors or any(differs(name) for name in mismatch):
            return False
        pending.extend(current.subdirs.values())
    return True


def compare(jobs, baseline, zarvane, work):
    """Runs each job (a label, the arguments with OUT standing for the output folder, and
    whether it writes a tree) with both binaries, each in a folder of its own; gives the labels
    that differ, and those that neither could run."""
    def one(index_job):
        index, (label, arguments, writes) = index_job
        folders = [os.path.join(work, f"{side}{index}") for side in ("a", "b")]
        outcomes = []
        for binary, folder in zip((baseline, zarvane), folders):
            os.makedirs(folder)
            out = os.path.join(folder, "out")
            outcomes.append(outcome(binary, [out if argument == "OUT" else argument for argument in arguments], folder))
        same = outcomes[0] == outcomes[1] and (
            not writes or same_trees(*(os.path.join(f, "out") for f in folders), random_examples=arguments[1] == "doc"))
        subprocess.run(["rm", "-rf", *folders], check=True)
        return label, same, outcomes[0][0] == outcomes[1][0] == 2
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        results = list(pool.map(one, enumerate(jobs)))
    return ([label for label, same, _ in results if not same],
            [label for label, same, not_run in results if same and not_run])


def github_jobs(work, skip_data):
    modules = published("@octokit/openapi", "octokit-openapi-22")
    current = os.path.join(modules, "@octokit/openapi/generated/api.github.com.json")
    before = os.path.join(modules, "octokit-openapi-22/generated/api.github.com.json")
    jobs = []
    for rules in ("recommended", "all"):
        config = config_with(work, f"github-{rules}.yaml", rules, GITHUB_CONFIG)
        for formatter in ("json", "stylish"):
            jobs.append((f"lint {rules} {formatter}", ["lint", "--config", config, "--formatter", formatter, current],
                         False))
    for source, destination in ((before, current), (current, before)):
        jobs.append((f"diff {os.path.basename(os.path.dirname(os.path.dirname(source)))}",
                     ["diff", "--config", GITHUB_CONFIG, "--report", "detailed", "--formatter", "json", source,
                      destination], False))
    for target in (["doc", "html"], ["server", "spring"], ["server", "express"], ["client", "fetch"]):
        jobs.append((f"generate {' '.join(target)}", ["generate", *target, current, "-c", GITHUB_CONFIG, "-o", "OUT"],
                     True))
    if not skip_data:
        with open(current, encoding="utf-8") as file:
            names = list(json.load(file)["components"]["schemas"])
        for name in names:
            pointer = "/components/schemas/" + name.replace("~", "~0").replace("/", "~1")
            # The values are random: only what is printed and the exit status compare.
            jobs.append((f"generate data {pointer}",
                         ["generate", "data", current, "-c", GITHUB_CONFIG, "-p", pointer, "-n", "3", "-o",
                          "values.json"], False))
    return jobs


def release_pairs(folder, key):
    """The documents of the folder in release order, each pair of consecutive ones of a name."""
    series = defaultdict(list)
    for name in os.listdir(folder):
        if name.endswith(".json"):
            series_name, order = key(name)
            series[series_name].append((order, os.path.join(folder, name)))
    pairs = []
    for documents in series.values():
        documents.sort()
        pairs += [(a[1], b[1]) for a, b in zip(documents, documents[1:])]
    return pairs


def corpus_jobs(work, folder, key, formats=()):
    # The runs start in folders of their own: the documents are named from the root.
    folder = os.path.abspath(folder)
    config = os.path.join(work, os.path.basename(folder) + ".yaml")
    with open(config, "w", encoding="utf-8") as file:
        file.write('version: "1.0"\n')
        if formats:
            file.write("openapi:\n  custom_formats:\n" +
                       "".join(f"    - {{name: {name}, type: string}}\n" for name in formats))
        file.write("commands:\n  lint:\n    extends: [all]\n")
    documents = sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".json"))
    jobs = [(f"lint {os.path.basename(document)}", ["lint", "--config", config, "--formatter", "json", document],
             False) for document in documents]
    jobs += [(f"diff {os.path.basename(a)} {os.path.basename(b)}",
              ["diff", "--config", config, "--report", "detailed", "--formatter", "json", a, b], False)
             for a, b in release_pairs(folder, key)]
    return jobs


def payments_key(name):
    found = re.match(r"(.*)-v(\d+)\.json$", name)
    return (found.group(1), int(found.group(2))) if found else (name, 0)


def search_engine_key(name):
    stem = name.removesuffix(".json")
    return ("releases", (1, ()) if stem == "main" else (0, tuple(int(part) for part in stem.split("."))))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("baseline")
    parser.add_argument("zarvane", nargs="?", default=ZARVANE)
    parser.add_argument("--corpus", default=os.path.join("..", "shared", "corpus"))
    parser.add_argument("--skip-data", action="store_true", help="leave out generate data over GitHub's schemas")
    arguments = parser.parse_args()
    baseline, zarvane = os.path.abspath(arguments.baseline), os.path.abspath(arguments.zarvane)
    differing = []
    with tempfile.TemporaryDirectory() as work:
        sets = {
            "GitHub's description": github_jobs(work, arguments.skip_data),
            "payments platform 3.1": corpus_jobs(work, os.path.join(arguments.corpus, "payments-platform-3.1"),
                                                 payments_key, formats=("url",)),
            "search engine": corpus_jobs(work, os.path.join(arguments.corpus, "search-engine"), search_engine_key),
        }
        for name, jobs in sets.items():
            found, not_run = compare(jobs, baseline, zarvane, work)
            print(f"{name}: {len(jobs) - len(found)} of {len(jobs)} runs the same"
                  + (f", {len(not_run)} of them run by neither binary" if not_run else ""))
            differing += [f"differs: {name}: {label}" for label in found]
            differing += [f"run by neither binary: {name}: {label}" for label in not_run]
    for label in differing:
        print(f"  {label}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
