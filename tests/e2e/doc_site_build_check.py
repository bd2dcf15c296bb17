"""Builds a documentation site with the real Astro toolchain over the in-repo template package
(packages/doc-html-template), then opens its pages in headless Chromium, as a reader would.

The site is the small one under doc_site/, laid out as `zarvane generate doc html` writes it;
its texts hold markup, an Astro expression and a double quote. The site's dependency on the
template package is pointed at the package's folder (as the README tells a user to), then
`npm install` (over a copy of what ctest's doc_site_packages entry installed, see
doc_site_packages.py), `astro check` (the props the pages pass against the components'
declared props; the package's own sources are copied
into the site for it, since it checks only the site's files; it must find nothing, not even a
hint) and `astro build` must pass, run
as the README says (`npm run build`): an expression run at build time would end it. No built
page may run the texts: no script element or attribute holds them, and no link leads to a
javascript: address. In Chromium each page shows them as text and has no script element beyond the page's own,
and the search page's filter shows the entries a query asks for and hides the others (what
the reader sees: the computed style, not the attribute).

Usage: doc_site_build_check.py PACKAGES_FOLDER SCREENSHOT_FOLDER
"""

import fnmatch
import html.parser
import os
import shutil
import sys
import tempfile

from check_html_reports_in_browser import open_in_browser
from doc_site_packages import TEMPLATE_PACKAGE, build_site, copy_installed, fail, npm_install, use_template_package

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "doc_site")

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
        'one of: "cat", "dog \\"big\\"", 3', "min properties: 1", "max length: 64", f"The pets {EXPRESSION}",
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
    """The methods of the search entries a page shows (those it keeps visible)."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.shown = set()
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "data-search-entry" in attributes:
            self.shown.add(attributes["data-method"])


# Run in the page after its own scripts: opens every collapsed part, as a reader would, marks
# a status broken over lines and content cut off by its box, then removes every element the
# reader does not see (by its computed style), so that the document Chromium dumps holds only
# what is visible. It removes itself too.
VISIBLE_ONLY = """<script>(() => {
  const self = document.currentScript;
  document.addEventListener('DOMContentLoaded', () => {
    document.querySelectorAll('details').forEach((part) => { part.open = true; });
    document.querySelectorAll('.status').forEach((status) => {
      const line = parseFloat(getComputedStyle(status).lineHeight) || parseFloat(getComputedStyle(status).fontSize) * 1.6;
      if (status.getBoundingClientRect().height > 1.5 * line) status.setAttribute('data-wrapped', '');
    });
    document.body.querySelectorAll('*').forEach((element) => {
      const overflow = getComputedStyle(element).overflowX;
      // The sidebar scrolls only down: what is wider than it is cut off at its edge.
      const cuts = overflow === 'hidden' || overflow === 'clip' || element.classList.contains('site-sidebar');
      if (cuts && element.scrollWidth > element.clientWidth + 1) element.setAttribute('data-clipped', '');
    });
    const kept = new Set(['SCRIPT', 'STYLE', 'TEMPLATE']);
    [...document.body.querySelectorAll('*')]
      .filter((element) => !kept.has(element.tagName) && !element.checkVisibility())
      .forEach((element) => element.remove());
    self.remove();
  });
})();</script>"""


def open_visible(page_file, screenshot, profile, query=""):
    """The document Chromium shows of a built page, reduced to what the reader sees (see
    VISIBLE_ONLY); the page is opened from a copy beside it."""
    with open(page_file, encoding="utf-8") as source:
        text = source.read()
    if "</body>" not in text:
        fail(f"{page_file}: no body end")
    copy = page_file[:-len(".html")] + ".visible.html"
    with open(copy, "w", encoding="utf-8") as out:
        out.write(text.replace("</body>", VISIBLE_ONLY + "</body>", 1))
    try:
        return open_in_browser(copy + query, screenshot, profile)
    finally:
        os.remove(copy)


class Anchors(html.parser.HTMLParser):
    """The ids of a page's elements."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        self.ids.update(value for name, value in attrs if name in ("id", "name") and value)


