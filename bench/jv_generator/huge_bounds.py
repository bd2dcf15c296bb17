#!/usr/bin/env python3
"""Schemas that allow huge values (maxItems 2147483647, maxLength 70254592, arrays of such
arrays): the size of one value `zarvane generate data` writes, the peak memory of -n 1,000
against -n 100,000, and how long a run takes to end after SIGTERM and after SIGINT sent
while it writes.

  bench/jv_generator/huge_bounds.py

Uses build/release/src/cli/zarvane (built when missing), or the binary ZARVANE names.
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time

from sample_bench import ZARVANE, build

SCHEMAS = {
    "Emails": {"type": "array", "maxItems": 2147483647, "items": {
        "type": "object", "required": ["value"], "properties": {
            "value": {"type": "string", "format": "email"},
            "display": {"type": "string", "maxLength": 70254592}}}},
    "Blob": {"type": "string", "maxLength": 70254592},
    "Long": {"type": "string", "minLength": 1000, "maxLength": 10485760},
    "Grid": {"type": "array", "minItems": 5, "maxItems": 2147483647, "items": {
        "type": "array", "minItems": 5, "maxItems": 2147483647, "items": {
            "type": "array", "minItems": 5, "maxItems": 2147483647, "items": {
                "type": "string", "minLength": 20, "maxLength": 70254592}}}},
}


def run_peak(binary, document, schema, count, output):
    # A file that exists is written over in place, which holds its text: a fresh one is renamed.
    if os.path.exists(output):
        os.remove(output)
    run = subprocess.run(["/usr/bin/time", "-f", "%M", binary, "generate", "data", document, "-p",
                          "/components/schemas/" + schema, "-n", str(count), "-o", output],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{schema} -n {count} failed ({run.returncode}): {run.stderr}")
    return int(run.stderr.strip().splitlines()[-1]) / 1024.0


def seconds_to_end(binary, document, schema, output, signal_number):
    """Starts -n 100,000, sends the signal after 0.3 s, and gives how long the run took to end
    after it, with its exit status."""
    process = subprocess.Popen([binary, "generate", "data", document, "-p", "/components/schemas/" + schema,
                                "-n", "100000", "-o", output], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.3)
    sent = time.monotonic()
    process.send_signal(signal_number)
    status = process.wait()
    return time.monotonic() - sent, status


def main():
    binary = os.environ.get("ZARVANE")
    if not binary:
        build(checker=False)
        binary = ZARVANE
    with tempfile.TemporaryDirectory() as work:
        document = os.path.join(work, "huge.json")
        with open(document, "w") as out:
            json.dump({"openapi": "3.1.0", "info": {"title": "huge bounds", "version": "1"}, "paths": {},
                       "components": {"schemas": SCHEMAS}}, out)
        output = os.path.join(work, "values.json")
        for schema in SCHEMAS:
            run_peak(binary, document, schema, 1, output)
            single = os.path.getsize(output)
            small = run_peak(binary, document, schema, 1000, output)
            large = run_peak(binary, document, schema, 100000, output)
            ended = [seconds_to_end(binary, document, schema, output, number)
                     for number in (signal.SIGTERM, signal.SIGINT)]
            print(f"{schema:7} one value {single / 1e3:.1f} kB; peak {small:.0f} MB at -n 1000, {large:.0f} MB "
                  f"at -n 100000 ({large / small:.2f}x); ended {ended[0][0] * 1e3:.0f} ms after SIGTERM "
                  f"(status {ended[0][1]}), {ended[1][0] * 1e3:.0f} ms after SIGINT (status {ended[1][1]})")


if __name__ == "__main__":
    main()
