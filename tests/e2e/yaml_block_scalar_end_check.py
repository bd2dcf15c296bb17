"""Block scalars that end the file, with and without a final line break, judged by the `yaml` package.

Each case is an OpenAPI document whose last member, `x-note`, is a literal or folded block
scalar under each chomping, its last line text, spaces past the indentation (a line of
content), spaces short of it (an empty line) or empty, the file ending with a line break or
not. `zarvane format`, in one run over every case, writes each as JSON beside it, which must
hold what the `yaml` package (a YAML 1.2 reader that passes the YAML test suite) reads from
the same text with a line break added where it ends without one: the end of the input ends
the last line as a break would, so a last line keeps its line feed under clip and keep
chomping. The `yaml` package reads the text as it stands so too, but for a last line of
spaces no deeper than the indentation under keep chomping, which it drops: js-yaml keeps
that line as Zarvane does, and the cases say so.

Usage: yaml_block_scalar_end_check.py ZARVANE_BINARY
"""
import json
import os
import subprocess
import sys
import tempfile

from yaml_flow_closing_check import READERS, read_with_yaml_package, report

HEAD = "openapi: 3.1.0\npaths: {}\n"
HEADERS = ["|", "|-", "|+", ">"]
# (name, the lines after the header, without their final line break)
LAST_LINES = [
    ("text", "  first\n  last"),
    ("spaces past the indentation", "  first\n    "),
    ("spaces short of the indentation", "  first\n "),
    ("empty", "  first\n"),
    ("no line at all", ""),
]
# (name, the document after HEAD)
MORE = [
    ("indentation indicator", "x-note: |2\n   lead"),
    ("indentation indicator, keep", "x-note: |2+\n   lead\n  "),
    ("folded, a more-indented last line", "x-note: >\n  a\n  b\n    c"),
    ("folded, keep, after an empty line", "x-note: >+\n  a\n\n  b"),
    ("nested in a mapping", "x-a:\n  x-note: |\n    a\n    b"),
    ("in a sequence", "x-a:\n- |\n  a"),
    ("a document end marker after it", "x-note: |+\n  a\n\n..."),
    ("a comment after it", "x-note: |\n  a\n# end"),
    ("lines ended by CR LF", "x-note: |\r\n  a\r\n  b"),
]
# Where the `yaml` package reads the text as it stands otherwise: a last line of spaces no deeper than
# the indentation that the file ends without a break is no line to it, under keep chomping.
YAML_PACKAGE_DROPS_LAST_LINE = {
    "|+, spaces short of the indentation, no final line break",
    "indentation indicator, keep, no final line break",
}


def cases():
    for header in HEADERS:
        for name, lines in LAST_LINES:
            yield f"{header}, {name}", f"x-note: {header}\n{lines}" if lines else f"x-note: {header}"
    yield from MORE


def read_with_js_yaml(paths):
    node = subprocess.run(["node", os.path.join(READERS, "read_with_js_yaml.js"), *paths], capture_output=True,
                          text=True)
    if node.returncode != 0:
        sys.exit(f"js-yaml did not run: {node.stderr}")
    return json.loads(node.stdout)


def main():
    binary = sys.argv[1]
    named = []
    for name, text in cases():
        named.append((f"{name}, no final line break", HEAD + text))
        named.append((f"{name}, a final line break", HEAD + text + ("\r\n" if "\r\n" in text else "\n")))
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        def write(path, text):
            with open(path, "w", newline="") as file:
                file.write(text)
            return path

        as_written = [write(os.path.join(folder, f"case{index}.yaml"), text) for index, (_, text) in enumerate(named)]
        # The same text ending with a line break, as the rule reads each.
        os.mkdir(os.path.join(folder, "ended"))
        ended = [write(os.path.join(folder, "ended", f"case{index}.yaml"), text if text.endswith("\n") else text + "\n")
                 for index, (_, text) in enumerate(named)]
        by_rule = read_with_yaml_package(ended)
        by_package = read_with_yaml_package(as_written)
        by_js_yaml = read_with_js_yaml(as_written)
        config = write(os.path.join(folder, "json.yaml"),
                       "version: '1.0'\ncommands:\n  format:\n    openapi: {format: json}\n")
        run = subprocess.run([binary, "format", "--config", config, *as_written], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"format refused the cases: {run.stderr.strip()}")
        for (name, _), path, rule, package, js_yaml in zip(named, as_written, by_rule, by_package, by_js_yaml):
            if "value" not in rule:
                failures.append(f"{name}: the yaml package refuses the case: {rule['error']}")
                continue
            with open(path[:-len(".yaml")] + ".json") as file:
                written = json.load(file)
            if written != rule["value"]:
                failures.append(f"{name}: wrote {written}, the yaml package reads {rule['value']} with a final break")
            departs = name in YAML_PACKAGE_DROPS_LAST_LINE
            if (package.get("value") != written) != departs:
                failures.append(f"{name}: the yaml package reads {package}, Zarvane {written}")
            if departs and js_yaml.get("value") != written:
                failures.append(f"{name}: js-yaml reads {js_yaml}, Zarvane {written}")
    return report(failures, len(named))


if __name__ == "__main__":
    sys.exit(main())
