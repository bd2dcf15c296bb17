#!/usr/bin/env python3
"""Peak memory and time per value of `zarvane generate data -n N` for one schema of GitHub's
REST description (default: full-repository, 100,000 values), for our binary and, when
ZARVANE_BASELINE names another zarvane binary (a build of main, say), for that one in the
same run. Each binary runs ZARVANE_RUNS times (default 3) per output format; the lowest
time and peak are printed.

  bench/jv_generator/data_memory.py [SCHEMA [COUNT]]
"""

import os
import subprocess
import sys
import tempfile

from sample_bench import ROOT, ZARVANE, build, github_description

# The formats GitHub's description uses beyond the standard ones.
GITHUB_CONFIG = os.path.join(ROOT, "bench/github_config.yaml")


def measure(binary, document, schema, count, output):
    run = subprocess.run(["/usr/bin/time", "-f", "%M %e", binary, "generate", "data", document, "-c", GITHUB_CONFIG,
                          "-p", "/components/schemas/" + schema, "-n", str(count), "-o", output],
                         capture_output=True, text=True, check=True)
    peak_kb, seconds = run.stderr.strip().splitlines()[-1].split()
    return int(peak_kb) / 1024.0, float(seconds), os.path.getsize(output)


def main():
    schema = sys.argv[1] if len(sys.argv) > 1 else "full-repository"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    build(checker=False)
    document = github_description()
    binaries = [("zarvane", ZARVANE)]
    if os.environ.get("ZARVANE_BASELINE"):
        binaries.append(("baseline", os.environ["ZARVANE_BASELINE"]))
    runs = int(os.environ.get("ZARVANE_RUNS", "3"))
    with tempfile.TemporaryDirectory() as work:
        for extension in ("json", "yaml"):
            output = os.path.join(work, "values." + extension)
            for name, binary in binaries:
                results = [measure(binary, document, schema, count, output) for _ in range(runs)]
                peak = min(r[0] for r in results)
                seconds = min(r[1] for r in results)
                print(f"{name:9} {extension}: {count} values of {schema}: peak {peak:.0f} MB, {seconds:.2f} s "
                      f"({1e6 * seconds / count:.1f} us a value), {results[0][2] / 1e6:.0f} MB written")


if __name__ == "__main__":
    main()
