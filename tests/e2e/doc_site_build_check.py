"""Builds a documentation site with the real Astro toolchain over the in-repo template package
(packages/doc-html-template), then opens its pages in headless Chromium, as a reader would.

The site is the small one under doc_site/, laid out as `zarvane generate doc html` writes it;
its texts hold markup, an Astro expression and a double quote. The site's dependency on the
template package is pointed at the package's folder (as the README tells a user to), then
`npm install` (the npm cache serves what scripts/setup.sh put there), `astro check` (the props
the pages pass against the components' declared props; the package's own sources are copied
into the site for it, since it checks only the site's files) and `astro build` must pass: an
expression run at build time would end it. No built page may run the texts: no script
element or attribute holds them, and no link leads to a javascript: address. In Chromium
each page shows them as text and has no script element beyond the page's own, and the
search page's filter shows the entries a query asks for.

Usage: doc_site_build_check.py SCREENSHOT_FOLDER
"""

import html.parser
import json
import os
import shutil
import subprocess
import sys
import tempfile

from check_html_reports_in_browser import open_in_browser

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "doc_site")
TEMPLATE_PACKAGE = os.path.normpath(os.path.join(HERE, "..", "..", "packages", "doc-html-template"))
TEMPLATE_PACKAGE_NAME = "@tolvern/zarvane-doc-html-template"

SCRIPT = "<script>alert(1)</script>"
EXPRESSION = "{process.exit(3)}"

# Built page, screenshot name, texts the reader must see.
PAGES = [
    ("index.html", "doc_index", [
        f"Pets {SCRIPT}", f"1.0 {EXPRESSION}", 'a"b', f"MIT {EXPRESSION}", "javascript:alert(2)",
        "https://{region}.example.com/v1", "The <b>main</b> server", f"pets {SCRIPT}", 'X-Key a"b',
        f"Read {SCRIPT} pets", "DELETE /pets/{petId}", "Getting started",
    ]),
    ("operations/list-pets/index.html", "doc_operation", [
        f'a"b {SCRIPT}', "GET /pets", "deprecated", "Operation id: listPets", f"{SCRIPT} {EXPRESSION}",
        f"api_key {EXPRESSION}", "limit integer minimum: 1 maximum: 100", f"How many {SCRIPT}",
        'one of: "cat", "dog \\"big\\""', "min properties: 1", "max length: 64", f"The pets {EXPRESSION}",
        f"curl -X GET 'https://api.example.com/pets?q={SCRIPT}' -H 'X: a\"b {EXPRESSION}'",
        "fetch('https://api.example.com/pets', { method: 'GET' });", f'"name": "{SCRIPT}"',
        "200 + application/json", f"A pet {SCRIPT}",
        # The sidebar lists a tag's operations on their own pages (elsewhere the tag links to them).
        f'GET /pets a"b {EXPRESSION}',
    ]),
    ("search/index.html", "doc_search", [f'GET /pets a"b {SCRIPT}', "DELETE /pets/{petId}"]),
]

# The search page filters its entries in the browser, also from a submitted form's query:
# query, methods of the entries left shown.
SEARCHES = [
    ("", {"GET", "DELETE"}),
    ("?method=GET", {"GET"}),
    ("?text=%7BpetId%7D", {"DELETE"}),
    ("?text=A%22B+%3Cscript%3E", {"GET"}),
    ("?text=%3Cscript%3E&method=DELETE", set()),
]


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def run(command, cwd, timeout):
    environment = {**os.environ, "ASTRO_TELEMETRY_DISABLED": "1"}
    result = subprocess.run(command, cwd=cwd, env=environment, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout[-4000:]}\n{result.stderr[-4000:]}")


def use_template_package(site):
    """Points the site's dependency on the template package at the package's folder."""
    package_file = os.path.join(site, "package.json")
    with open(package_file, encoding="utf-8") as source:
        package = json.load(source)
    if TEMPLATE_PACKAGE_NAME not in package["dependencies"]:
        fail(f"{package_file} does not depend on {TEMPLATE_PACKAGE_NAME}")
    package["dependencies"][TEMPLATE_PACKAGE_NAME] = "file:" + TEMPLATE_PACKAGE
    with open(package_file, "w", encoding="utf-8") as out:
        json.dump(package, out, indent=2)


