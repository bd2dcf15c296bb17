"""Diffs a fixture pair whose paths, parameter names and texts hold markup and Markdown
signs with `zarvane diff`, and judges the reports with readers we did not write: every
json report with Python's json, the markdown reports with md4c (Debian's libmd4c, GitHub
dialect), the html changelog with Python's html.parser. The json reports must give back
each path and name exactly; every row of the detailed markdown table must have as many
cells as its header, no path may turn into markup, emphasis or a link, and each place of
the markdown and html changelogs names its version as the json changelog names its file.

Without documents, diffs the fixture; with two (GitHub's REST description in two releases,
say), diffs them.

Usage: check_diff_reports.py ZARVANE_BINARY [SOURCE DESTINATION]
"""

import collections
import ctypes
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from check_lint_reports import ALL_CONFIG

MARKUP = "<script>alert('x')</script>"
# A path holding markup and every sign that would end a table cell or start emphasis.
ADDED_PATH = f"/pets/{MARKUP}|*_`[a](b)\\"
REMOVED_PATH = f"/old/{MARKUP}&amp;"
PARAMETER = f"{MARKUP}|p"
# The side of the exchange each detailed entry was judged for.
SIDES = ("request", "response", "neither")

SOURCE = f"""openapi: 3.1.0
info:
  title: Pets
  version: 1.0.0
paths:
  /pets:
    get:
      parameters:
        - {{name: limit, in: query}}
      responses:
        '200': {{description: ok}}
    post:
      responses:
        '200': {{description: ok}}
  {json.dumps(REMOVED_PATH)}:
    delete:
      responses:
        '204': {{description: gone}}
"""

DESTINATION = f"""openapi: 3.1.0
info:
  title: Pet store
  description: {json.dumps(MARKUP + " & more")}
  version: 1.0.0
paths:
  /pets:
    get:
      parameters:
        - {{name: limit, in: query}}
        - {{name: {json.dumps(PARAMETER)}, in: query}}
      responses:
        '200': {{description: {json.dumps(MARKUP)}}}
        '404': {{description: none}}
    post:
      deprecated: true
      responses:
        '200': {{description: ok}}
  {json.dumps(ADDED_PATH)}:
    get:
      responses:
        '200': {{description: ok}}
"""


def prepare(work, documents):
    """The arguments that diff the pair in work: the fixture, or copies of the two
    documents given (GitHub's descriptions, say) with the formats they use declared."""
    if not documents:
        documents = []
        for name, text in (("a.yaml", SOURCE), ("b.yaml", DESTINATION)):
            documents.append(os.path.join(work, name))
            with open(documents[-1], "w", encoding="utf-8") as out:
                out.write(text)
        return [os.path.basename(document) for document in documents]
    with open(os.path.join(work, "formats.yaml"), "w", encoding="utf-8") as out:
        out.write(ALL_CONFIG)
    copies = []
    for role, document in zip(("source", "destination"), documents):
        copies.append(role + "_" + os.path.basename(document))
        shutil.copyfile(document, os.path.join(work, copies[-1]))
    return ["--config", "formats.yaml", *copies]


def diff(binary, work, pair, report, formatter):
    """The report of the pair in the format; the pair holds a breaking change."""
    run = subprocess.run([binary, "diff", "--report", report, "--formatter", formatter, *pair],
                         cwd=work, capture_output=True)
    if run.returncode != 1 or run.stderr:
        raise AssertionError(f"{report} {formatter}: status {run.returncode}, stderr {run.stderr[:500]!r}")
    return run.stdout.decode("utf-8")


def read_json(binary, work, pair):
    """The three json reports, read by Python's json."""
    status, changelog, detailed = (json.loads(diff(binary, work, pair, report, "json"))
                                   for report in ("status", "changelog", "detailed"))
    assert status == {"status": "breaking"}, status
    assert sorted(changelog) == ["added", "components", "deprecated", "document", "metadata", "modified", "removed"], \
        sorted(changelog)
    assert isinstance(detailed, list) and detailed, "the detailed report lists no change"
    assert all(change["side"] in SIDES for change in detailed), [change for change in detailed if "side" not in change]
    # Each entry names the operation it is in, so no two are alike.
    written = collections.Counter(json.dumps(change, sort_keys=True) for change in detailed)
    repeated = sorted(text for text, count in written.items() if count > 1)
    assert not repeated, (len(repeated), repeated[:5])
    return changelog, detailed


