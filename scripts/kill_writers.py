#!/usr/bin/env python3
"""Kills each writing command at random moments on GitHub's REST description and checks what
it leaves: the file or folder it writes is either as it was before the run or as an
uninterrupted run writes it (never torn), and after SIGTERM no staging folder and no
temporary file remains anywhere under the working folder. kill -9 runs check only the first.

Then regenerates into a folder that holds the previous version's output (the description less
its first path, an older version, every file of it changed), killing each run at a random
moment while it moves its files into place, and runs the command again: once with a document
that fails to read and once with the same document. After SIGTERM the run must have ended
within a second with the folder whole (the old version or the new; what is left of its staging
may stay for the next run); after SIGKILL the folder may be torn until the follow-up run,
which must leave one version whole and no leftovers.

  scripts/kill_writers.py [ZARVANE] [--runs N] [--moves M] [--signal TERM|KILL|both] [--document PATH]

ZARVANE defaults to build/release/src/cli/zarvane; N to 20 runs per command and signal, M to
25 runs per command and signal into an existing folder (--runs 0 runs only those); PATH to
GitHub's description (bench/jv/github_description.sh, which installs it when missing). Ends with
status 1 when any run broke a rule, printing each broken run.
"""
import argparse
import hashlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TREE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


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
        # What a run leaves for the next one to remove is no part of either version.
        folders[:] = sorted(name for name in folders if not LEFTOVER.match(name))
        for name in sorted(files):
            full = os.path.join(folder, name)
            digest.update(os.path.relpath(full, path).encode("utf-8", "surrogateescape") + b"\0")
            if not random_content:
                with open(full, "rb") as file:
                    digest.update(hashlib.sha256(file.read()).digest())
    return digest.hexdigest()


# A run's staging folder ".zarvane-staging-HOST-PID[-N]" and temporary file ".NAME.zarvane-HOST-PID-N.tmp".
LEFTOVER = re.compile(r"^\.zarvane-staging-[0-9a-f]{8}-\d+(-\d+)?$|^\..+\.zarvane-[0-9a-f]{8}-\d+-\d+\.tmp$")


def leftovers(folder):
    """Staging folders and temporary files of runs, anywhere under folder."""
    found = []
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            if LEFTOVER.match(name):
                found.append(os.path.relpath(os.path.join(parent, name), folder))
    return found


def journal_of(folder):
    """The journal of the moves of a run staging in folder, once it is written; else None."""
    try:
        for name in os.listdir(folder):
            if name.startswith(".zarvane-staging-") and os.path.exists(os.path.join(folder, name, "moves")):
                return os.path.join(folder, name, "moves")
    except FileNotFoundError:
        pass
    return None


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


# Commands whose output is the same on every run, regenerated into an existing folder.
EXISTING = ("generate server spring", "generate client fetch")


