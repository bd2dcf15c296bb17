#!/usr/bin/env python3
"""Kills each writing command at random moments on GitHub's REST description and checks what
it leaves: the file or folder it writes is either as it was before the run or as an
uninterrupted run writes it (never torn), and after SIGTERM no staging folder and no
temporary file remains anywhere under the working folder. kill -9 runs check only the first.

  scripts/kill_writers.py [ZARVANE] [--runs N] [--signal TERM|KILL|both] [--document PATH]

ZARVANE defaults to build/release/src/cli/zarvane; N to 20 runs per command and signal.
Ends with status 1 when any run broke a rule, printing each broken run.
"""
import argparse
import hashlib
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GITHUB = "/work/scratch/octokit/node_modules/@octokit/openapi/generated/api.github.com.json"


def tree_digest(path, random_content=False):
    """One digest of a file, or of a folder's names and contents; None when absent. Where the
    content is random by design (sample values, the site's sampled examples), a whole run is
    told by its shape instead: a JSON file that reads, a folder's file names."""
    if not os.path.lexists(path):
        return None
    digest = hashlib.sha256()
    if os.path.isfile(path):
        with open(path, "rb") as file:
            content = file.read()
        if random_content:
            try:
                return f"JSON of {len(json.loads(content))} values"
            except ValueError:
                return "torn JSON"
        digest.update(content)
        return digest.hexdigest()
    for folder, folders, files in os.walk(path):
        folders.sort()
        for name in sorted(files):
            full = os.path.join(folder, name)
            digest.update(os.path.relpath(full, path).encode("utf-8", "surrogateescape") + b"\0")
            if not random_content:
                with open(full, "rb") as file:
                    digest.update(hashlib.sha256(file.read()).digest())
    return digest.hexdigest()


def leftovers(folder):
    """Staging folders and temporary files of runs, anywhere under folder."""
    found = []
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            if name.startswith(".zarvane-staging-") or ".tmp-" in name:
                found.append(os.path.relpath(os.path.join(parent, name), folder))
    return found


def destination_copy(document, work):
    """The description with its first path left out and a lower version: diff finds a breaking
    change and --update-version rewrites the version of this copy."""
    with open(document, encoding="utf-8") as file:
        api = json.load(file)
    del api["paths"][next(iter(api["paths"]))]
    api["info"]["version"] = "0.0.1"
    path = os.path.join(work, "destination.json")
    with open(path, "w", encoding="utf-8") as file:
        json.dump(api, file, indent=2)
    return path


# The formats GitHub's description uses beyond the standard ones, copied in as config.yaml.
CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "github_config.yaml")

# Each writing command: its arguments (DOC is the document copied into the working folder as doc.json,
# DEST the diff's destination copy) and what it writes, relative to the working folder.
RANDOM_CONTENT = {"generate data", "generate doc html"}
COMMANDS = [
    ("format", ["format", "DOC"], "doc.yaml"),
    ("lint --fix", ["lint", "--fix", "--config", "config.yaml", "DOC"], "doc.json"),
    ("diff --update-version", ["diff", "--update-version", "--config", "config.yaml", "DOC", "DEST"],
     "destination.json"),
    ("i18n", ["i18n", "DOC", "--output", "texts.json"], "texts.json"),
    ("generate data", ["generate", "data", "DOC", "-c", "config.yaml", "-p", "/components/schemas/repository",
                       "-n", "200", "-o", "data.json"], "data.json"),
    ("generate doc html", ["generate", "doc", "html", "DOC", "-c", "config.yaml", "-o", "out/site"], "out"),
    ("generate client fetch", ["generate", "client", "fetch", "DOC", "-c", "config.yaml", "-o", "out/client"],
     "out"),
    ("generate server express", ["generate", "server", "express", "DOC", "-c", "config.yaml", "-o", "out/server"],
     "out"),
    ("generate server nestjs", ["generate", "server", "nestjs", "DOC", "-c", "config.yaml", "-o", "out/server"],
     "out"),
    ("generate server spring", ["generate", "server", "spring", "DOC", "-c", "config.yaml", "-o", "out/server"],
     "out"),
]


def prepare(work, document, destination):
    for name in os.listdir(work):
        full = os.path.join(work, name)
        shutil.rmtree(full) if os.path.isdir(full) and not os.path.islink(full) else os.remove(full)
    shutil.copyfile(document, os.path.join(work, "doc.json"))
    shutil.copyfile(destination, os.path.join(work, "destination.json"))
    shutil.copyfile(CONFIG, os.path.join(work, "config.yaml"))


def arguments_of(zarvane, arguments):
    return [zarvane] + ["doc.json" if a == "DOC" else "destination.json" if a == "DEST" else a for a in arguments]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zarvane", nargs="?", default="build/release/src/cli/zarvane")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--signal", choices=["TERM", "KILL", "both"], default="both")
    parser.add_argument("--document", default=GITHUB)
    options = parser.parse_args()
    zarvane = os.path.abspath(options.zarvane)
    signals = {"TERM": [signal.SIGTERM], "KILL": [signal.SIGKILL],
               "both": [signal.SIGTERM, signal.SIGKILL]}[options.signal]
    random.seed(55)
    failures = []
    with tempfile.TemporaryDirectory(prefix="zarvane-kill-") as scratch:
        work = os.path.join(scratch, "work")
        os.mkdir(work)
        destination = destination_copy(options.document, scratch)
        for name, arguments, written in COMMANDS:
            command = arguments_of(zarvane, arguments)
            prepare(work, options.document, destination)
            before = tree_digest(os.path.join(work, written), name in RANDOM_CONTENT)
            started = time.monotonic()
            complete = subprocess.run(command, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            duration = time.monotonic() - started
            if complete.returncode not in (0, 1):
                failures.append(f"{name}: the uninterrupted run failed: {complete.stderr.decode(errors='replace')}")
                continue
            after = tree_digest(os.path.join(work, written), name in RANDOM_CONTENT)
            if after == before:
                failures.append(f"{name}: the uninterrupted run wrote nothing: {complete.stderr.decode(errors='replace')}")
                continue
            counts = {"before": 0, "after": 0}
            for kill_signal in signals:
                for run in range(options.runs):
                    prepare(work, options.document, destination)
                    process = subprocess.Popen(command, cwd=work, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
                    time.sleep(random.uniform(0, duration * 1.1))
                    process.send_signal(kill_signal)
                    process.wait()
                    left = tree_digest(os.path.join(work, written), name in RANDOM_CONTENT)
                    label = f"{name}, {signal.Signals(kill_signal).name} run {run + 1}"
                    if left == before:
                        counts["before"] += 1
                    elif left == after:
                        counts["after"] += 1
                    else:
                        failures.append(f"{label}: {written} is torn (neither as before nor as written whole)")
                    if kill_signal != signal.SIGKILL and leftovers(work):
                        failures.append(f"{label}: left {', '.join(leftovers(work))}")
            print(f"{name}: {duration:.2f} s uninterrupted; killed runs left the output as before "
                  f"{counts['before']} times, whole {counts['after']} times", flush=True)
    for failure in failures:
        print("FAILED " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
