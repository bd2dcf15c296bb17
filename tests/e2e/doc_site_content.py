"""What a reader gets of a built documentation site, page by page, read by Python's
html.parser: the page's text (outside scripts and styles, white space runs made one space),
its links (target and text, in page order) and the anchors links may lead to (every id and
name).

doc_site_generated_check.py compares each site it builds with the content recorded under
doc_site_content/ from a build of the same description before the site's markup or the
template package's components changed, so that a change in how the site is built keeps every
page's text, link and anchor. With ZARVANE_RECORD_SITE_CONTENT=1 set it writes the content of
its builds there instead (after a change that means to alter what the pages show).
"""

import html.parser
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDED = os.path.join(HERE, "doc_site_content")
RECORD = os.environ.get("ZARVANE_RECORD_SITE_CONTENT") == "1"


class PageContent(html.parser.HTMLParser):
    """The text, links and anchors of one page."""

    HIDDEN = {"script", "style", "template"}

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.texts = []
        self.links = []
        self.anchors = set()
        self.hidden = 0
        self.link = None
        self.feed(text)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.hidden += tag in self.HIDDEN
        attributes = dict(attrs)
        self.anchors.update(value for name, value in attrs if name in ("id", "name") and value)
        if tag == "a" and "href" in attributes:
            self.link = [attributes["href"], []]
            self.links.append(self.link)

    def handle_startendtag(self, tag, attrs):
        self.anchors.update(value for name, value in attrs if name in ("id", "name") and value)

    def handle_endtag(self, tag):
        self.hidden -= tag in self.HIDDEN and self.hidden > 0
        if tag == "a" and self.link is not None:
            self.link[1] = " ".join(" ".join(self.link[1]).split())
            self.link = None

    def handle_data(self, data):
        if self.hidden:
            return
        self.texts.append(data)
        if self.link is not None:
            self.link[1].append(data)

    def content(self):
        return {"text": " ".join(" ".join(self.texts).split()), "links": self.links, "anchors": sorted(self.anchors)}


def site_content(dist):
    """Every built page's content, by its path under dist."""
    pages = {}
    for folder, _, names in os.walk(dist):
        for name in (name for name in names if name.endswith(".html")):
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as source:
                pages[os.path.relpath(path, dist)] = PageContent(source.read()).content()
    return dict(sorted(pages.items()))


def first_difference(expected, built):
    """Where two contents of a page part first differ, with some context."""
    if isinstance(expected, str):
        at = next((i for i, (a, b) in enumerate(zip(expected, built)) if a != b), min(len(expected), len(built)))
        return f"at {at}: expected {expected[max(0, at - 80):at + 80]!r}, built {built[max(0, at - 80):at + 80]!r}"
    at = next((i for i, (a, b) in enumerate(zip(expected, built)) if a != b), min(len(expected), len(built)))
    return (f"{len(expected)} expected, {len(built)} built; the first to differ, #{at}: "
            f"expected {expected[at] if at < len(expected) else None}, built {built[at] if at < len(built) else None}")


def check_site_content(dist, name):
    """The site's content is the one recorded for NAME (or is recorded, see above). Gives the
    differences, empty when there are none."""
    recorded = os.path.join(RECORDED, name + ".json")
    built = site_content(dist)
    if RECORD:
        os.makedirs(RECORDED, exist_ok=True)
        with open(recorded, "w", encoding="utf-8") as out:
            json.dump(built, out, indent=1, ensure_ascii=False)
            out.write("\n")
        return []
    with open(recorded, encoding="utf-8") as source:
        expected = json.load(source)
    if sorted(expected) != sorted(built):
        return [f"{name}: pages {sorted(built)}, recorded {sorted(expected)}"]
    return [f"{name}: {page} {part} differ: {first_difference(expected[page][part], built[page][part])}"
            for page in expected for part in ("text", "links", "anchors") if expected[page][part] != built[page][part]]
