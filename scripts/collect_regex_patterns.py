#!/usr/bin/env python3
"""Collects every "pattern" string of published OpenAPI descriptions into the test-string
engine's fixture (one pattern a line, distinct, sorted, after a header naming the sources) and
into the seed corpus of its fuzz target (one file a pattern, named by its SHA-1 as libFuzzer
names its own).

  scripts/collect_regex_patterns.py NODE_MODULES_DIR

NODE_MODULES_DIR holds @octokit/openapi (GitHub's REST description) and @readme/oas-examples.
A pattern holding a line break, or starting with "#" (the header's mark), cannot stand on one
line of the fixture and is left out; the count is printed.
"""
import hashlib
import json
import pathlib
import sys

import yaml

SOURCES = [
    ("@octokit/openapi", "generated/api.github.com.json"),
    ("@readme/oas-examples", "**/*.json"),
    ("@readme/oas-examples", "**/*.yaml"),
]


def patterns_in(node, found):
    # Iterative, so that deeply nested documents cannot exhaust Python's stack.
    stack = [node]
    while stack:
        value = stack.pop()
        if isinstance(value, dict):
            for key, child in value.items():
                if key == "pattern" and isinstance(child, str):
                    found.add(child)
                stack.append(child)
        elif isinstance(value, list):
            stack.extend(value)


def read(path):
    text = path.read_text(encoding="utf-8")
    return json.loads(text) if path.suffix == ".json" else yaml.safe_load(text)


def main():
    root = pathlib.Path(sys.argv[1])
    tree = pathlib.Path(__file__).resolve().parent.parent
    output = tree / "src/regex_test_strings/tests/patterns.txt"
    corpus = tree / "fuzz/regex_test_strings/test_strings_corpus"
    found = set()
    versions = []
    for package, glob in SOURCES:
        package_dir = root / package
        version = json.loads((package_dir / "package.json").read_text())["version"]
        versions.append(f"{package} {version}")
        for path in sorted(package_dir.glob(glob)):
            if "node_modules" not in path.relative_to(package_dir).parts:
                patterns_in(read(path), found)
    kept = sorted(p for p in found if "\n" not in p and "\r" not in p and not p.startswith("#"))
    header = [
        "# The \"pattern\" strings of published OpenAPI descriptions, one a line, collected by",
        "# scripts/collect_regex_patterns.py from the npm packages " + ", ".join(sorted(set(versions))) + ".",
    ]
    temporary = output.with_suffix(".tmp")
    temporary.write_text("\n".join(header + kept) + "\n", encoding="utf-8")
    temporary.replace(output)
    corpus.mkdir(exist_ok=True)
    for old in corpus.iterdir():
        old.unlink()
    for pattern in sorted(found):
        data = pattern.encode("utf-8")
        (corpus / hashlib.sha1(data).hexdigest()).write_bytes(data)
    print(f"{len(kept)} patterns written to {output}; {len(found) - len(kept)} left out; "
          f"{len(found)} seeds in {corpus}")


if __name__ == "__main__":
    main()
