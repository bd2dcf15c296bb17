#!/usr/bin/env python3
"""Sends the documentation's example requests, whose URLs come from server variables with
":" and "/" in their defaults, to a recording server on 127.0.0.1 and checks where they
arrive.

The document (server_variables.yaml) puts the recording server's host and port, and base
paths, in the defaults of its servers' variables (a document's, a path item's and an
operation's); its x-received member gives, per operation, the path and query the request
must arrive with. The cURL text runs in bash with the real curl, the fetch text in node with
its own fetch: each must end with status 0 having sent exactly one request, with the
operation's method, to that path and query.
  check_server_variables.py TOOL DOCUMENT
"""
import json
import os
import subprocess
import sys
import tempfile

import yaml

from recording_server import RecordingServer


def main():
    tool, document = sys.argv[1], sys.argv[2]
    failures = []
    with RecordingServer() as server, tempfile.TemporaryDirectory() as folder:
        with open(document, encoding="utf-8") as source:
            text = source.read().replace("PORT", str(server.port))
        api = yaml.safe_load(text)
        placed = os.path.join(folder, "server_variables.yaml")
        with open(placed, "w", encoding="utf-8") as out:
            out.write(text)
        made = subprocess.run([tool, placed], capture_output=True, text=True, check=True)
        examples = [json.loads(line) for line in made.stdout.splitlines()]
        for example in examples:
            operation = example["operation"]
            method, path = operation.split(" ", 1)
            received = api["paths"][path][method]["x-received"]
            if "error" in example:
                failures.append(f"{operation}: no example: {example['error']}")
                continue
            for sent_by in ("cURL", "fetch"):
                request, failure = server.send(sent_by, example[sent_by.lower()], folder)
                if failure:
                    failures.append(f"{sent_by} {operation} to {example['url']}: {failure}")
                    continue
                if (request["method"], request["path"]) != (method.upper(), received):
                    failures.append(f"{sent_by} {operation}: {request['method']} {request['path']} arrived, "
                                    f"expected {method.upper()} {received}")
        if len(examples) != len(api["paths"]):
            failures.append(f"{len(examples)} examples, expected {len(api['paths'])}")
    print(f"examples on servers with variables sent by cURL and fetch to 127.0.0.1: {len(failures)} failures")
    for failure in failures:
        print("  " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