def check_fixture_json(changelog, detailed):
    assert [(op["method"], op["url"]) for op in changelog["added"]] == [("get", ADDED_PATH)], changelog["added"]
    assert [(op["method"], op["url"]) for op in changelog["removed"]] == [("delete", REMOVED_PATH)]
    assert [(op["method"], op["url"]) for op in changelog["deprecated"]] == [("post", "/pets")]
    modified = {op["method"]: op for op in changelog["modified"]}
    assert modified["get"]["parameters"]["added"] == [{"location": "query", "name": PARAMETER}], modified["get"]
    assert modified["get"]["responses"] == {"added": ["404"], "modified": ["200"], "removed": []}
    assert changelog["metadata"]["title"] and changelog["metadata"]["description"], changelog["metadata"]
    assert {change.get("key") for change in detailed} >= {ADDED_PATH, REMOVED_PATH}, detailed
    removed = [change for change in detailed if change.get("key") == "delete"]
    assert [change.get("operation") for change in removed] == [f"DELETE {REMOVED_PATH}"], removed
    sides = {(change["type"], change["config_key"], change.get("key", change.get("index"))): change["side"]
             for change in detailed}
    assert sides[("element_added", "parameters", 1)] == "request", sides
    assert sides[("key_added", "responses", "404")] == "response", sides
    assert sides[("key_removed", "operations", "delete")] == "neither", sides


class Markdown:
    """A document parsed by md4c: its table rows as lists of cell texts, the text of each
    list item, and the kinds of inline markup met."""

    BLOCK_LI, BLOCK_TR, BLOCK_TH, BLOCK_TD = 4, 13, 14, 15
    TEXT_ENTITY, TEXT_HTML = 4, 6
    FLAGS_GITHUB = 0x0004 | 0x0008 | 0x0400 | 0x0100 | 0x0200 | 0x0800  # autolinks, tables, strikethrough, tasks

    BlockCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    TextCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_char), ctypes.c_uint,
                                    ctypes.c_void_p)

    class Parser(ctypes.Structure):
        pass

    Parser._fields_ = [("abi_version", ctypes.c_uint), ("flags", ctypes.c_uint),
                       ("enter_block", BlockCallback), ("leave_block", BlockCallback),
                       ("enter_span", BlockCallback), ("leave_span", BlockCallback),
                       ("text", TextCallback), ("debug_log", ctypes.c_void_p), ("syntax", ctypes.c_void_p)]

    def __init__(self, text):
        self.rows, self.items, self.spans, self.raw_html = [], [], [], []
        self._cell = None
        self._open_items = []  # list items nest
        parser = self.Parser(0, self.FLAGS_GITHUB, self.BlockCallback(self._enter), self.BlockCallback(self._leave),
                             self.BlockCallback(self._span), self.BlockCallback(lambda *_: 0),
                             self.TextCallback(self._text), None, None)
        data = text.encode("utf-8")
        library = ctypes.CDLL("libmd4c.so.0")
        assert library.md_parse(data, len(data), ctypes.byref(parser), None) == 0, "md4c could not parse"

    def _enter(self, block, detail, userdata):
        if block == self.BLOCK_TR:
            self.rows.append([])
        elif block in (self.BLOCK_TH, self.BLOCK_TD):
            self._cell = ""
        elif block == self.BLOCK_LI:
            self._open_items.append("")
        return 0

    def _leave(self, block, detail, userdata):
        if block in (self.BLOCK_TH, self.BLOCK_TD):
            self.rows[-1].append(self._cell)
            self._cell = None
        elif block == self.BLOCK_LI:
            self.items.append(self._open_items.pop())
        return 0

    def _span(self, span, detail, userdata):
        self.spans.append(span)
        return 0

    def _text(self, kind, text, size, userdata):
        piece = ctypes.string_at(text, size).decode("utf-8")
        if kind == self.TEXT_HTML:
            self.raw_html.append(piece)
        if kind == self.TEXT_ENTITY:
            piece = {"&amp;": "&", "&lt;": "<", "&gt;": ">", "&quot;": '"'}.get(piece, piece)
        if self._cell is not None:
            self._cell += piece
        if self._open_items:
            self._open_items[-1] += piece
        return 0


