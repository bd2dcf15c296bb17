#!/usr/bin/python3
"""Times `generate data` and `generate doc html` on allOf fans: schema S0 is an allOf naming
S1 WIDTH times, S1 names S2 WIDTH times, and so on LEVELS deep to an object with one property,
the answer of a GET operation. The text grows by one small schema a level while the paths from
S0 to the last schema grow WIDTH-fold: work done once per schema stays in proportion to the
text, work done once per path does not end.

Each binary runs the levels given for it (several binaries in one run share the machine, so
their figures compare), each command REPEAT times, and the median wall time, the peak resident
memory and the exit status are printed per document. A run that takes longer than TIMEOUT
seconds is stopped and printed as such.

    allof_fan.py [--width 8] [--repeat 3] [--timeout 60] BINARY:LEVELS[,LEVELS...] ...

e.g. allof_fan.py BASELINE_BINARY:6,8 build/release/src/cli/zarvane:8,30
"""
import argparse
import os
import signal
import statistics
import subprocess
import tempfile
import threading
import time


def document(levels, width):
    lines = ["openapi: 3.1.0", "info: {title: allOf fan, version: '1'}", "paths:", "  /s0:", "    get:",
             "      responses:", "        '200':", "          description: ok", "          content:",
             "            application/json:", "              schema: {$ref: '#/components/schemas/S0'}",
             "components:", "  schemas:"]
    for level in range(levels):
        lines += [f"    S{level}:", "      allOf:"]
        lines += [f"        - $ref: '#/components/schemas/S{level + 1}'"] * width
    lines += [f"    S{levels}:", "      type: object", "      required: [name]",
              "      properties: {name: {type: string, maxLength: 8}}"]
    return "\n".join(lines) + "\n"


def run(command, timeout, work, stderr=subprocess.DEVNULL):
    """Wall time, peak memory in MB and exit status (None when stopped) of one run; its
    standard error goes to STDERR."""
    started = time.monotonic()
    child = subprocess.Popen(command, cwd=work, stdout=subprocess.DEVNULL, stderr=stderr)
    # Popen.kill would poll, and so could reap the child before wait4 below reads its usage.
    stopper = threading.Timer(timeout, lambda: os.kill(child.pid, signal.SIGKILL))
    stopper.start()
    _, status, usage = os.wait4(child.pid, 0)
    stopped = not stopper.is_alive()
    stopper.cancel()
    child.returncode = os.waitstatus_to_exitcode(status)
    took = time.monotonic() - started
    return took, usage.ru_maxrss / 1024, None if stopped else child.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("runs", nargs="+", help="BINARY:LEVELS[,LEVELS...]")
    parser.add_argument("--width", type=int, default=8)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=60)
    arguments = parser.parse_args()
    print(f"{'binary':40} {'levels':>6} {'bytes':>7} {'command':18} {'median s':>9} {'peak MB':>8} status")
    with tempfile.TemporaryDirectory() as work:
        for spec in arguments.runs:
            binary, levels_list = spec.rsplit(":", 1)
            binary = os.path.abspath(binary)
            for levels in (int(each) for each in levels_list.split(",")):
                text = document(levels, arguments.width)
                with open(os.path.join(work, "fan.yaml"), "w", encoding="utf-8") as file:
                    file.write(text)
                commands = {
                    "generate data": [binary, "generate", "data", "fan.yaml", "-p", "/components/schemas/S0",
                                      "-n", "10", "-o", "values.json"],
                    "generate doc html": [binary, "generate", "doc", "html", "fan.yaml", "-o", "site"],
                }
                for name, command in commands.items():
                    results = [run(command, arguments.timeout, work) for _ in range(arguments.repeat)]
                    stopped = any(status is None for _, _, status in results)
                    median = statistics.median(took for took, _, _ in results)
                    peak = max(peak for _, peak, _ in results)
                    status = "stopped" if stopped else ",".join(sorted({str(status) for _, _, status in results}))
                    print(f"{binary[-40:]:40} {levels:>6} {len(text):>7} {name:18} {median:>9.3f} {peak:>8.0f} {status}",
                          flush=True)


if __name__ == "__main__":
    main()