class RunnableParts(html.parser.HTMLParser):
    """What a browser would run or follow in a page: scripts, attribute values, hrefs."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.in_script = False
        self.scripts = 0
        self.runnable = []
        self.hrefs = []
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        self.in_script = tag == "script"
        self.scripts += self.in_script
        self.runnable.extend(value or "" for _, value in attrs)
        self.hrefs.extend(value or "" for name, value in attrs if name in ("href", "src", "action"))

    def handle_endtag(self, tag):
        self.in_script = False

    def handle_data(self, data):
        if self.in_script:
            self.runnable.append(data)


class SearchEntries(html.parser.HTMLParser):
    """The methods of the search entries a page shows (those not hidden)."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.shown = set()
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "data-search-entry" in attributes and "hidden" not in attributes:
            self.shown.add(attributes["data-method"])


def as_browser_reads(url):
    """An address as a browser reads its scheme: control characters and spaces at either end
    dropped, tabs and line breaks anywhere removed."""
    return url.strip("".join(map(chr, range(0x21)))).translate({ord(c): None for c in "\t\n\r"})


def check_built_pages(dist, pages):
    """Exactly the pages (paths under dist) are built, and none can run a text."""
    built = {os.path.relpath(os.path.join(folder, name), dist) for folder, _, names in os.walk(dist)
             for name in names if name.endswith(".html")}
    if built != set(pages):
        fail(f"built pages {sorted(built)}, expected {sorted(pages)}")
    for page in built:
        with open(os.path.join(dist, page), encoding="utf-8") as source:
            text = source.read()
        parts = RunnableParts(text)
        if "<script>alert(" in text or any("alert(" in part for part in parts.runnable):
            fail(f"{page}: a text can run: {[part for part in parts.runnable if 'alert(' in part]}")
        if any(as_browser_reads(href).lower().startswith("javascript:") for href in parts.hrefs):
            fail(f"{page}: links to javascript: ({parts.hrefs})")


def check_in_browser(dist, screenshots, profile):
    for page, name, texts in PAGES:
        page_file = os.path.join(dist, page)
        with open(page_file, encoding="utf-8") as source:
            own_scripts = RunnableParts(source.read()).scripts
        shown = open_in_browser(page_file, os.path.join(screenshots, name + ".png"), profile)
        if shown.tags.count("script") != own_scripts:
            fail(f"{page}: Chromium's document has {shown.tags.count('script')} script elements, the page {own_scripts}")
        for text in texts:
            if text not in shown.text:
                fail(f"{page}: {text!r} is not in the page's text: {shown.text[:4000]!r}")


def check_search(dist, screenshots, profile):
    for query, expected in SEARCHES:
        shown = open_in_browser(os.path.join(dist, "search", "index.html") + query,
                                os.path.join(screenshots, "doc_search_filtered.png"), profile)
        if SearchEntries(shown.source).shown != expected:
            fail(f"search{query} shows {sorted(SearchEntries(shown.source).shown)}, expected {sorted(expected)}")


def main():
    screenshots = os.path.abspath(sys.argv[1])
    os.makedirs(screenshots, exist_ok=True)
    for tool in ("node", "npm", "npx"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing; scripts/setup.sh installs it")
    with tempfile.TemporaryDirectory(prefix="zarvane-doc-site-") as work:
        site = os.path.join(work, "site")
        shutil.copytree(FIXTURE, site)
        use_template_package(site)
        run(["npm", "install", "--prefer-offline", "--no-audit", "--no-fund", "--loglevel=error"], site, 600)
        shutil.copytree(os.path.join(TEMPLATE_PACKAGE, "src"), os.path.join(site, "src", "template_package_check"))
        run(["npx", "astro", "check"], site, 300)
        run(["npx", "astro", "build"], site, 300)
        dist = os.path.join(site, "dist")
        check_built_pages(dist, {page for page, _, _ in PAGES})
        check_in_browser(dist, screenshots, os.path.join(work, "profile"))
        check_search(dist, screenshots, os.path.join(work, "profile"))
    print(f"documentation site built with Astro and shown in Chromium; screenshots in {screenshots}")


if __name__ == "__main__":
    main()
