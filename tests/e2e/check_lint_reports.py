"""Lints a document with `zarvane lint` in every machine-readable report format and judges
each report with a reader we did not write: checkstyle and junit with xmllint and Python's
XML parser, html with Python's HTML parser, json with Python's json, tap with node-tap's
TAP 14 parser. Every report must parse and give back each finding's file and message
exactly, so that no text of a document can break a report or inject markup into it.

Without a document, lints a fixture whose file name, paths and texts hold markup, quotes,
ampersands and "]]>". With one (GitHub's REST description, say), lints it with the rule
set "all".

Usage: check_lint_reports.py ZARVANE_BINARY [DOCUMENT]
"""

import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
READ_TAP = os.path.join(HERE, "..", "yaml_readers", "read_tap.js")

HOSTILE = '<script>alert("&")</script> ]]> \'x\''

FIXTURE = f"""openapi: 3.1.0
info:
  title: Markup
  version: 1.0.0
  x-audience: {json.dumps(HOSTILE)}
paths:
  /z: {{}}
  {json.dumps("/b/" + HOSTILE)}: {{}}
"""

FIXTURE_CONFIG = """version: '1.0'
commands:
  lint:
    rules: {audience-defined: error, paths-sorted: warn, servers-defined: error}
"""

# The formats GitHub's descriptions use beyond the built-in ones are declared.
ALL_CONFIG = """version: '1.0'
openapi:
  custom_formats:
    - {name: timestamp, type: string}
    - {name: repo.nwo, type: string}
    - {name: binary, type: string}
    - {name: byte, type: string}
commands:
  lint:
    extends: [all]
"""


def lint(binary, work, document, formatter):
    run = subprocess.run([binary, "lint", "--config", "lint.yaml", "--formatter", formatter, document],
                         cwd=work, capture_output=True)
    if run.returncode not in (0, 1) or run.stderr:
        raise AssertionError(f"{formatter}: status {run.returncode}, stderr {run.stderr[:500]!r}")
    return run.stdout


def findings(report_json):
    """(file, message) of every finding, from the json report."""
    return sorted((entry["filePath"], message["message"])
                  for entry in json.loads(report_json) for message in entry["messages"])


def check_xml(name, text, work, expected, file_attribute, finding_tags):
    path = os.path.join(work, name + ".xml")
    with open(path, "wb") as out:
        out.write(text)
    subprocess.run(["xmllint", "--noout", path], check=True)
    root = ElementTree.fromstring(text)
    got = []
    for suite in root:
        for element in suite.iter():
            if element.tag in finding_tags:
                got.append((suite.get(file_attribute), element.get("message")))
    assert sorted(got) == expected, f"{name}: findings differ"


class PageText(html.parser.HTMLParser):
    """Collects the elements and the text of every table cell and caption."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.cells = []
        self.open_cell = None

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        if tag in ("td", "caption"):
            self.open_cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "caption") and self.open_cell is not None:
            self.cells.append(self.open_cell)
            self.open_cell = None

    def handle_data(self, data):
        if self.open_cell is not None:
            self.open_cell += data


def check_html(text, expected):
    page = PageText()
    page.feed(text.decode("utf-8"))
    assert "script" not in page.tags, "html: a document's text became a script element"
    for file, message in expected:
        assert file in page.cells and message in page.cells, f"html: {message!r} of {file!r} not shown as text"


def check_tap(text, work, expected):
    path = os.path.join(work, "report.tap")
    with open(path, "wb") as out:
        out.write(text)
    read = subprocess.run(["node", READ_TAP, path], capture_output=True, text=True, check=True)
    parsed = json.loads(read.stdout)
    files = sorted({file for file, _ in expected})
    assert text.startswith(b"TAP version 14\n") and parsed["version"] == 14, "tap: no version 14 line"
    assert parsed["extra"] == [], f"tap: lines that are no TAP: {parsed['extra'][:5]!r}"
    assert parsed["plan"]["end"] == len(files) == parsed["complete"]["count"], "tap: plan and tests differ"
    assert [test["name"] for test in parsed["tests"]] == files, "tap: one test per file, in order"
    got = sorted((test["name"], issue["message"]) for test in parsed["tests"] for issue in test["diag"]["issues"])
    assert got == expected, "tap: findings differ"


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        if len(sys.argv) > 2:
            document = os.path.join(work, os.path.basename(sys.argv[2]))
            shutil.copyfile(sys.argv[2], document)
            config = ALL_CONFIG
        else:
            document = os.path.join(work, 'api <&"\']]>.yaml')
            with open(document, "w") as out:
                out.write(FIXTURE)
            config = FIXTURE_CONFIG
        with open(os.path.join(work, "lint.yaml"), "w") as out:
            out.write(config)

        expected = findings(lint(binary, work, document, "json"))
        assert expected, "the document gave no findings to check the reports with"
        if len(sys.argv) == 2:
            messages = [message for _, message in expected]
            assert any(HOSTILE in message for message in messages), messages
            assert any(file.endswith('<&"\']]>.yaml') for file, _ in expected), expected

        check_xml("checkstyle", lint(binary, work, document, "checkstyle"), work, expected, "name", {"error"})
        check_xml("junit", lint(binary, work, document, "junit"), work, expected, "name", {"failure"})
        check_html(lint(binary, work, document, "html"), expected)
        check_tap(lint(binary, work, document, "tap"), work, expected)
        print(f"{len(expected)} findings: checkstyle, junit, html, json and tap reports read back whole")


if __name__ == "__main__":
    main()
