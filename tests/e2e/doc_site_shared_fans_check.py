"""Runs `zarvane generate doc html` on fans of shared schemas (each level an object whose
properties all refer to the next level, bench/openapi_generator_doc_html/shared_schema_fans.py)
written as "x-" members, as "$defs" entries and as properties of another component, and
judges each site beside the site of the same fan under components/schemas: every level of
the fan has a resource of its own, which every reference to it links to, and neither the
whole site nor its largest file is more than a quarter larger (the places are longer names
than the component keys). A site that wrote a schema out at every reference would hold
WIDTH^LEVELS properties, some 30 times the size at width 8.

Usage: doc_site_shared_fans_check.py ZARVANE
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench", "openapi_generator_doc_html"))
from shared_schema_fans import fan_document, site_sizes  # noqa: E402

WIDTH = 8
LEVELS = 5
# The share by which a fan's site may exceed the components' site.
SLACK = 1.25


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def generate(zarvane, shape, work):
    """The site of the fan of that shape, and the texts of its component files by name."""
    document = os.path.join(work, f"{shape}.yaml")
    with open(document, "w", encoding="utf-8") as out:
        out.write(fan_document(shape, WIDTH, LEVELS))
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
    ids = {match for text in texts.values() for match in re.findall(r'<Resource id="([^"]+)"', text)}
    if len(ids) < LEVELS + 1:
        fail(f"{shape}: {len(ids)} resources for the {LEVELS + 1} levels of the fan: {sorted(ids)}")
    for name, text in texts.items():
        for anchor in re.findall(r'href=\{ "/#([^"]+)" \}', text):
            if anchor.startswith("resource_") and anchor not in ids:
                fail(f"{shape}: {name} links to {anchor}, which no resource has")


def main():
    zarvane = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="zarvane-shared-fans-") as work:
        site, texts = generate(zarvane, "components", work)
        check_links("components", texts)
        total, largest = site_sizes(site)
        for shape in ("x", "defs", "property"):
            site, texts = generate(zarvane, shape, work)
            shape_total, shape_largest = site_sizes(site)
            if shape_total > SLACK * total or shape_largest > SLACK * largest:
                fail(f"{shape}: a site of {shape_total} bytes, its largest file {shape_largest}, where the "
                     f"components' fan gives {total} and {largest}")
            check_links(shape, texts)
    print(f"fans of width {WIDTH} through x- members, $defs entries and properties give sites the size of the "
          "components' fan")


if __name__ == "__main__":
    main()
