#!/usr/bin/env python3
"""Samples every component schema of GitHub's REST description (or DOCUMENT) with zarvane's
generator, openapi-sampler and json-schema-faker in one run, and has our JSON Schema
validator (formats asserted) judge five values per schema of each.

  bench/jv_generator/compare_samplers.py [DOCUMENT]

Speed: ROUNDS paired rounds (ZARVANE_ROUNDS, default 5), the three tools alternating in each.
zarvane's figure is bench_sample_values sampleEachOnce (build the parts of each schema and
generate one value, repeated by Google Benchmark); each peer runs in a fresh node process
that reads the document, then makes passes of one value per schema: its first pass (cold,
as a one-off command pays it) and the median of the later ones (warm) are kept. The table
gives the medians over the rounds.

The npm packages are installed by scripts/published.sh, never into the tree.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import json

from sample_bench import CHECKER, ROOT, build, github_description, published_modules, run_checker

PACKAGES = ["openapi-sampler", "json-schema-faker"]
PASSES = 5
SAMPLER_SCRIPT = os.path.join(ROOT, "bench/jv_generator/peer_samples.mjs")


def zarvane_round(document):
    counters, _ = run_checker(document, "sampleEachOnce")
    return {"cold": counters["real_time"], "warm": counters["real_time"]}


def peer_round(tool, document, values_path):
    run = subprocess.run(["node", SAMPLER_SCRIPT, tool, document, values_path, str(PASSES)],
                         capture_output=True, text=True, check=True)
    passes = json.loads(run.stdout)["passes"]
    return {"cold": passes[0], "warm": statistics.median(passes[1:])}


def main():
    document = sys.argv[1] if len(sys.argv) > 1 else github_description()
    rounds = int(os.environ.get("ZARVANE_ROUNDS", "5"))
    build()
    published_modules(*PACKAGES)
    tools = ["zarvane", *PACKAGES]
    times = {tool: [] for tool in tools}
    with tempfile.TemporaryDirectory() as work:
        values = {tool: os.path.join(work, f"{tool}.json") for tool in PACKAGES}
        for round_index in range(rounds):
            # Alternate the order, so that no tool always runs right after the same one.
            order = tools if round_index % 2 == 0 else list(reversed(tools))
            for tool in order:
                times[tool].append(zarvane_round(document) if tool == "zarvane"
                                   else peer_round(tool, document, values[tool]))
        validity = {"zarvane": run_checker(document, "validity")[0]}
        for tool, path in values.items():
            validity[tool] = run_checker(document, "writtenValues", path)[0]

    print(f"== {document}: one value for each component schema, medians of {rounds} paired rounds")
    print(f"{'sampler':<20}{'cold ms':>10}{'warm ms':>10}{'schemas valid':>16}{'values valid':>16}")
    for tool in tools:
        cold = statistics.median(t["cold"] for t in times[tool])
        warm = statistics.median(t["warm"] for t in times[tool])
        counters = validity[tool]
        print(f"{tool:<20}{cold:>10.1f}{warm:>10.1f}"
              f"{int(counters['valid']):>9} of {int(counters['schemas']):<4}"
              f"{int(counters['validValues']):>8} of {int(counters['values']):<5}")
    print(f"(zarvane: {os.path.relpath(CHECKER, ROOT)} sampleEachOnce, release build; a schema is valid when "
          "all five of its values are)")


if __name__ == "__main__":
    main()
