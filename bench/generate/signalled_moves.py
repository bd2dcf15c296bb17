#!/usr/bin/python3
"""Regenerates the documentation site of version 2 of many_operations.py's document over
version 1's (OPERATIONS operations: a tenth of the pages go, a tenth come, a seventh change)
and sends each run SIGTERM as its moves begin, once its staging folder holds the journal of
the moves: from then on a run finishes its moves and ends. Prints per binary the seconds
from the signal to the run's end (median and maximum over RUNS runs, the binaries taking
turns, so that they share the machine's load) and how many runs left the site whole.

    signalled_moves.py [--operations 2000] [--runs 8] BINARY...

e.g. signalled_moves.py BASELINE_BINARY build/release/src/cli/zarvane
"""
import argparse
import glob
import os
import shutil
import signal
import statistics
import subprocess
import tempfile
import time

from signalled_regeneration import tree

HERE = os.path.dirname(os.path.abspath(__file__))


def generate(binary, document, output):
    return subprocess.Popen([binary, "generate", "doc", "html", document, "-o", output],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--operations", type=int, default=2000)
    parser.add_argument("--runs", type=int, default=8)
    arguments = parser.parse_args()
    binaries = [os.path.abspath(binary) for binary in arguments.binaries]
    with tempfile.TemporaryDirectory() as work:
        documents = []
        for version in (1, 2):
            documents.append(os.path.join(work, f"v{version}.json"))
            subprocess.run(["python3", os.path.join(HERE, "many_operations.py"), str(arguments.operations),
                            str(version), documents[-1]], check=True)
        earlier, whole_folder, out = (os.path.join(work, name) for name in ("earlier", "whole", "out"))
        generate(binaries[0], documents[0], earlier).wait()
        shutil.copytree(earlier, whole_folder, symlinks=True)
        generate(binaries[0], documents[1], whole_folder).wait()
        whole = tree(whole_folder)
        delays = {binary: [] for binary in binaries}
        wholes = {binary: 0 for binary in binaries}
        for _ in range(arguments.runs):
            for binary in binaries:
                shutil.rmtree(out, ignore_errors=True)
                shutil.copytree(earlier, out, symlinks=True)
                child = generate(binary, documents[1], out)
                while child.poll() is None and not glob.glob(os.path.join(out, ".zarvane-staging-*", "moves*")):
                    time.sleep(0.0001)
                sent = time.monotonic()
                child.send_signal(signal.SIGTERM)
                child.wait()
                delays[binary].append(time.monotonic() - sent)
                wholes[binary] += tree(out) == whole
        print(f"{arguments.operations} operations, {arguments.runs} runs each; seconds from SIGTERM to the end")
        print(f"{'binary':40} {'median':>7} {'max':>7} {'whole':>6}")
        for binary in binaries:
            print(f"{os.path.relpath(binary)[-40:]:40} {statistics.median(delays[binary]):7.3f} "
                  f"{max(delays[binary]):7.3f} {wholes[binary]:4}/{arguments.runs}")


if __name__ == "__main__":
    main()
