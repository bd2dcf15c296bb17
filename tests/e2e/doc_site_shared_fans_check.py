"""Runs `zarvane generate doc html` on fans of shared schemas (each level an object whose
properties all refer to the next level, bench/openapi_generator_doc_html/shared_schema_fans.py)
written as "x-" members, as "$defs" entries and as properties of another component, and
judges each site beside the site of the same fan under components/schemas: every level of
the fan has a resource of its own, which every reference to it links to, and neither the
whole site nor its largest file is more than a quarter larger (the places are longer names
than the component keys). A site that wrote a schema out at every reference would hold
WIDTH^LEVELS properties, some 30 times the size at width 8. Sizes are counted in characters
apart from white space, which the layout of the pages adds unevenly.

The fans of alternatives (levels of WIDTH components, each an anyOf or a oneOf of references
to all of the next level's) are judged beside the same fan of allOf members: every alternative
of every resource is a link to the resource of the schema it refers to, and neither the site
nor its largest file is more than twice the allOf fan's. A site that drew the alternatives out
level after level would be some 30 times that size at width 8.

The layered fans of the family (shared_schema_fans.py: alternatives as references or as inline
allOf members joining the next level, a required member beside each choice or inside each
alternative, alternatives told apart or alike) are judged the same way: every composed
resource lists its WIDTH alternatives once, each linking to the next level's resource it leads
to (an inline alternative over the last level's objects, which choose nothing, shows their
member in place instead), and the site stays within three times the allOf fan's (an inline alternative shows its own
member too). A site that drew out, within each alternative, the alternatives of the resource it
joins would be some 600 times the allOf fan's at width 8.

Usage: doc_site_shared_fans_check.py ZARVANE
"""

import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench", "openapi_generator_doc_html"))
from shared_schema_fans import FAMILY, fan_document, site_sizes  # noqa: E402

WIDTH = 8
LEVELS = 5
# The share by which a fan's site may exceed the components' site.
SLACK = 1.25
# The factor by which a fan of alternatives' site may exceed the allOf fan's: an alternative is
# an entry with its label, kind and link where an allOf member merges into nothing.
ALTERNATIVES_SLACK = 2
# The factor for the family's fans, whose inline alternatives show a member of their own.
FAMILY_SLACK = 3
# The family's fans judged: those whose alternatives join the next level through allOf, and the
# issue's fan of references with a member beside each choice.
FAMILY_JUDGED = [shape for shape in FAMILY if "-allOf-" in shape] + ["oneOf-ref-beside-apart"]


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def generate(zarvane, shape, work):
    """The site of the fan of that shape, and the texts of its component files by name. A fan of
    the family answers with an example of its own: the search for values of alternatives alike,
    which `generate data` judges, is not what this test is about."""
    document = os.path.join(work, f"{shape}.yaml")
    text = fan_document(shape, WIDTH, LEVELS)
    if shape in FAMILY:
        text = text.replace("{schema: {$ref: '#/components/schemas/L0_0'}}",
                            "{schema: {$ref: '#/components/schemas/L0_0'}, example: {own: a}}")
    with open(document, "w", encoding="utf-8") as out:
        out.write(text)
    site = os.path.join(work, shape)
    result = subprocess.run([zarvane, "generate", "doc", "html", document, "-o", site], capture_output=True,
                            text=True, timeout=120)
    if result.returncode != 0:
        fail(f"{shape}: generate doc html failed ({result.returncode}): {result.stdout}{result.stderr}")
    components = os.path.join(site, "src", "components")
    texts = {}
    for folder, _, names in os.walk(components):
        for name in names:
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                texts[os.path.relpath(os.path.join(folder, name), components)] = source.read()
    return site, texts


