#!/usr/bin/env python3
"""Generates the Spring projects of GitHub's REST description and of the payments platform's
OpenAPI 3.1 descriptions and judges every Jakarta constraint they hold with
tests/e2e/spring_constraints.py: on a type Jakarta Validation lists for it, by the sources,
and at run time, Hibernate Validator over the records and controllers of each set compiled
together (each payments project in a package of its own). With --baseline, every generated
file is compared byte for byte with that binary's, and the warnings are counted for both.
Prints one line of figures a set. Not a ctest: it takes minutes.

  bench/spring/constraints_published.py [--binary ZARVANE] [--baseline ZARVANE]
      [--corpus DIR] [--scratch DIR]
(defaults: build/release/src/cli/zarvane, no baseline, ../shared/corpus/payments-platform-3.1,
build/spring-constraints)
"""

import argparse
import filecmp
import glob
import os
import re
import shutil
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import spring_constraints  # noqa: E402

GITHUB_CONFIG = os.path.join(REPO, "bench", "spring", "github_spring.yaml")
# The platform's descriptions use the format url; a few operations have no tag.
PAYMENTS_CONFIG = """version: "1.0"
openapi:
  custom_formats: [{name: url, type: string}]
commands:
  generate:
    server_spring:
      controller_grouping: [tag, url]
      action_naming: [id, url]
"""


def generate(binary, document, config, package, output):
    """Runs the generator; returns its exit status and the number of warnings it told."""
    run = subprocess.run([binary, "generate", "server", "spring", "-o", output, "-c", config,
                          "--package-name", package, document], capture_output=True, text=True)
    return run.returncode, sum(1 for line in run.stderr.splitlines() if " Warning " in line)


def differing_files(left, right):
    """The files under either folder that the other lacks or holds with other bytes."""
    names = set()
    for folder in (left, right):
        for path in glob.glob(os.path.join(folder, "**", "*"), recursive=True):
            if os.path.isfile(path):
                names.add(os.path.relpath(path, folder))
    return sorted(name for name in names
                  if not (os.path.isfile(os.path.join(left, name)) and os.path.isfile(os.path.join(right, name))
                          and filecmp.cmp(os.path.join(left, name), os.path.join(right, name), shallow=False)))


def judge_set(label, runs, binary, baseline, scratch):
    """runs: (name, document, config, package). Generates each, then judges the set."""
    projects, failed, warnings, base_warnings, differing = [], 0, 0, 0, []
    for name, document, config, package in runs:
        output = os.path.join(scratch, "new", name)
        status, told = generate(binary, document, config, package, output)
        warnings += told
        if baseline:
            base_output = os.path.join(scratch, "baseline", name)
            base_status, base_told = generate(baseline, document, config, package, base_output)
            base_warnings += base_told
            if base_status != status:
                differing.append(f"{name}: exit {base_status} before, {status} now")
            differing += [f"{name}/{path}" for path in differing_files(base_output, output)]
        if status != 0:
            failed += 1
            continue
        projects.append(output)
    files = sum(len(glob.glob(os.path.join(project, "**", "*.java"), recursive=True)) for project in projects)
    misplaced, checked = [], 0
    for project in projects:
        found, count = spring_constraints.check_sources(project)
        misplaced += [f"{os.path.basename(project)}/{problem}" for problem in found]
        checked += count
    refused, validated, _ = spring_constraints.run_validator(*projects)
    print(f"{label}: {len(projects)} projects ({failed} not generated), {files} Java files, "
          f"{checked} constraints, {len(misplaced)} on a type they do not apply to; "
          f"Hibernate Validator: {len(validated) - len(refused)} classes validated, {len(refused)} refused; "
          f"{warnings} warnings" + (f" (baseline {base_warnings}); {len(differing)} files differ from the baseline's"
                                    if baseline else ""))
    for line in misplaced + refused + differing:
        print("  " + line)
    return not misplaced and not refused


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(REPO, "build", "release", "src", "cli", "zarvane"))
    parser.add_argument("--baseline")
    parser.add_argument("--corpus", default=os.path.join(REPO, "..", "shared", "corpus", "payments-platform-3.1"))
    parser.add_argument("--scratch", default=os.path.join(REPO, "build", "spring-constraints"))
    options = parser.parse_args()
    binary = os.path.abspath(options.binary)
    baseline = os.path.abspath(options.baseline) if options.baseline else None
    shutil.rmtree(options.scratch, ignore_errors=True)
    os.makedirs(options.scratch)
    payments_config = os.path.join(options.scratch, "payments.yaml")
    with open(payments_config, "w", encoding="utf-8") as stream:
        stream.write(PAYMENTS_CONFIG)
    github = subprocess.run([os.path.join(REPO, "bench", "jv", "github_description.sh")], capture_output=True,
                            text=True, check=True).stdout.strip()
    sound = judge_set("GitHub", [("github", github, GITHUB_CONFIG, "com.github.api")], binary, baseline,
                      os.path.join(options.scratch, "github"))
    payments = [(os.path.basename(path)[:-5], path, payments_config,
                 "com.payments." + re.sub(r"[^a-z0-9]", "", os.path.basename(path)[:-5].lower()))
                for path in sorted(glob.glob(os.path.join(options.corpus, "*.json")))]
    sound = judge_set("payments platform 3.1", payments, binary, baseline,
                      os.path.join(options.scratch, "payments")) and sound
    sys.exit(0 if sound else 1)


if __name__ == "__main__":
    main()
