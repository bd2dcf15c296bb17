"""Builds documentation sites that `zarvane generate doc html` writes, with the real Astro
toolchain over the in-repo template package, and opens their index pages in headless
Chromium, reduced to what the reader sees.

The Pets fixture of the generator's tests, alone and with two locales (a translation file
for the second), and a hostile document whose texts hold markup, Astro expressions, quotes
and names that climb folders. For each: every generated file lies under the output folder;
`npm install` and `npm run build` (type check, then build, as the README says) pass, the
type check finding no error, warning or hint (sites with tags and without); the
expected pages are built, and none holds `alert(` where a browser would run it nor links to
a javascript: address, and every link within the site has its target; Chromium's
text of the index page holds the API's title and every operation's summary (the hostile
description as text), and with locales the second locale's index shows its translation.

The Kennel fixture holds every kind of constraint, member and body a page must state; its
page is read element by element (doc_site_every_item_check.py). The hostile document also
nests its texts in properties and alternatives, and in the name of a schema an x- member
shares.

Three small descriptions at the edges of what a site has (no component schemas, no tags,
components used only by webhooks) are generated with the README's command alone, without a
configuration file; the untagged one, a 3.0 description, also draws aliases as their targets,
allOf members merged and tuples by position, read element by element on its page, and objects
nested 40 deep (a component) and 100 deep (a request body), each level drawn within the one
above down to the innermost member; a fourth, whose operationId, tag and schema name are too long for a file
name, with a page per operation and schema (Astro's build writes files named after them); and
one whose schemas are shared through references outside components/schemas (an x- member, a
$defs entry, a property of a component), also with a page per schema, each linked from its uses;
and one whose schemas choose by anyOf and by oneOf among schemas that choose in turn, also with
a page per schema, each alternative a link to its schema's page.

Every generated Astro file is written over lines, an element, an attribute or a JSON entry a
line: no line is wider than LAYOUT_WIDTH once its texts are emptied and its names shortened.

Every site's pages hold the text, links and anchors recorded for it (doc_site_content.py):
however the generator writes a site and the template package builds it, a reader gets the
same pages.

Every site depends on the same packages: the first site builds over a copy of what ctest's
doc_site_packages entry installed (doc_site_packages.py), and later sites over the first's
(npm install then only checks them).

The Kennel, Pets and hostile sites keep everything on the single page (the default); the
two-locale site puts each operation and each schema on a page of its own and is served below
a base path (Astro's `base`), which every link of its pages must keep; there the sidebar lists
the resources by initial, only on their own letter's pages.

The two-locale site lives as a user's site does: generated from an earlier description that
holds one more schema, set up as the README says (the template package installed, which
rewrites package.json, and `base` set in astro.config.mjs), that schema's page edited, then
generated again from the Pets fixture. The run has nothing new for the two files set up, and the
edited page's schema went away: it keeps the three as they are, and the files the page imports,
names each, and ends with status 0; the site then builds, the edited page with it.

Usage: doc_site_generated_check.py ZARVANE PACKAGES_FOLDER SCREENSHOT_FOLDER
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import yaml

from doc_site_build_check import check_built_pages, check_link_targets, open_visible
from doc_site_content import check_site_content
from doc_site_packages import (INSTALLED, TEMPLATE_PACKAGE, build_site, copy_installed, fail, npm_install,
                                use_template_package)
from doc_site_every_item_check import KENNEL, Page, Tree, check_kennel_page

HERE = os.path.dirname(os.path.abspath(__file__))
PETS = os.path.normpath(os.path.join(HERE, "..", "..", "src", "openapi_generator_doc_html", "tests", "pets.yaml"))
# The defaults, written out: a configuration section must be an object.
SINGLE_PAGE = "      operations: merge\n      resources: merge\n"
SEPARATE_PAGES = "      operations: separate\n      resources: separate\n"
SEPARATE_BUILT = {"operations/pets-get/index.html", "operations/pets-head/index.html",
                  "operations/pets-pet-id-post/index.html", "operations/pets-pet-id-put/index.html",
                  "resources/pet/index.html"}
# Descriptions at the edges of what a site has, generated with the README's command (no
# configuration): no component schemas (an empty resources list), no tags, and components
# used only by webhooks.
EDGES = os.path.join(HERE, "doc_site_edges")
NO_TAGS = os.path.join(EDGES, "no_tags.yaml")
# The untagged site also holds objects nested as deep as a type check of members written in
# place gave up on (some 35 levels): a component 40 deep and an operation's body 100 deep.
DEEP_COMPONENT = ("Depth40", 40)
DEEP_BODY = ("Send a deep body", 100)
# The site whose search page is opened too: its sidebar names a tag by a word wider than it.
LONG_NAMES = "long_names"
# Name, document, doc_html configuration (None: no configuration file), translation files,
# texts the index shows beyond the title and summaries, and the pages built.
SITES = [
    ("kennel", os.path.join(HERE, KENNEL), SINGLE_PAGE, {}, [], {"index.html", "search/index.html"}),
    ("pets", PETS, SINGLE_PAGE, {}, [], {"index.html", "search/index.html"}),
    ("hostile", os.path.join(HERE, "doc_site_hostile.yaml"), SINGLE_PAGE, {},
     ["<script>alert(1)</script> {process.exit(3)}", "age <script>alert(1)</script> integer greater than: 5 less than: 9",
      "deep {process.exit(3)}", "A <script>alert(1)</script>", "x{y}", "#/x-<script>alert(1)<~1script>{process.exit(3)}"],
     {"index.html", "search/index.html"}),
    ("pets_two_locales", PETS, SEPARATE_PAGES + "      changelog: true\n      i18n: {locales: [en, de]}\n",
     {"de": {"/info/title": "Haustiere"}}, [],
     {"index.html", "search/index.html", "changelog/index.html", "de/index.html", "de/search/index.html",
      "de/changelog/index.html"} | SEPARATE_BUILT | {"de/" + page for page in SEPARATE_BUILT}),
    ("no_schemas", os.path.join(EDGES, "no_schemas.yaml"), None, {}, ["GET /ping"], {"index.html", "search/index.html"}),
    ("no_tags", NO_TAGS, None, {},
     ["POST /items", "Item", "--data-urlencode 'code=a&b'", "['code', 'a&b']"], {"index.html", "search/index.html"}),
    ("webhooks_only", os.path.join(EDGES, "webhooks_only.yaml"), None, {}, ["Pet"], {"index.html", "search/index.html"}),
    # Schemas that references share outside components/schemas (an x- member, a $defs entry, a
    # property of a component), each on a page of its own that every use links to.
    ("shared_schemas", os.path.join(EDGES, "shared_schemas.yaml"), SEPARATE_PAGES, {}, [],
     {"index.html", "search/index.html", "operations/pets-get/index.html", "operations/owners-post/index.html",
      "resources/owner/index.html", "resources/x-pet/index.html", "resources/components-schemas-owner-defs-tag/index.html",
      "resources/components-schemas-owner-properties-address/index.html"}),
    # Fans of alternatives by anyOf and by oneOf, each schema on a page of its own that every
    # alternative naming it links to; and one of inline alternatives joining the next level's
    # schemas through allOf, which link to them.
    ("alternative_fans", os.path.join(EDGES, "alternative_fans.yaml"), SEPARATE_PAGES, {}, [],
     {"index.html", "search/index.html", "operations/pets-get/index.html", "operations/owners-post/index.html",
      "operations/keepers-get/index.html"}
     | {f"resources/{name}/index.html" for name in ("pet", "mammal", "bird", "owner", "person", "company", "cat", "dog",
                                                    "keeper", "walker", "sitter", "fish", "horse")}),
    # Names of some 300 bytes, each on its own page: cut to fit, ending in "_" and a hash.
    (LONG_NAMES, os.path.join(EDGES, "long_names.yaml"), SEPARATE_PAGES, {}, [],
     {"index.html", "search/index.html", "operations/get-very-long-named-things*_????????/index.html",
      "resources/very-long-record-name-*_????????/index.html"}),
]


# The two-locale site is served below a base path, as Astro's `base` sets it.
BASE = "/docs"
# The site regenerated over one of an earlier description, which held one more schema, whose
# page the user edited.
REGENERATED = "pets_two_locales"
GONE_SCHEMA = "Leash"
USER_TEXT = "<p>Leashes are sold in the shop.</p>"


def serve_under(site, base):
    config = os.path.join(site, "astro.config.mjs")
    with open(config, encoding="utf-8") as source:
        text = source.read()
    text = text.replace("export default defineConfig({\n", f"export default defineConfig({{\n    base: '{base}',\n", 1)
    with open(config, "w", encoding="utf-8") as out:
        out.write(text)


def check_sidebar_on_own_pages(dist):
    """With a page per operation and schema, a resource page's sidebar lists the resources of
    its initial under that letter, and an operation page's sidebar links to the resources
    instead of listing them all."""
    def sidebar(page):
        with open(os.path.join(dist, page), encoding="utf-8") as source:
            return Tree(source.read()).root.find_all("nav", "site-sidebar")[0]

    letters = [branch for branch in sidebar("resources/pet/index.html").find_all("li", "branch")
               if branch.find_all("summary")[0].text() == "P"]
    if len(letters) != 1 or [a.text() for a in letters[0].find_all("a")] != ["Pet"]:
        fail(f"the resource page's sidebar lacks the letter P listing Pet: {[b.text() for b in letters]}")
    links = [a.text() for item in sidebar("operations/pets-get/index.html").find_all("li", "branch-link")
             for a in item.find_all("a")]
    if "Resources" not in links:
        fail(f"the operation page's sidebar does not link to the resources: {links}")


def check_sidebar_shown_whole(source, what):
    """The sidebar cuts off none of its names: one wider than it wraps."""
    sidebars = Tree(source).root.find_all("nav", "site-sidebar")
    if len(sidebars) != 1 or "data-clipped" in sidebars[0].attrs:
        fail(f"{what}: the sidebar cuts off a name: {[s.text()[:400] for s in sidebars]}")


def check_drawn_schemas(source):
    """The failures found on the untagged description's page: its 3.0 aliases drawn as their
    targets wherever they are used, allOf members merged, tuples by position, each $ref
    position named by its schema and a link to it, and nullable arrays of a schema's items named as such and
    linked to it as a property, a parameter, a body, a response and a schema of their own."""
    page = Page(source)
    values = 'max length: 12 pattern: ^[a-z]+$ one of: "pending", "settled"'
    entries = page.operation("List the entries")
    page.has(page.field(entries, "state"), ["state string required " + values], "parameter state (an alias)")
    # Keywords beside a 3.0 component's $ref are not drawn: the chain's target's are.
    page.has(page.field(entries, "legacy"), ["legacy string " + values], "parameter legacy (an alias of an alias)")
    page.has(page.resource("EntryState"), ["EntryState string " + values], "the alias's own entry")
    entry = page.resource("Entry")
    page.has(page.field(entry, "state"), ["state EntryState " + values], "Entry.state")
    page.has(page.field(entry, "either"), ["one of:", "Legacy state string " + values], "Entry.either")
    page.has(page.field(entry, "count"), ["count integer minimum: 2 maximum: 40"], "Entry.count (allOf)")
    page.has(page.field(entry, "code"), ["code string min length: 6 " + values], "Entry.code (allOf with a $ref)")
    page.has(page.field(entry, "tags"), ["tags array of strings min items: 1 max items: 5"], "Entry.tags (allOf)")
    for name, type_text in (("edge", "array [string(uuid), Node]"), ("nodes", "array of arrays [string(uuid), Node]")):
        tuple_field = page.field(entry, name)
        page.has(tuple_field, [f"{name} {type_text}", "items in order:", "string(uuid)", "Node"], f"Entry.{name}")
        links = [a.attrs.get("href", "") for a in tuple_field.find_all("a") if a.text() == "Node"]
        page.expect(len(links) == 1 and links[0].endswith("#resource_Node"), f"Entry.{name} links to Node: {links}")
    # A nullable array of a schema's items, wherever it stands.
    added = page.operation("Add items")
    for scope, what in ((page.resource("Items"), "Items"), (page.field(entry, "items"), "Entry.items"),
                        (page.one(added.find_all("div", "request-body"), "body of Add items"), "body of Add items"),
                        (page.one(added.find_all("details", "response-schema"), "response of Add items"),
                         "response of Add items")):
        links = [a.attrs.get("href", "") for a in scope.find_all("a") if a.text() == "array of Item or null"]
        page.expect(len(links) == 1 and links[0].endswith("#resource_Item"), f"{what} links to Item: {links}")
    states = [a.attrs.get("href", "") for a in page.field(added, "states").find_all("a")
              if a.text() == "array of Settlement or null"]
    page.expect(len(states) == 1 and states[0].endswith("#resource_Settlement"), f"Add items.states: {states}")
    return page.failures


def nested(depth):
    """An object whose property level1 is one whose property level2 is ... down to levelDEPTH,
    which holds the innermost member."""
    schema = {"type": "object", "properties": {"innermost": {"type": "string", "description": "The bottom"}}}
    for level in range(depth, 0, -1):
        schema = {"type": "object", "properties": {f"level{level}": schema}}
    return schema


def with_deep_schemas(document, folder):
    """A copy of document in folder that adds DEEP_COMPONENT and an operation, DEEP_BODY, whose
    JSON request body nests its objects as deep."""
    with open(document, encoding="utf-8") as source:
        api = yaml.safe_load(source)
    name, depth = DEEP_COMPONENT
    api["components"]["schemas"][name] = nested(depth)
    summary, depth = DEEP_BODY
    api["paths"]["/deep"] = {"post": {
        "summary": summary, "requestBody": {"content": {"application/json": {"schema": nested(depth)}}},
        "responses": {"204": {"description": "Received"}}}}
    copy = os.path.join(folder, os.path.basename(document))
    with open(copy, "w", encoding="utf-8") as out:
        yaml.safe_dump(api, out, sort_keys=False)
    return copy


def check_deep_schemas(source):
    """Every level of the deep schemas is drawn within the one above it, down to the
    innermost member."""
    page = Page(source)
    body = page.one(page.operation(DEEP_BODY[0]).find_all("div", "request-body"), "the deep body")
    for scope, depth in ((page.resource(DEEP_COMPONENT[0]), DEEP_COMPONENT[1]), (body, DEEP_BODY[1])):
        for level in range(1, depth + 1):
            scope = page.field(scope, f"level{level}")
        page.has(page.field(scope, "innermost"), ["innermost string The bottom"], f"the member {depth} objects down")
    return page.failures


def summaries(document):
    """The API's title and every operation's summary, read by PyYAML."""
    with open(document, encoding="utf-8") as source:
        api = yaml.safe_load(source)
    texts = [api["info"]["title"]]
    for item in api.get("paths", {}).values():
        texts.extend(operation["summary"] for operation in item.values()
                     if isinstance(operation, dict) and "summary" in operation)
    return texts


# The widest a line of a generated Astro file may be once its texts are emptied and each name
# is one letter: pages and components are written an element, an attribute or a JSON entry a
# line, so that a user's edit and a regeneration that change different parts of a page merge.
LAYOUT_WIDTH = 80
ELEMENT_TEXT = re.compile(r"(<([A-Z]\w*)\b[^>]*>)(?:(?!</?[A-Z]).)*(</\2>)", re.S)
STRING = re.compile(r'"(?:[^"\\]|\\.)*"')
NAME = re.compile(r"\w+")
# An element's opening tag holding several attributes on its line.
ATTRIBUTES_ON_ONE_LINE = re.compile(r'<[A-Z][\w.]*(?:\s+[\w:-]+(?:=(?:""|\{[^}]*\}))?){2,}\s*/?>')


def layout_failures(site):
    """The lines of the site's Astro files, outside their front matter, wider than
    LAYOUT_WIDTH once what an element holds as text alone (a description) and every quoted
    string are emptied and every name is a letter, or holding an element's attributes where it
    has several (each goes on a line of its own)."""
    failures = []
    for folder, _, names in os.walk(os.path.join(site, "src")):
        for name in sorted(names):
            if not name.endswith(".astro"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as source:
                text = source.read()
            body = STRING.sub('""', ELEMENT_TEXT.sub(r"\1\3", text[text.find("---", 3) + 3:]))
            for line in body.splitlines():
                shape = NAME.sub("x", line.strip())
                if len(shape) > LAYOUT_WIDTH:
                    failures.append(f"{path}: a line holds more than one part: {shape[:200]}")
                elif ATTRIBUTES_ON_ONE_LINE.search(line):
                    failures.append(f"{path}: a line holds several attributes: {line.strip()[:200]}")
    return failures


def generate(zarvane, document, section, translations, work, told=None):
    """Generates the site of document into work/out/site; told, when given, gets what the run
    wrote on standard error."""
    inputs = set()
    arguments = [zarvane, "generate", "doc", "html", document]
    if section is not None:
        config = os.path.join(work, "doc.yaml")
        with open(config, "w", encoding="utf-8") as out:
            out.write("version: '1.0'\ncommands:\n  generate:\n    doc_html:\n" + section)
        inputs.add(config)
        arguments += ["-c", config]
    for locale, texts in translations.items():
        path = os.path.join(work, locale + ".json")
        with open(path, "w", encoding="utf-8") as out:
            json.dump(texts, out)
        inputs.add(path)
        arguments += ["--i18n", f"{locale}={path}"]
    site = os.path.join(work, "out", "site")
    result = subprocess.run(arguments + ["-o", site], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        fail(f"generate doc html {document} failed ({result.returncode}): {result.stdout}{result.stderr}")
    if told is not None:
        told.append(result.stderr)
    failures = layout_failures(site)
    if failures:
        fail(f"{document}: " + "\n".join(failures[:10]))
    for folder, _, names in os.walk(work):
        for name in names:
            path = os.path.realpath(os.path.join(folder, name))
            if not path.startswith(os.path.realpath(site) + os.sep) and path not in inputs:
                fail(f"{document}: {path} was written outside the output folder {site}")
    return site


def set_up(site, base):
    """What the README has a user do to a generated site: install the template package, which
    rewrites package.json, and, to serve it below a path, set `base` in astro.config.mjs."""
    use_template_package(site)
    if base:
        serve_under(site, base)


def regenerate_over_earlier(zarvane, document, section, translations, work, base):
    """The site of document generated over the one of an earlier description holding one more
    schema, set up as the README says, with that schema's page edited: the run keeps the page,
    what it imports and the files set up, naming each."""
    with open(document, encoding="utf-8") as source:
        earlier = yaml.safe_load(source)
    earlier["components"]["schemas"][GONE_SCHEMA] = {"type": "object", "properties": {"length": {"type": "integer"}}}
    with tempfile.TemporaryDirectory(prefix="zarvane-earlier-description-") as folder:
        earlier_document = os.path.join(folder, "earlier.json")
        with open(earlier_document, "w", encoding="utf-8") as out:
            json.dump(earlier, out)
        site = generate(zarvane, earlier_document, section, translations, work)
    set_up(site, base)
    page = os.path.join(site, "src", "pages", "resources", GONE_SCHEMA.lower() + ".astro")
    with open(page, "a", encoding="utf-8") as out:
        out.write(USER_TEXT + "\n")
    told = []
    generate(zarvane, document, section, translations, work, told)
    component = f"{site}/src/components/schemas/{GONE_SCHEMA}.astro"
    expected = [
        f"Kept {page}: an earlier run wrote it and this one does not, but it was changed since",
        f"Kept {site}/astro.config.mjs: it was changed since an earlier run wrote it, and this run has nothing new for it",
        f"Kept {site}/package.json: it was changed since an earlier run wrote it, and this run has nothing new for it",
        f"Kept {component}: an earlier run wrote it and this one does not, but the kept {page} imports it",
        f"Kept {site}/src/components/schema_usage/{GONE_SCHEMA}.ts: an earlier run wrote it and this one does not, "
        f"but the kept {component} imports it",
    ]
    kept = [line for line in told[0].splitlines() if line.startswith("Kept ")]
    if kept != expected:
        fail("the regeneration named as kept:\n" + "\n".join(kept) + "\nexpected:\n" + "\n".join(expected))
    return site


def check_kept_page(dist):
    """The edited page of the schema that went away is built with the user's text; it is then
    taken out of the built site, which is otherwise the fresh site's."""
    built = os.path.join(dist, "resources", GONE_SCHEMA.lower())
    with open(os.path.join(built, "index.html"), encoding="utf-8") as source:
        text = source.read()
    if USER_TEXT not in text:
        fail(f"the kept page lacks the user's text {USER_TEXT!r}: {text[:2000]!r}")
    shutil.rmtree(built)


