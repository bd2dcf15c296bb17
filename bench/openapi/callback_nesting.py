#!/usr/bin/python3
"""Runs every command that reads an OpenAPI document on documents whose callbacks refer to
callback components that hold callbacks of their own, in two shapes:
  chain N: N callback components, each one's operation has a callback referring to the next;
  fan D:   D levels, each level's operation has two callbacks referring to the next level, so
           the number of paths through the document doubles with each level while the text
           grows by one small component.
With the prefix "local-" (local-chain:N, local-fan:D) the callbacks stand in an extension of
the document root instead of its components, so that the references lead to places that are
no components.
A reader that copied each referenced callback per use would need memory and time in
proportion to the paths (2^D for the fan); sharing them keeps both in proportion to the text.
For each document and command it prints the wall time, the peak resident memory and the
exit status, and fails (exit 1) when a command takes LIMIT_S seconds or LIMIT_MB megabytes
or more, or ends by a signal. A document nested deeper than the reader takes is refused,
which is no failure: lint and diff then end with 2, the other commands with 1.
    callback_nesting.py ZARVANE [--case chain:1000 ...] [--keep DIR]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

LIMIT_S = 5.0
LIMIT_MB = 300


def callback_name(level):
    # Zero-padded, so that key order is level order and each component refers to one read
    # after it.
    return f"C{level:05d}"


def operation(callbacks):
    result = {
        "requestBody": {"content": {"application/json": {"schema": {"$ref": "#/components/schemas/Item"}}}},
        "responses": {"200": {"description": "Received"}},
    }
    if callbacks:
        result["callbacks"] = callbacks
    return result


def document(levels, fan_out, local):
    """levels callbacks; each but the last refers fan_out times to the next."""
    home = "x-callbacks" if local else "components/callbacks"
    callbacks = {}
    for level in range(levels):
        following = {}
        if level + 1 < levels:
            reference = {"$ref": f"#/{home}/{callback_name(level + 1)}"}
            following = {f"next{branch}": reference for branch in range(fan_out)}
        callbacks[callback_name(level)] = {"{$request.body#/callbackUrl}": {"post": operation(following)}}
    result = {
        "openapi": "3.1.0",
        "info": {"title": "Nested callbacks", "version": "1.0.0"},
        "paths": {
            "/subscriptions": {
                "post": {
                    "operationId": "subscribe",
                    "summary": "Subscribe",
                    **operation({"first": {"$ref": f"#/{home}/{callback_name(0)}"}}),
                }
            }
        },
        "components": {"schemas": {"Item": {"type": "object", "properties": {"callbackUrl": {"type": "string"}}}}},
    }
    if local:
        result["x-callbacks"] = callbacks
    else:
        result["components"]["callbacks"] = callbacks
    return result


def commands(zarvane, path, out):
    generate = [zarvane, "generate"]
    return {
        "lint": [zarvane, "lint", path],
        "diff": [zarvane, "diff", path, path],
        "format": [zarvane, "format", "--output", os.path.join(out, "formatted.json"), path],
        "i18n": [zarvane, "i18n", path, "--output", os.path.join(out, "texts.json")],
        "client fetch": generate + ["client", "fetch", path, "-o", os.path.join(out, "fetch")],
        "server express": generate + ["server", "express", path, "-o", os.path.join(out, "express")],
        "server nestjs": generate + ["server", "nestjs", path, "-o", os.path.join(out, "nestjs")],
        "server spring": generate + ["server", "spring", path, "-o", os.path.join(out, "spring")],
        "data": generate + ["data", path, "-p", "/components/schemas/Item", "-o", os.path.join(out, "item.json")],
        "doc html": generate + ["doc", "html", path, "-o", os.path.join(out, "site")],
    }


def measured(command):
    """(seconds, peak MB, exit status, last line of stderr)."""
    started = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, text=True, errors="replace")
    seconds = time.perf_counter() - started
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    signal = re.search(r"Command terminated by signal (\d+)", run.stderr)
    status = -int(signal.group(1)) if signal else run.returncode
    own = [line for line in run.stderr.splitlines() if not line.startswith(("\t", "Command "))]
    return seconds, int(peak.group(1)) // 1024 if peak else 0, status, own[0] if own else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zarvane")
    parser.add_argument("--case", action="append", help="[local-]chain:N or [local-]fan:D (default: chain:1000 chain:10000 fan:20 fan:30)")
    parser.add_argument("--keep", help="a folder to keep the documents in")
    arguments = parser.parse_args()
    cases = arguments.case or ["chain:1000", "chain:10000", "fan:20", "fan:30"]
    zarvane = os.path.abspath(arguments.zarvane)
    failed = False
    with tempfile.TemporaryDirectory() as work:
        folder = arguments.keep or work
        os.makedirs(folder, exist_ok=True)
        print(f"{'case':<17} {'command':<15} {'s':>7} {'peak MB':>8} {'exit':>5}  first line of stderr")
        for case in cases:
            shape, size = case.split(":")
            levels = int(size)
            path = os.path.join(folder, f"callbacks_{shape}_{levels}.json")
            with open(path, "w") as out:
                text = document(levels, 1 if shape.endswith("chain") else 2, shape.startswith("local-"))
                json.dump(text, out, separators=(",", ":"))
            for name, command in commands(zarvane, path, tempfile.mkdtemp(dir=work)).items():
                seconds, megabytes, status, message = measured(command)
                refused = {"lint": 2, "diff": 2}.get(name, 1)
                good = seconds < LIMIT_S and megabytes < LIMIT_MB and status in (0, 1, refused)
                failed |= not good
                print(f"{case:<17} {name:<15} {seconds:7.2f} {megabytes:8d} {status:5d}  "
                      f"{'' if good else 'FAILED '}{message[:100]}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
