#!/usr/bin/env python3
"""Has node's RegExp (with the "u" flag) judge the strings `zarvane generate data` writes for
string schemas with a "pattern": every pattern of published descriptions (the test-string
engine's fixture, src/regex_test_strings/tests/patterns.txt) and a table of tricky ones
(lookarounds, Unicode classes, escapes above ASCII, back-references, loops that must reach
a length bound). Five values per schema; each must match and lie within the length bounds
(counted in code points). Prints each pattern that fails, how many give five distinct
strings, and the totals.

  bench/jv_generator/pattern_strings_check.py

Uses build/release/src/cli/zarvane (built when missing) and node.
"""

import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

from sample_bench import JOBS, ROOT, ZARVANE, build

VALUES = 5
FIXTURE = os.path.join(ROOT, "src/regex_test_strings/tests/patterns.txt")

# (pattern, minLength, maxLength)
TRICKY = [
    (r"^(?=.*[A-Z])(?=.*\d).{8,}$", None, None),
    (r"^(?=.*[a-z])(?=.*[A-Z])(?=.*[!@#$%^&*])[A-Za-z\d!@#$%^&*]{10,16}$", None, None),
    (r"^(?!www\.)[a-z0-9.-]+$", None, None),
    (r"^\p{L}+$", None, None),
    (r"^\p{Lu}\p{Ll}+$", None, None),
    (r"^[\p{L}\p{N} _-]{3,20}$", None, None),
    (r"^\P{Cc}+$", None, 10),
    (r"^[\u00C0-\u00FF]+$", None, None),
    (r"^[\u0400-\u04FF]{2,8}$", None, None),
    (r"^[^\x00-\x1F]+$", None, None),
    (r"^[\x20-\x7E]{4}$", None, None),
    (r"^[\u{1F600}-\u{1F64F}]+$", None, None),
    (r"^\uD83D\uDE00$", None, None),
    (r"^(?<word>[a-z]+)-\k<word>$", None, None),
    ("^(['\"])[^'\"]*\\1$", None, None),
    (r"^[a-z]{2,}$", 12, None),
    (r"^[a-z]+$", 30, 40),
    (r"^[A-Z][a-z]*( [A-Z][a-z]*)*$", 25, None),
    (r"^\d+(\.\d+)?$", 10, 12),
    (r"^[a-zA-Z0-9_.-]*$", 64, 64),
    (r"^[0-9a-f]{40}$", None, None),
    (r"^\d{3}-\d{2}-\d{4}$", None, None),
    (r"[a-z]+@[a-z]+\.com", None, None),
    (r"^(\w+\s?)+$", None, 20),
]


def published():
    with open(FIXTURE, encoding="utf-8") as file:
        return [(line.rstrip("\n"), None, None) for line in file if line.strip() and not line.startswith("#")]


JUDGE = r"""
const fs = require("fs");
const cases = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
const results = cases.map(({pattern, minLength, maxLength, values, error}) => {
  let expression;
  try { expression = new RegExp(pattern, "u"); } catch (e) { return {pattern, skipped: "not a u-mode pattern: " + e.message}; }
  if (error) return {pattern, error};
  const bad = values.filter((v) => typeof v !== "string" || !expression.test(v) ||
    (minLength != null && [...v].length < minLength) || (maxLength != null && [...v].length > maxLength));
  return {pattern, bad, distinct: new Set(values).size, count: values.length};
});
console.log(JSON.stringify(results));
"""


def generate(index, case, work):
    pattern, min_length, max_length = case
    schema = {"type": "string", "pattern": pattern}
    if min_length is not None:
        schema["minLength"] = min_length
    if max_length is not None:
        schema["maxLength"] = max_length
    document = os.path.join(work, f"{index}.json")
    with open(document, "w", encoding="utf-8") as file:
        json.dump({"openapi": "3.1.0", "info": {"title": "patterns", "version": "1"}, "paths": {},
                   "components": {"schemas": {"S": schema}}}, file)
    output = os.path.join(work, f"{index}.values.json")
    run = subprocess.run([ZARVANE, "generate", "data", document, "-p", "/components/schemas/S", "-n", str(VALUES),
                          "-o", output], capture_output=True, text=True, check=False)
    entry = {"pattern": pattern, "minLength": min_length, "maxLength": max_length, "values": []}
    if run.returncode != 0:
        entry["error"] = (run.stdout + run.stderr).strip().splitlines()[-1]
    else:
        with open(output, encoding="utf-8") as file:
            entry["values"] = json.load(file)
    return entry


def main():
    build(checker=False)
    cases = published() + TRICKY
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(int(JOBS)) as pool:
            entries = list(pool.map(lambda item: generate(item[0], item[1], work), enumerate(cases)))
        cases_path = os.path.join(work, "cases.json")
        with open(cases_path, "w", encoding="utf-8") as file:
            json.dump(entries, file)
        results = json.loads(subprocess.run(["node", "-e", JUDGE, cases_path], capture_output=True, text=True,
                                            check=True).stdout)
    judged = [r for r in results if "skipped" not in r]
    good = [r for r in judged if "error" not in r and not r["bad"]]
    varied = [r for r in good if r["distinct"] == VALUES]
    same = [r for r in good if r["distinct"] == 1]
    for result in results:
        if "skipped" in result:
            print(f"skipped {result['pattern']}: {result['skipped']}")
        elif "error" in result:
            print(f"refused {result['pattern']}: {result['error']}")
        elif result["bad"]:
            print(f"rejected {result['pattern']}: {result['bad'][:3]}")
    print(f"== {len(good)} of {len(judged)} patterns give {VALUES} strings node's RegExp (u) accepts within the "
          f"length bounds ({len(cases) - len(judged)} not u-mode patterns skipped); {len(varied)} give {VALUES} "
          f"distinct strings, {len(same)} one string five times")
    sys.exit(0 if len(good) == len(judged) else 1)


if __name__ == "__main__":
    main()
