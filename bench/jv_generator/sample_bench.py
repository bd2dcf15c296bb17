"""What the sample-value scripts share: where the binaries and the published documents lie,
building the binaries, and judging a file of values with our JSON Schema validator (formats asserted)
through bench_sample_values writtenValues."""

import functools
import json
import os
import subprocess

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ZARVANE = os.path.join(ROOT, "build/release/src/cli/zarvane")
CHECKER = os.path.join(ROOT, "build/bench/bench/bench_sample_values")
JOBS = os.environ.get("ZARVANE_JOBS", "2")


@functools.cache
def published_modules(*packages):
    """The node_modules folder of published documents and peer tools (scripts/published.sh),
    with the packages named installed there when missing. The node helpers load their packages
    from it: ZARVANE_PUBLISHED is set for the processes this one starts."""
    folder = subprocess.run([os.path.join(ROOT, "scripts/published.sh"), *packages], check=True,
                            stdout=subprocess.PIPE, text=True).stdout.strip()
    os.environ["ZARVANE_PUBLISHED"] = folder
    return os.path.join(folder, "node_modules")


def github_description():
    """GitHub's REST description, installed when missing."""
    return subprocess.run([os.path.join(ROOT, "bench/jv/github_description.sh")], check=True, stdout=subprocess.PIPE,
                          text=True).stdout.strip()


def build(checker=True):
    """The release binary and (unless not wanted) the checker, each built when missing."""
    if not os.access(ZARVANE, os.X_OK):
        subprocess.run([os.path.join(ROOT, "scripts/build.sh"), "release"], check=True,
                       env={**os.environ, "ZARVANE_JOBS": JOBS}, stdout=subprocess.DEVNULL)
    if checker and not os.access(CHECKER, os.X_OK):
        bench_dir = os.path.join(ROOT, "build/bench")
        subprocess.run(["cmake", "-S", ROOT, "-B", bench_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DZARVANE_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", bench_dir, "--target", "bench_sample_values", "-j", JOBS], check=True,
                       stdout=subprocess.DEVNULL)


def run_checker(document, benchmark, values_path=None):
    """Runs one benchmark of bench_sample_values over the document; gives its counters and
    what it printed on standard error (the exceptions)."""
    env = {**os.environ, "ZARVANE_SAMPLE_DOCUMENT": document}
    if values_path:
        env["ZARVANE_SAMPLE_VALUES"] = values_path
    run = subprocess.run([CHECKER, f"--benchmark_filter=^{benchmark}(/|$)", "--benchmark_format=json"], env=env,
                         capture_output=True, text=True, check=True)
    return json.loads(run.stdout)["benchmarks"][0], run.stderr
