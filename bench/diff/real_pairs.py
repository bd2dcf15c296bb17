#!/usr/bin/env python3
"""Runs `zarvane diff` with a baseline binary and a new one over every published pair the
measurements name, and compares what they print, byte for byte, standard error and exit status
included:

- GitHub's REST description between two releases (npm @octokit/openapi 22.0.0 and 23.0.2, with
  bench/github_config.yaml), both ways;
- the payments platform's 3.1 release pairs (../shared/corpus/payments-platform-3.1);
- the search engine's consecutive releases (../shared/corpus/search-engine);
- the workflow platform's two revisions (../shared/corpus/workflow-platform-3.1), both ways;
- the payments company's JSON and YAML twins of one revision
  (../shared/corpus/payments-company-3.0), both ways.

Each pair is compared in the reports given by --reports (REPORT:FORMATTER, by default the
changelog, the detailed JSON and the detailed unix reports). For a detailed JSON report that
differs, it prints the entries only one binary lists, and those whose severity alone changed,
counted by kind, keyword and severity. With --callgrind it also counts the instructions of
each binary's detailed JSON run (valgrind's callgrind: the machine's load does not move them)
and prints them by set, with the pair whose count grew the most.

  bench/diff/real_pairs.py BASELINE_BINARY [NEW_BINARY] [--corpus DIR] [--reports R:F,...] [--callgrind]

NEW_BINARY defaults to build/release/src/cli/zarvane, DIR to ../shared/corpus (beside the
checkout). Runs ZARVANE_JOBS (default 2) commands at once. Run from the repository's root.
"""

import argparse
import collections
import concurrent.futures
import difflib
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "openapi"))
import same_outputs  # noqa: E402  the published pairs and their configurations

JOBS = int(os.environ.get("ZARVANE_JOBS", "2"))


def formats_config(work, name, formats):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as file:
        file.write('version: "1.0"\nopenapi:\n  custom_formats:\n' +
                   "".join(f"    - {{name: {format_name}, type: {kind}}}\n" for format_name, kind in formats))
    return path


def pair_sets(work, corpus):
    """Each set's pairs, as (label, configuration arguments, source, destination)."""
    def from_jobs(jobs):
        pairs = []
        for label, arguments, _ in jobs:
            if label.startswith("diff"):
                config = arguments[arguments.index("--config") + 1]
                pairs.append((label, ["--config", config], arguments[-2], arguments[-1]))
        return pairs
    workflow = os.path.join(corpus, "workflow-platform-3.1")
    workflow_config = formats_config(work, "workflow.yaml", [("time-delta", "string"), ("path", "string")])
    revisions = sorted(os.path.join(workflow, name) for name in os.listdir(workflow) if name.endswith(".json"))
    company = os.path.join(corpus, "payments-company-3.0")
    company_config = formats_config(work, "company.yaml", [("unix-time", "integer")])
    twins = sorted(os.path.join(company, name) for name in os.listdir(company) if name.endswith((".json", ".yaml")))
    both_ways = lambda documents, config: [  # noqa: E731
        (f"diff {os.path.basename(a)} {os.path.basename(b)}", ["--config", config], a, b)
        for a, b in ((documents[0], documents[1]), (documents[1], documents[0]))]
    return {
        "GitHub's description": from_jobs(same_outputs.github_jobs(work, True)),
        "payments platform 3.1": from_jobs(same_outputs.corpus_jobs(
            work, os.path.join(corpus, "payments-platform-3.1"), same_outputs.payments_key, formats=("url",))),
        "search engine": from_jobs(same_outputs.corpus_jobs(
            work, os.path.join(corpus, "search-engine"), same_outputs.search_engine_key)),
        "workflow platform": both_ways(revisions, workflow_config),
        "payments company": both_ways(twins, company_config),
    }


def run(binary, arguments):
    done = subprocess.run([binary, *arguments], capture_output=True, text=True, check=False)
    return done.returncode, done.stdout, done.stderr


