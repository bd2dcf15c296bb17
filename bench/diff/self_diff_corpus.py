#!/usr/bin/python3
"""Diffs every OpenAPI 3 document of a corpus against itself, which must give "No changes":
no comparison may find a difference between equal nodes. Formats the reader does not know
are declared as custom formats (with the type the document gives them) under the
recommended diff rules; documents the reader still refuses are listed apart.

    bench/diff/self_diff_corpus.py [FOLDER]   (default: the @readme/oas-examples corpus)
"""
import json
import os
import re
import subprocess
import sys
import tempfile

import yaml

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
zarvane = os.path.join(root, "build", "release", "src", "cli", "zarvane")


def format_types(node, found):
    """The type each format is used with in a document, walked without recursion."""
    stack = [node]
    while stack:
        value = stack.pop()
        if isinstance(value, dict):
            if isinstance(value.get("format"), str) and "type" in value:
                kind = value["type"]
                found.setdefault(value["format"], kind[0] if isinstance(kind, list) else kind)
            stack.extend(value.values())
        elif isinstance(value, list):
            stack.extend(value)
    return found


def self_diff(document, config=None):
    arguments = [zarvane, "diff", "--report", "status"]
    if config:
        arguments += ["--config", config]
    run = subprocess.run(arguments + [document, document], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def main():
    if len(sys.argv) > 1:
        corpus = sys.argv[1]
    else:
        published = subprocess.run([os.path.join(root, "scripts", "published.sh"), "@readme/oas-examples"],
                                   check=True, stdout=subprocess.PIPE, text=True).stdout.strip()
        corpus = os.path.join(published, "node_modules", "@readme", "oas-examples")
    if not os.path.exists(zarvane):
        subprocess.run([os.path.join(root, "scripts", "build.sh"), "release"], check=True,
                       env={**os.environ, "ZARVANE_JOBS": os.environ.get("ZARVANE_JOBS", "2")})
    documents = []
    for folder, _, files in os.walk(corpus):
        if "/2.0" in folder or "node_modules" in folder[len(corpus):]:
            continue
        documents += [os.path.join(folder, name) for name in files
                      if name.endswith((".json", ".yaml")) and name != "package.json"]
    checked, unreadable, failed = 0, [], []
    for document in sorted(documents):
        status, out = self_diff(document)
        unknown = set(re.findall(r"Unknown format: (\S+) in .* at \(", out))
        if unknown:
            with open(document) as text:
                content = json.load(text) if document.endswith(".json") else yaml.safe_load(text)
            types = format_types(content, {})
            formats = [{"name": name, "type": types.get(name, "string")} for name in sorted(unknown)]
            with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as config:
                json.dump({"version": "1.0", "openapi": {"custom_formats": formats},
                           "commands": {"diff": {"extends": ["recommended"]}}}, config)
            status, out = self_diff(document, config.name)
            os.unlink(config.name)
        if status == 0 and out == "No changes\n":
            checked += 1
        elif out.startswith(("Problems in", "Cannot")):
            unreadable.append(f"{document}: {out.splitlines()[1] if len(out.splitlines()) > 1 else out}")
        else:
            failed.append(f"{document} (status {status}): {out.strip()}")
    for line in unreadable:
        print("unreadable:", line)
    for line in failed:
        print("FAILED:", line)
    print(f"{checked} documents without changes against themselves, {len(unreadable)} unreadable, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