def read_markdown(binary, work, pair):
    """The changelog and detailed markdown reports, parsed by md4c; no text of the
    documents may become markup, and every table row keeps its cells."""
    changelog = Markdown(diff(binary, work, pair, "changelog", "markdown"))
    table = diff(binary, work, pair, "detailed", "markdown")
    # GitHub's tables cut a row to its header's cells, so count the separators as written too.
    separators = {len(re.findall(r"(?<!\\)(?:\\\\)*\|", line)) for line in table.splitlines() if line.startswith("|")}
    assert separators == {8}, separators
    detailed = Markdown(table)
    for markdown in (changelog, detailed):
        assert not markdown.spans and not markdown.raw_html, (markdown.spans, markdown.raw_html[:10])
    header, *rows = detailed.rows
    assert header == ["Document", "Line", "Column", "Severity", "Side", "Change", "Operation"], header
    assert rows, "the detailed table has no rows"
    for row in rows:
        assert len(row) == len(header), row
        assert row[0] in ("OLD", "NEW"), row
        assert row[4] in SIDES, row
    return changelog, rows


def check_fixture_markdown(changelog, rows):
    for expected in (f"GET {ADDED_PATH} at (", f"DELETE {REMOVED_PATH} at (", f"Added parameter {PARAMETER} in query"):
        assert any(item.startswith(expected) for item in changelog.items), (expected, changelog.items)
    # The removed operation is a place in the old document, the added one in the new.
    for operation, version in ((f"GET {ADDED_PATH}", "NEW"), (f"DELETE {REMOVED_PATH}", "OLD")):
        assert any(re.fullmatch(re.escape(operation) + r" at \(\d+, \d+\) in " + version, item)
                   for item in changelog.items), (operation, version, changelog.items)
    operations = {row[6] for row in rows}
    assert {f"GET {ADDED_PATH}", f"DELETE {REMOVED_PATH}"} <= operations, operations
    # A removal is placed in the old document, an addition in the new one.
    documents = {row[5]: row[0] for row in rows}
    assert documents["key_removed operations delete"] == "OLD", documents
    assert documents["key_added operations get"] == "NEW", documents
    sides = {row[5]: row[4] for row in rows}
    assert sides["element_added parameters 1"] == "request", sides
    assert sides["key_added responses 404"] == "response", sides
    assert sides["key_added operations get"] == "neither", sides


class HtmlTexts(html.parser.HTMLParser):
    """The text of each list item and span of a page, as Python's html.parser reads it."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.items = []
        self._open = []
        self.feed(text)
        self.close()

    def handle_starttag(self, tag, attrs):
        if tag in ("li", "span"):
            self._open.append("")

    def handle_endtag(self, tag):
        if tag in ("li", "span"):
            self.items.append(self._open.pop())

    def handle_data(self, data):
        if self._open:
            self._open[-1] += data


def check_changelog_versions(changelog, items, source):
    """Each place of a changelog (the texts of its items) names the version it is in, as the
    json changelog names its file: OLD for the source document, NEW for the destination."""
    places = [entry for key in ("added", "removed", "deprecated", "modified", "components", "document")
              for entry in changelog[key]]
    assert places, "the changelog lists no place"
    for entry in places:
        version = "OLD" if entry["file"] == source else "NEW"
        place = f"at ({entry['line']}, {entry['column']}) in {version}"
        assert any(re.search(r"(^|\s)" + re.escape(place) + r"(:|$)", item, re.M) for item in items), \
            (place, entry, items)
    for item in items:
        assert "at (" not in item or re.search(r"(^|\s)at \(\d+, \d+\) in (OLD|NEW)(:|$)", item, re.M), item


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        pair = prepare(work, sys.argv[2:4])
        changelog, detailed = read_json(binary, work, pair)
        changelog_markdown, rows = read_markdown(binary, work, pair)
        check_changelog_versions(changelog, changelog_markdown.items, pair[-2])
        check_changelog_versions(changelog, HtmlTexts(diff(binary, work, pair, "changelog", "html")).items, pair[-2])
        if len(sys.argv) == 2:
            check_fixture_json(changelog, detailed)
            check_fixture_markdown(changelog_markdown, rows)
    print(f"{len(detailed)} changes: json reports parse, markdown reports keep every text inside its cell or item, "
          "changelogs name each place's version")


if __name__ == "__main__":
    main()
