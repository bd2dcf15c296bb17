#!/usr/bin/python3
"""Regenerates a server project over the previous release's and stops each run with a signal
at a moment spread over it, the way CI stops a job: GitHub's REST description 22.0.0 is
generated once (with bench/github_config.yaml), then 23.0.2 (four modules more) over a copy of it, MOMENTS times per target,
the signal sent from 30 % to 110 % of an undisturbed run's time. Each run's project is
compared, file for file and folder for folder, with the earlier project and with what the
undisturbed run made: "as it was", "whole", or "mixed" (then the first paths that differ).

Each binary runs the same moments (several binaries in one run share the machine, so their
counts compare); printed per binary and target: the undisturbed run's time and the count of
each outcome.

    signalled_regeneration.py [--moments 20] [--targets express,nestjs,spring] [--signal TERM] BINARY...

e.g. signalled_regeneration.py BASELINE_BINARY build/release/src/cli/zarvane
"""
import argparse
import os
import shutil
import signal
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# The formats GitHub's description uses beyond the built-in ones.
CONFIG = os.path.join(ROOT, "bench", "github_config.yaml")


def published(package, document):
    folder = subprocess.run([os.path.join(ROOT, "scripts", "published.sh"), package], check=True,
                            capture_output=True, text=True).stdout.strip()
    return os.path.join(folder, "node_modules", package, "generated", document)


def tree(folder):
    """Every file below folder with its bytes and every folder as None, by its path from folder."""
    entries = {}
    for parent, folders, files in os.walk(folder):
        for name in folders:
            entries[os.path.relpath(os.path.join(parent, name), folder)] = None
        for name in files:
            with open(os.path.join(parent, name), "rb") as file:
                entries[os.path.relpath(os.path.join(parent, name), folder)] = file.read()
    return entries


def differing(one, other):
    return sorted(path for path in one.keys() | other.keys() if one.get(path, 0) != other.get(path, 0))


def generate(binary, target, document, output, work):
    return subprocess.Popen([binary, "generate", "server", target, document, "-c", CONFIG, "-o", output], cwd=work,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--moments", type=int, default=20)
    parser.add_argument("--targets", default="express,nestjs,spring")
    parser.add_argument("--signal", default="TERM")
    arguments = parser.parse_args()
    stop = getattr(signal, "SIG" + arguments.signal)
    earlier_document = published("octokit-openapi-22", "api.github.com.json")
    later_document = published("@octokit/openapi", "api.github.com.json")
    print(f"{'binary':32} {'target':8} {'whole s':>8} {'as it was':>9} {'whole':>6} {'mixed':>6}  first mixed paths")
    with tempfile.TemporaryDirectory() as work:
        for target in arguments.targets.split(","):
            for binary in map(os.path.abspath, arguments.binaries):
                earlier_folder, whole_folder, out = (os.path.join(work, name) for name in ("earlier", "whole", "out"))
                for folder in (earlier_folder, whole_folder):
                    shutil.rmtree(folder, ignore_errors=True)
                generate(binary, target, earlier_document, earlier_folder, work).wait()
                earlier = tree(earlier_folder)
                shutil.copytree(earlier_folder, whole_folder, symlinks=True)
                began = time.monotonic()
                generate(binary, target, later_document, whole_folder, work).wait()
                took = time.monotonic() - began
                whole = tree(whole_folder)
                counts = {"as it was": 0, "whole": 0, "mixed": 0}
                mixed = []
                for moment in range(arguments.moments):
                    shutil.rmtree(out, ignore_errors=True)
                    shutil.copytree(earlier_folder, out, symlinks=True)
                    child = generate(binary, target, later_document, out, work)
                    time.sleep(took * (0.3 + 0.8 * moment / max(arguments.moments - 1, 1)))
                    child.send_signal(stop)
                    child.wait()
                    left = tree(out)
                    outcome = "as it was" if left == earlier else "whole" if left == whole else "mixed"
                    counts[outcome] += 1
                    if outcome == "mixed" and not mixed:
                        mixed = differing(left, earlier)[:3]
                print(f"{os.path.relpath(binary, ROOT)[-32:]:32} {target:8} {took:8.2f} {counts['as it was']:9} "
                      f"{counts['whole']:6} {counts['mixed']:6}  {' '.join(mixed)}", flush=True)


if __name__ == "__main__":
    main()