def check_links(shape, texts):
    """Every level has a resource, and every resource link leads to one."""
    ids = resource_ids(texts)
    if len(ids) < LEVELS + 1:
        fail(f"{shape}: {len(ids)} resources for the {LEVELS + 1} levels of the fan: {sorted(ids)}")
    for name, text in texts.items():
        for anchor in re.findall(r'href=\{ "/#([^"]+)" \}', text):
            if anchor.startswith("resource_") and anchor not in ids:
                fail(f"{shape}: {name} links to {anchor}, which no resource has")


def resource_ids(texts):
    return {match for text in texts.values() for match in re.findall(r'<Resource\s+id="([^"]+)"', text)}


def alternatives_of(text):
    """The alternatives that the file's resource lists, and those listed within them."""
    start = text.find("alternatives={ ")
    if start < 0:
        return []
    listed, _ = json.JSONDecoder().raw_decode(text, start + len("alternatives={ "))
    found = []
    while listed:
        alternative = listed.pop()
        found.append(alternative)
        listed += alternative.get("members", {}).get("alternatives", [])
    return found


def check_alternative_links(shape, texts):
    """Each composed resource lists WIDTH alternatives once, each a link to the next level's
    resource it leads to. An inline alternative over the last level's objects, which choose
    nothing, shows their member in place, as an inline allOf member does, and needs no link."""
    ids = resource_ids(texts)
    for name, text in texts.items():
        level = re.fullmatch(rf"schemas/L([0-{LEVELS - 1}])\d+\.astro", name)
        if not level:
            continue
        alternatives = alternatives_of(text)
        if len(alternatives) != WIDTH:
            fail(f"{shape}: {name} lists {len(alternatives)} alternatives where its schema has {WIDTH}")
        linked = [alternative for alternative in alternatives if "href" in alternative]
        if int(level[1]) < LEVELS - 1 or "-allOf-" not in shape:
            next_level = {f"/#resource_L{int(level[1]) + 1}{each}" for each in range(WIDTH)}
            if sorted(alternative["href"] for alternative in linked) != sorted(next_level):
                fail(f"{shape}: the alternatives of {name} link to {sorted(a['href'] for a in linked)}, not each "
                     f"once to the next level's {sorted(next_level)}")
        for alternative in linked:
            if alternative["href"].removeprefix("/#") not in ids:
                fail(f"{shape}: the alternative {alternative.get('label')} of {name} links to no resource: "
                     f"{alternative['href']}")


def check_size(shape, site, reference, reference_site, slack):
    """Neither the site nor its largest file more than slack times the reference's, white space
    aside (the JSON of alternatives, an entry a line, is more deeply indented than properties)."""
    total, largest = site_sizes(site, layout=False)
    reference_total, reference_largest = site_sizes(reference_site, layout=False)
    if total > slack * reference_total or largest > slack * reference_largest:
        fail(f"{shape}: a site of {total} characters, its largest file {largest}, where the {reference} fan gives "
             f"{reference_total} and {reference_largest}")


def main():
    zarvane = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="zarvane-shared-fans-") as work:
        components, texts = generate(zarvane, "components", work)
        check_links("components", texts)
        for shape in ("x", "defs", "property"):
            site, texts = generate(zarvane, shape, work)
            check_size(shape, site, "components'", components, SLACK)
            check_links(shape, texts)
        members, texts = generate(zarvane, "allOf", work)
        check_links("allOf", texts)
        for shape in ("anyOf", "oneOf"):
            site, texts = generate(zarvane, shape, work)
            check_size(shape, site, "allOf", members, ALTERNATIVES_SLACK)
            check_links(shape, texts)
            check_alternative_links(shape, texts)
        for shape in FAMILY_JUDGED:
            site, texts = generate(zarvane, shape, work)
            check_size(shape, site, "allOf", members, FAMILY_SLACK)
            check_links(shape, texts)
            check_alternative_links(shape, texts)
    print(f"fans of width {WIDTH} through x- members, $defs entries and properties give sites the size of the "
          "components' fan; fans of anyOf and oneOf alternatives link each alternative and stay within twice the "
          "allOf fan's; so do the layered fans of the family, within three times")


if __name__ == "__main__":
    main()