def instructions(binary, arguments):
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", binary, *arguments],
                          capture_output=True, text=True, check=False)
    return int(re.search(r"Collected : (\d+)", done.stderr).group(1))


def form_of(command):
    """The report and formatter a diff command asks for, as "report formatter"."""
    return f"{command[command.index('--report') + 1]} {command[command.index('--formatter') + 1]}"


def entry_differences(before, after):
    """The entries of two detailed JSON reports that only one lists, and those whose severity
    alone changed, each counted by (kind, keyword, severity)."""
    without_severity = lambda entry: json.dumps({k: v for k, v in entry.items() if k != "severity"},  # noqa: E731
                                                sort_keys=True)
    matcher = difflib.SequenceMatcher(None, [without_severity(e) for e in before],
                                      [without_severity(e) for e in after], autojunk=False)
    only_before, only_after, reweighed = collections.Counter(), collections.Counter(), collections.Counter()
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal":
            for old, new in zip(before[i1:i2], after[j1:j2]):
                if old != new:
                    reweighed[(old["type"], old["config_key"], old["severity"] + " -> " + new["severity"])] += 1
            continue
        only_before.update((e["type"], e["config_key"], e["severity"]) for e in before[i1:i2])
        only_after.update((e["type"], e["config_key"], e["severity"]) for e in after[j1:j2])
    return only_before, only_after, reweighed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("baseline")
    parser.add_argument("zarvane", nargs="?", default=same_outputs.ZARVANE)
    parser.add_argument("--corpus", default=os.path.join("..", "shared", "corpus"))
    parser.add_argument("--reports", default="changelog:stylish,detailed:json,detailed:unix")
    parser.add_argument("--callgrind", action="store_true", help="count the instructions of each detailed JSON run")
    arguments = parser.parse_args()
    binaries = (os.path.abspath(arguments.baseline), os.path.abspath(arguments.zarvane))
    reports = [form.split(":") for form in arguments.reports.split(",")]
    differing = False
    with tempfile.TemporaryDirectory() as work:
        for name, pairs in pair_sets(work, arguments.corpus).items():
            jobs = [(label, ["diff", *config, "--report", report, "--formatter", formatter, a, b])
                    for label, config, a, b in pairs for report, formatter in reports]

            def compare(job):
                label, command = job
                outcomes = [run(binary, command) for binary in binaries]
                counts = None
                if arguments.callgrind and form_of(command) == "detailed json":
                    counts = [instructions(binary, command) for binary in binaries]
                return label, command, outcomes, counts
            with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
                results = list(pool.map(compare, jobs))
            same = sum(outcomes[0] == outcomes[1] for _, _, outcomes, _ in results)
            print(f"{name}: {same} of {len(results)} runs the same")
            for label, command, (old, new), _ in results:
                if old == new:
                    continue
                differing = True
                form = form_of(command)
                print(f"  differs: {label} ({form}), exit {old[0]} -> {new[0]}")
                if form == "detailed json" and old[1].startswith("[") and new[1].startswith("["):
                    only_before, only_after, reweighed = entry_differences(json.loads(old[1]), json.loads(new[1]))
                    for title, counted in (("only the baseline lists", only_before),
                                           ("only the new binary lists", only_after),
                                           ("severity changed", reweighed)):
                        for key, count in sorted(counted.items()):
                            print(f"    {title}: {count} x {' '.join(key)}")
            counted = [(label, counts) for label, _, _, counts in results if counts]
            if counted:
                baseline = sum(counts[0] for _, counts in counted)
                new = sum(counts[1] for _, counts in counted)
                label, counts = max(counted, key=lambda item: item[1][1] / item[1][0])
                print(f"  instructions: {baseline / 1e6:,.1f} M -> {new / 1e6:,.1f} M ({new / baseline:.4f}); "
                      f"most grown: {label} {counts[0] / 1e6:,.1f} M -> {counts[1] / 1e6:,.1f} M "
                      f"({counts[1] / counts[0]:.4f})")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
