#!/usr/bin/env python3
"""Diffs each consecutive release pair of the payments platform's 3.1 descriptions
(../shared/corpus/payments-platform-3.1: ServiceName-vN.json, the versions of one service in
order) with the new binary and a baseline one, in turn, and prints per binary the CPU time
(user + sys of the diff processes, the median of REPS runs a pair, summed over the pairs), the
entries of the detailed report, and the exit statuses that differ; then the entries one binary
lists and the other does not, counted by kind and keyword, telling those placed in an object
that holds a "$ref" (a keyword beside it). On a loaded machine CPU time tells more than wall
time.

  bench/diff/payments_platform_pairs.py BASELINE_BINARY [NEW_BINARY] [--reps N] [--corpus DIR]

NEW_BINARY defaults to build/release/src/cli/zarvane, DIR to ../shared/corpus/payments-platform-3.1
(beside the checkout). Run from the repository's root.
"""

import argparse
import os
import re
import resource
import statistics
import subprocess
import sys
from collections import Counter, defaultdict

CORPUS = os.path.join("..", "shared", "corpus", "payments-platform-3.1")


def release_pairs():
    versions = defaultdict(list)
    for name in os.listdir(CORPUS):
        match = re.fullmatch(r"(.+)-v(\d+)\.json", name)
        if match:
            versions[match.group(1)].append((int(match.group(2)), name))
    for service in sorted(versions):
        ordered = [name for _, name in sorted(versions[service])]
        yield from zip(ordered, ordered[1:])


def diff(binary, old, new):
    """The CPU seconds, the status and the entries of one detailed diff."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    run = subprocess.run([binary, "diff", "--report", "detailed", "--formatter", "unix",
                          os.path.join(CORPUS, old), os.path.join(CORPUS, new)], capture_output=True, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, run.returncode, run.stdout.splitlines()


def beside_reference(place):
    """Whether the entry's place (FILE:LINE:COLUMN) is a member of an object holding a "$ref",
    in the descriptions' layout: one member a line, nested members indented deeper."""
    path, line, _ = place.rsplit(":", 2)
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    at = int(line) - 1
    if '"$ref"' in lines[at]:
        return True
    indent = len(lines[at]) - len(lines[at].lstrip())
    for step in (-1, 1):
        index = at + step
        while 0 <= index < len(lines):
            text = lines[index]
            own = len(text) - len(text.lstrip())
            if own < indent and text.strip():
                break
            if own == indent and text.lstrip().startswith('"$ref"'):
                return True
            index += step
    return False


def entry_key(entry):
    """An entry without its place, and its place."""
    place, _, text = entry.partition(": ")
    return text, place


def tell_apart(only):
    """Counts of entries by kind and keyword, beside a "$ref" or not."""
    counts = Counter()
    for entry in only:
        text, place = entry_key(entry)
        words = text.split()
        counts[(" ".join(words[:2]), beside_reference(os.path.join(CORPUS, os.path.basename(place))))] += 1
    return counts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("baseline")
    parser.add_argument("new", nargs="?", default=os.path.join("build", "release", "src", "cli", "zarvane"))
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--corpus", default=os.path.join("..", "shared", "corpus", "payments-platform-3.1"))
    arguments = parser.parse_args()
    global CORPUS  # pylint: disable=global-statement
    CORPUS = arguments.corpus
    binaries = {"baseline": arguments.baseline, "new": arguments.new}
    cpu = {name: 0.0 for name in binaries}
    entries = {name: 0 for name in binaries}
    pairs = list(release_pairs())
    only = {name: [] for name in binaries}
    for old, new in pairs:
        results = {}
        for name, binary in binaries.items():
            runs = []
            for _ in range(arguments.reps):
                runs.append(diff(binary, old, new))
            cpu[name] += statistics.median(run[0] for run in runs)
            entries[name] += len(runs[0][2])
            results[name] = runs[0]
        base, now = results["baseline"], results["new"]
        only["new"] += sorted(set(now[2]) - set(base[2]))
        only["baseline"] += sorted(set(base[2]) - set(now[2]))
        if base[1] != now[1] or len(base[2]) != len(now[2]):
            print(f"{old} -> {new}: status {base[1]} -> {now[1]}, entries {len(base[2])} -> {len(now[2])}")
    print(f"{len(pairs)} release pairs")
    for name in binaries:
        print(f"{name}: {cpu[name]:.2f} s CPU, {entries[name]} entries")
    print(f"CPU new/baseline: {cpu['new'] / cpu['baseline']:.3f}")
    for name in binaries:
        counts = tell_apart(only[name])
        beside = sum(count for (_, at), count in counts.items() if at)
        print(f"only {name}: {len(only[name])} entries, {beside} of them beside a $ref")
        for (kind, at), count in sorted(counts.items(), key=lambda item: -item[1]):
            print(f"  {count:6} {kind}{' (beside a $ref)' if at else ''}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
