#!/usr/bin/python3
"""Times `generate data` and `generate doc html` on fans of alternatives: a GET answers the
schema L0C0; each LiCk (k below WIDTH) names every L(i+1)Cj of the next level as an
alternative, LEVELS deep to the last level's schemas. The text grows by WIDTH references a
component while the paths from L0C0 to the last level grow WIDTH-fold: work done once per
schema stays in proportion to the text, work done once per path does not end.

Shapes:
- oneof-alike: each component a oneOf of the next level's, the last level's alike
  (`{type: object}`), so no value fits exactly one alternative and `generate data` refuses;
- oneof-apart: each component an object requiring a member of its own name beside its oneOf,
  so one alternative alone accepts a value holding that member and values are found;
- anyof: each component an anyOf of the next level's, the last level's strings;
- anyof-apart: as oneof-apart, with anyOf;
- oneof-wide: one level (LEVELS is 1) of L0C0 alone, an object requiring a member of its own
  name beside a oneOf of the last level's WIDTH objects, each requiring its own: the text
  grows by WIDTH alternatives, and so should the work of telling a value apart from the others.

Each binary runs every fan given (several binaries in one run share the machine, so their
figures compare), each command REPEAT times, and prints per document the median wall time,
the peak resident memory, the exit status and the start of the message of a refusal. A run
that takes longer than TIMEOUT seconds is stopped and printed as such.

    alternative_fans.py [--fan SHAPE:WIDTH:LEVELS[,LEVELS...]]... [--commands data,site]
                        [--repeat 3] [--timeout 60] BINARY ...

e.g. alternative_fans.py --fan oneof-alike:2:5,6,7 BASELINE_BINARY build/release/src/cli/zarvane
     alternative_fans.py --fan oneof-wide:250:1 --fan oneof-wide:1000:1 --commands data BASELINE_BINARY ...
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "generate"))
from allof_fan import run  # noqa: E402  (one way to time a run for every fan bench)

DEFAULT_FANS = ["oneof-alike:2:5,6,7,8", "oneof-apart:2:6,12", "anyof:16:3,4,5", "anyof-apart:16:3"]


def fan_document(shape, width, levels):
    """The YAML text of the fan of that shape."""
    keyword = "oneOf" if shape.startswith("oneof") else "anyOf"
    apart = shape.endswith(("-apart", "-wide"))

    def own(level, component):
        if not apart:
            return []
        name = f"l{level}c{component}"
        return ["      type: object", f"      required: [{name}]",
                f"      properties: {{{name}: {{type: string, maxLength: 4}}}}"]

    lines = ["openapi: 3.1.0", f"info: {{title: {shape} fan, version: '1'}}", "servers: [{url: 'https://example.com'}]",
             "paths:", "  /fan:", "    get:", "      responses:", "        '200':", "          description: The fan.",
             "          content:", "            application/json:",
             "              schema: {$ref: '#/components/schemas/L0C0'}", "components:", "  schemas:"]
    for level in range(levels):
        for component in range(1 if shape == "oneof-wide" else width):
            lines += [f"    L{level}C{component}:"] + own(level, component) + [f"      {keyword}:"]
            lines += [f"        - $ref: '#/components/schemas/L{level + 1}C{each}'" for each in range(width)]
    last = "      type: string" if shape == "anyof" else "      type: object"
    for component in range(width):
        lines += [f"    L{levels}C{component}:"] + (own(levels, component) if apart else [last])
    return "\n".join(lines) + "\n"


def refusal(binary, work, timeout):
    """The first line of what `generate data` says when it refuses, cut short."""
    try:
        done = subprocess.run([binary, "generate", "data", "fan.yaml", "-p", "/components/schemas/L0C0", "-o",
                               "values.json"], cwd=work, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return ""
    lines = done.stderr.strip().splitlines()
    return lines[0][:60] if done.returncode and lines else ""


def timed(command, arguments, work):
    """The median wall time, the peak memory in MB and the exit statuses (or "stopped") of
    the command run REPEAT times, each in a folder without the last run's site."""
    results = []
    for _ in range(arguments.repeat):
        shutil.rmtree(os.path.join(work, "site"), ignore_errors=True)
        results.append(run(command, arguments.timeout, work))
    stopped = any(status is None for _, _, status in results)
    status = "stopped" if stopped else ",".join(sorted({str(status) for _, _, status in results}))
    return statistics.median(took for took, _, _ in results), max(peak for _, peak, _ in results), status


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--fan", action="append", help="SHAPE:WIDTH:LEVELS[,LEVELS...]")
    parser.add_argument("--commands", default="data,site")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=60)
    arguments = parser.parse_args()
    print(f"{'binary':30} {'shape':12} {'width':>5} {'levels':>6} {'bytes':>6} {'command':5} {'median s':>9} "
          f"{'peak MB':>8} status")
    fans = [(shape, int(width), int(levels)) for shape, width, levels_list in
            (fan.split(":") for fan in arguments.fan or DEFAULT_FANS) for levels in levels_list.split(",")]
    if any(shape == "oneof-wide" and levels != 1 for shape, _, levels in fans):
        parser.error("a oneof-wide fan has one level")
    with tempfile.TemporaryDirectory() as work:
        for binary, (shape, width, levels) in ((os.path.abspath(each), fan) for each in arguments.binaries
                                              for fan in fans):
            text = fan_document(shape, width, levels)
            with open(os.path.join(work, "fan.yaml"), "w", encoding="utf-8") as file:
                file.write(text)
            commands = {
                "data": [binary, "generate", "data", "fan.yaml", "-p", "/components/schemas/L0C0", "-n", "10",
                         "-o", "values.json"],
                "site": [binary, "generate", "doc", "html", "fan.yaml", "-o", "site"],
            }
            for name in arguments.commands.split(","):
                median, peak, status = timed(commands[name], arguments, work)
                if name == "data" and status not in ("0", "stopped"):
                    status += " " + refusal(binary, work, arguments.timeout)
                print(f"{binary[-30:]:30} {shape:12} {width:>5} {levels:>6} {len(text):>6} {name:5} {median:>9.3f} "
                      f"{peak:>8.0f} {status}", flush=True)

if __name__ == "__main__":
    main()