def check_link_targets(dist, base=""):
    """Every link within the site (root-absolute, below the base path, or an anchor of the
    page) leads to a built page and, with an anchor, to an element of that page."""
    pages = {}

    def page_text(path):
        if path not in pages:
            with open(path, encoding="utf-8") as source:
                pages[path] = source.read()
        return pages[path]

    def page_of(url_path):
        candidates = [url_path] if url_path.endswith(".html") else [os.path.join(url_path, "index.html")]
        found = [os.path.join(dist, c.lstrip("/")) for c in candidates]
        return next((path for path in found if os.path.isfile(path)), None)

    dead = []
    for folder, _, names in os.walk(dist):
        for name in (name for name in names if name.endswith(".html")):
            source = os.path.join(folder, name)
            for href in RunnableParts(page_text(source)).hrefs:
                if href.startswith("#"):
                    target, anchor = source, href[1:]
                elif href.startswith("/") and not href.startswith("//"):
                    if base and not href.startswith(base + "/"):
                        dead.append(f"{source}: {href} (outside {base})")
                        continue
                    path, _, anchor = href[len(base):].partition("#")
                    target = page_of(path.split("?")[0])
                else:
                    continue  # another site's address, or the search form's query
                if target is None or (anchor and anchor not in Anchors(page_text(target)).ids):
                    dead.append(f"{os.path.relpath(source, dist)}: {href}")
    if dead:
        fail(f"{len(dead)} links lead nowhere: {dead[:20]}")


def as_browser_reads(url):
    """An address as a browser reads its scheme: control characters and spaces at either end
    dropped, tabs and line breaks anywhere removed."""
    return url.strip("".join(map(chr, range(0x21)))).translate({ord(c): None for c in "\t\n\r"})


def check_built_pages(dist, pages):
    """Exactly the pages (paths under dist; a "?" stands for any one character, for names the
    generator fits with a hash) are built, and none can run a text."""
    built = {os.path.relpath(os.path.join(folder, name), dist) for folder, _, names in os.walk(dist)
             for name in names if name.endswith(".html")}
    if len(built) != len(pages) or any(len(fnmatch.filter(built, page)) != 1 for page in pages):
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
        shown = open_visible(page_file, os.path.join(screenshots, name + ".png"), profile)
        if shown.tags.count("script") != own_scripts:
            fail(f"{page}: Chromium's document has {shown.tags.count('script')} script elements, the page {own_scripts}")
        for text in texts:
            if text not in shown.text:
                fail(f"{page}: {text!r} is not in the page's text: {shown.text[:4000]!r}")


def check_search(dist, screenshots, profile):
    for query, expected in SEARCHES:
        shown = open_visible(os.path.join(dist, "search", "index.html"),
                             os.path.join(screenshots, "doc_search_filtered.png"), profile, query)
        if SearchEntries(shown.source).shown != expected:
            fail(f"search{query} shows {sorted(SearchEntries(shown.source).shown)}, expected {sorted(expected)}")


def main():
    packages = os.path.abspath(sys.argv[1])
    screenshots = os.path.abspath(sys.argv[2])
    os.makedirs(screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="zarvane-doc-site-") as work:
        site = os.path.join(work, "site")
        shutil.copytree(FIXTURE, site)
        use_template_package(site)
        copy_installed(packages, site)
        npm_install(site)
        shutil.copytree(os.path.join(TEMPLATE_PACKAGE, "src"), os.path.join(site, "src", "template_package_check"))
        build_site(site)
        dist = os.path.join(site, "dist")
        check_built_pages(dist, {page for page, _, _ in PAGES})
        check_in_browser(dist, screenshots, os.path.join(work, "profile"))
        check_search(dist, screenshots, os.path.join(work, "profile"))
    print(f"documentation site built with Astro and shown in Chromium; screenshots in {screenshots}")


if __name__ == "__main__":
    main()