def existing_folder_runs(zarvane, options, work, destination, signals, failures):
    """Runs into a folder holding the previous version's output, killed during the moves."""
    for name, arguments, written in COMMANDS:
        if name not in EXISTING:
            continue
        # Every file of the previous output is changed below: the regeneration is told to replace
        # them, as it refuses to replace files changed since the run that wrote them.
        command = arguments_of(zarvane, arguments + ["--overwrite-changed"])
        previous = arguments_of(zarvane, [a if a != "DOC" else "DEST" for a in arguments])
        broken = arguments_of(zarvane, [a if a != "DOC" else "broken.json" for a in arguments] + ["--overwrite-changed"])
        out = os.path.join(work, written)
        old_tree = os.path.join(os.path.dirname(work), "previous-output")

        def fill():
            prepare(work, options.document, destination)
            with open(os.path.join(work, "broken.json"), "w") as file:
                file.write("{")
            shutil.copytree(old_tree, out, symlinks=True)

        prepare(work, options.document, destination)
        shutil.rmtree(old_tree, ignore_errors=True)
        subprocess.run(previous, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Every file of the previous version differs from the new one's, so that every file is
        # moved (a file that holds its new text already is left alone, with nothing to tear).
        # The record of the files a run wrote stays as it was written, to be read whole.
        for folder, _, files in os.walk(out):
            for file_name in files:
                if file_name == ".zarvane-generated":
                    continue
                with open(os.path.join(folder, file_name), "a", encoding="utf-8") as file:
                    file.write("\n")
        shutil.copytree(out, old_tree, symlinks=True)
        before = tree_digest(out)
        fill()
        # How long the moves take: from the journal's appearance to the end of the run.
        process = subprocess.Popen(command, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        moves_began = None
        while process.poll() is None:
            if moves_began is None and journal_of(os.path.join(work, arguments[-1])):
                moves_began = time.monotonic()
            time.sleep(0.0005)
        moves = time.monotonic() - moves_began if moves_began else 0.0
        after = tree_digest(out)
        if after == before or moves_began is None:
            failures.append(f"{name} into an existing folder: the uninterrupted run changed nothing or moved "
                            "nothing through a journal")
            continue
        counts = {"old": 0, "new": 0, "mixed": 0, "torn until the follow-up": 0}
        slowest_end = 0.0
        missed = 0
        for kill_signal in signals:
            for run in range(options.moves):
                label = f"{name} into an existing folder, {signal.Signals(kill_signal).name} run {run + 1}"
                fill()
                process = subprocess.Popen(command, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                while process.poll() is None and not journal_of(os.path.join(work, arguments[-1])):
                    time.sleep(0.0002)
                if process.poll() is not None:
                    missed += 1
                    continue
                time.sleep(random.uniform(0, moves))
                sent = time.monotonic()
                process.send_signal(kill_signal)
                process.wait()
                slowest_end = max(slowest_end, time.monotonic() - sent)
                left = tree_digest(out)
                if kill_signal != signal.SIGKILL:
                    if time.monotonic() - sent > 1.0:
                        failures.append(f"{label}: ended {time.monotonic() - sent:.2f} s after the signal")
                    if left not in (before, after):
                        failures.append(f"{label}: {written} is torn right after the signal")
                if left not in (before, after):
                    counts["torn until the follow-up"] += 1
                # Every other follow-up fails on its document; the folder must be whole either way.
                follow_up = broken if run % 2 == 0 else command
                subprocess.run(follow_up, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                settled = tree_digest(out)
                if settled == before:
                    counts["old"] += 1
                elif settled == after:
                    counts["new"] += 1
                else:
                    counts["mixed"] += 1
                    failures.append(f"{label}: {written} is a mix of versions after the follow-up run")
                if leftovers(work):
                    failures.append(f"{label}: the follow-up run left {', '.join(leftovers(work))}")
        print(f"{name} into an existing folder: moves take {moves:.3f} s; after the follow-up run the folder "
              f"held the old version {counts['old']} times, the new {counts['new']} times, a mix "
              f"{counts['mixed']} times (torn before it: "
              f"{counts['torn until the follow-up']}); the slowest end after a signal {slowest_end:.3f} s; "
              f"{missed} runs ended before their moves were seen",
              flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zarvane", nargs="?", default="build/release/src/cli/zarvane")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--moves", type=int, default=25)
    parser.add_argument("--signal", choices=["TERM", "KILL", "both"], default="both")
    parser.add_argument("--document")
    options = parser.parse_args()
    if options.document is None:
        options.document = subprocess.run([os.path.join(TREE, "bench/jv/github_description.sh")], check=True,
                                          stdout=subprocess.PIPE, text=True).stdout.strip()
    zarvane = os.path.abspath(options.zarvane)
    signals = {"TERM": [signal.SIGTERM], "KILL": [signal.SIGKILL],
               "both": [signal.SIGTERM, signal.SIGKILL]}[options.signal]
    random.seed(55)
    failures = []
    with tempfile.TemporaryDirectory(prefix="zarvane-kill-") as scratch:
        work = os.path.join(scratch, "work")
        os.mkdir(work)
        destination = destination_copy(options.document, scratch)
        for name, arguments, written in COMMANDS if options.runs > 0 else []:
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
        existing_folder_runs(zarvane, options, work, destination, signals, failures)
    for failure in failures:
        print("FAILED " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