def install(site, kept):
    """npm install in the site, over the packages an earlier site installed (kept in the
    folder kept between sites): npm then only checks them, where a fresh install of some
    540 packages takes a minute on a small machine."""
    for name in INSTALLED:
        os.rename(os.path.join(kept, name), os.path.join(site, name))
    npm_install(site)


def keep_installed(site, kept):
    for name in INSTALLED:
        os.rename(os.path.join(site, name), os.path.join(kept, name))


def main():
    zarvane = os.path.abspath(sys.argv[1])
    packages = os.path.abspath(sys.argv[2])
    screenshots = os.path.abspath(sys.argv[3])
    os.makedirs(screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="zarvane-site-packages-") as kept:
        copy_installed(packages, kept)
        for site_data in SITES:
            check_site(zarvane, screenshots, kept, *site_data)
    print(f"generated documentation sites built with Astro and shown in Chromium; screenshots in {screenshots}")


def check_site(zarvane, screenshots, kept, name, document, section, translations, texts, pages):
    """Generates, installs, builds and opens one site of SITES."""
    with (tempfile.TemporaryDirectory(prefix="zarvane-generated-site-") as work,
          tempfile.TemporaryDirectory(prefix="zarvane-site-description-") as described):
        base = BASE if translations else None
        if document == NO_TAGS:
            document = with_deep_schemas(document, described)
        if name == REGENERATED:
            site = regenerate_over_earlier(zarvane, document, section, translations, work, base)
        else:
            site = generate(zarvane, document, section, translations, work)
            set_up(site, base)
        install(site, kept)
        check_copy = os.path.join(site, "src", "template_package_check")
        subprocess.run(["cp", "-r", os.path.join(TEMPLATE_PACKAGE, "src"), check_copy], check=True)
        build_site(site)
        dist = os.path.join(site, "dist")
        if name == REGENERATED:
            check_kept_page(dist)
        check_built_pages(dist, pages)
        check_link_targets(dist, base or "")
        differences = check_site_content(dist, name)
        if differences:
            fail("\n".join(differences[:20]))
        shown = open_visible(os.path.join(dist, "index.html"), os.path.join(screenshots, f"{name}_index.png"),
                             os.path.join(work, "profile"))
        for text in summaries(document) + texts:
            if text not in shown.text:
                fail(f"{name}: {text!r} is not in the index page's text: {shown.text[:4000]!r}")
        check_sidebar_shown_whole(shown.source, f"{name}'s index page")
        if name == LONG_NAMES:
            searched = open_visible(os.path.join(dist, "search", "index.html"),
                                    os.path.join(screenshots, f"{name}_search.png"), os.path.join(work, "profile"))
            check_sidebar_shown_whole(searched.source, f"{name}'s search page")
        checks = {KENNEL: [check_kennel_page], os.path.basename(NO_TAGS): [check_drawn_schemas, check_deep_schemas]}
        for fixture, fixture_checks in checks.items():
            failures = [failure for check in fixture_checks if document.endswith(fixture)
                        for failure in check(shown.source)]
            if failures:
                fail(f"{name}: " + "\n".join(failures))
        if base:
            check_sidebar_on_own_pages(dist)
        if translations:
            shown = open_visible(os.path.join(dist, "de", "index.html"),
                                 os.path.join(screenshots, f"{name}_de_index.png"), os.path.join(work, "profile"))
            if translations["de"]["/info/title"] not in shown.text:
                fail(f"{name}: the German index lacks its title: {shown.text[:4000]!r}")
        keep_installed(site, kept)


if __name__ == "__main__":
    main()
