"""Opens the html reports of `zarvane diff` (status, changelog, detailed) and of
`zarvane lint` in headless Chromium, as a reader would: each page is rendered to a
screenshot, and the document Chromium built from it must hold the expected section titles
and show the fixtures' markup (paths, names and texts holding <script>) as text, with no
script element.

Without documents, the diff pages are those of the fixture pair; with two (GitHub's REST
description in two releases, say), those of the pair given, checked for their titles.

Usage: check_html_reports_in_browser.py ZARVANE_BINARY SCREENSHOT_FOLDER [SOURCE DESTINATION]
"""

import html.parser
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import check_diff_reports as diff_fixture
import check_lint_reports as lint_fixture

WIDTH, HEIGHT = 1024, 768


class Page(html.parser.HTMLParser):
    """The elements and the text of a document."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.source = text
        self.tags = []
        self.texts = []
        self.feed(text)
        self.text = " ".join(" ".join(self.texts).split())

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)

    def handle_data(self, data):
        self.texts.append(data)


def open_in_browser(page_file, screenshot, profile):
    """Renders the page to the screenshot and returns the document Chromium built."""
    browser = shutil.which("chromium")
    assert browser, "chromium is missing: scripts/setup.sh installs it"
    arguments = [browser, "--headless", f"--user-data-dir={profile}", f"--window-size={WIDTH},{HEIGHT}",
                 f"--screenshot={screenshot}", "--dump-dom", "file://" + page_file]
    if os.geteuid() == 0:
        arguments.insert(2, "--no-sandbox")  # Chromium refuses to start its sandbox as root
    run = subprocess.run(arguments, capture_output=True, timeout=120)
    assert run.returncode == 0, f"chromium: status {run.returncode}, {run.stderr[-2000:]!r}"
    with open(screenshot, "rb") as image:
        head = image.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{screenshot}: no PNG image"
    assert struct.unpack(">II", head[16:24]) == (WIDTH, HEIGHT), f"{screenshot}: not the window's size"
    return Page(run.stdout.decode("utf-8"))


def check_page(name, report, screenshots, profile, titles, texts):
    page_file = os.path.join(screenshots, name + ".html")
    with open(page_file, "wb") as out:
        out.write(report)
    page = open_in_browser(page_file, os.path.join(screenshots, name + ".png"), profile)
    assert "script" not in page.tags, f"{name}: a document's text became a script element"
    for text in titles + texts:
        assert text in page.text, f"{name}: {text!r} is not in the page's text: {page.text[:3000]!r}"


def check_diff_pages(binary, work, pair, screenshots, profile, fixture):
    """The three html reports of the pair; for the fixture, also its texts as text."""
    def page(report):
        return diff_fixture.diff(binary, work, pair, report, "html").encode("utf-8")

    def shown(*texts):
        return list(texts) if fixture else []

    check_page("diff_status", page("status"), screenshots, profile, ["Breaking changes"], [])
    check_page("diff_changelog", page("changelog"), screenshots, profile,
               ["Total: ", "Breaking changes: ", "Non-breaking changes: ", "Operations Added", "Operations Removed",
                "Operations Modified", "Parameters", "Responses"],
               shown("Metadata", "Operations Deprecated", f"GET {diff_fixture.ADDED_PATH} at (",
                     f"DELETE {diff_fixture.REMOVED_PATH} at (", f"Added: {diff_fixture.PARAMETER}"))
    check_page("diff_detailed", page("detailed"), screenshots, profile,
               ["Detailed report", "each line a change: the document (OLD or NEW) and line:column it is at, severity, "
                "the side of the exchange it was judged for (request, response or neither), change"],
               shown(f"GET {diff_fixture.ADDED_PATH}", f"DELETE {diff_fixture.REMOVED_PATH}",
                     "non-breaking request element_added parameters 1", "breaking response key_added responses 404"))


def check_lint_page(binary, work, screenshots, profile):
    document = os.path.join(work, "api.yaml")
    with open(document, "w", encoding="utf-8") as out:
        out.write(lint_fixture.FIXTURE)
    with open(os.path.join(work, "lint.yaml"), "w", encoding="utf-8") as out:
        out.write(lint_fixture.FIXTURE_CONFIG)
    check_page("lint", lint_fixture.lint(binary, work, document, "html"), screenshots, profile,
               ["Zarvane Report", "Total: 3", "Errors: 2", "Warnings: 1"], [document, lint_fixture.HOSTILE])


def main():
    binary = os.path.abspath(sys.argv[1])
    screenshots = os.path.abspath(sys.argv[2])
    os.makedirs(screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        profile = os.path.join(work, "profile")
        fixture = len(sys.argv) == 3
        check_diff_pages(binary, work, diff_fixture.prepare(work, sys.argv[3:5]), screenshots, profile, fixture)
        if fixture:
            check_lint_page(binary, work, screenshots, profile)
    print(f"html reports rendered in Chromium; screenshots in {screenshots}")


if __name__ == "__main__":
    main()
