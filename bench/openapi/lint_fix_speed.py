#!/usr/bin/python3
"""Times `zarvane lint --fix` against `zarvane lint` on the same documents, in one run:
each document is copied fresh before every timed run, so that every --fix run has the same
fixes to make and write. The two run in turn, so that a machine whose speed drifts moves
both. Prints the median of each, their ratio, and the median of the pairs' ratios, which a
busy machine sways least (the goal: at most 1.2).
With a configuration file, its rules run (and its custom formats are known); otherwise the
default rules do.
    lint_fix_speed.py ZARVANE [--config FILE] [--runs N] DOCUMENT...
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def timed(command):
    started = time.perf_counter()
    subprocess.run(command, capture_output=True)
    return time.perf_counter() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zarvane")
    parser.add_argument("documents", nargs="+")
    parser.add_argument("--config")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        config = ["--config", os.path.abspath(arguments.config)] if arguments.config else []
        for document in arguments.documents:
            copy = os.path.join(work, os.path.basename(document))
            times = {"lint": [], "lint --fix": []}
            for _ in range(arguments.runs):
                for mode, extra in (("lint", []), ("lint --fix", ["--fix"])):
                    shutil.copyfile(document, copy)
                    times[mode].append(timed([arguments.zarvane, "lint", *extra, *config, copy]))
            plain = statistics.median(times["lint"])
            fixing = statistics.median(times["lint --fix"])
            pairs = statistics.median(f / p for p, f in zip(times["lint"], times["lint --fix"]))
            print(f"{os.path.basename(document)}: lint {plain:.3f} s, lint --fix {fixing:.3f} s, "
                  f"ratio {fixing / plain:.2f}, median pair ratio {pairs:.2f}")


if __name__ == "__main__":
    main()
