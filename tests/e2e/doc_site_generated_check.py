"""Builds documentation sites that `zarvane generate doc html` writes, with the real Astro
toolchain over the in-repo template package, and opens their index pages in headless
Chromium.

Two documents: the Pets fixture of the generator's tests, and a hostile one whose texts hold
markup, Astro expressions, quotes and names that climb folders. For each: every generated
file lies under the output folder, `npm install`, `astro check` and `astro build` pass, no
built page holds `alert(` where a browser would run it nor links to a javascript: address, and Chromium's text of the index
page holds the API's title and every operation's summary (the hostile description as text).

The operation and schema components are not generated yet, so the sites are generated with
operations grouped by tag: then no page imports them.

Usage: doc_site_generated_check.py ZARVANE SCREENSHOT_FOLDER
"""

import os
import subprocess
import sys
import tempfile

import yaml

from check_html_reports_in_browser import open_in_browser
from doc_site_build_check import RunnableParts, TEMPLATE_PACKAGE, as_browser_reads, fail, run, use_template_package

HERE = os.path.dirname(os.path.abspath(__file__))
DOCUMENTS = [
    ("pets", os.path.normpath(os.path.join(HERE, "..", "..", "src", "openapi_generator_doc_html", "tests", "pets.yaml")),
     []),
    ("hostile", os.path.join(HERE, "doc_site_hostile.yaml"), ["<script>alert(1)</script> {process.exit(3)}"]),
]
CONFIG = "commands:\n  generate:\n    doc_html:\n      operations: group\n"


def summaries(document):
    """The API's title and every operation's summary, read by PyYAML."""
    with open(document, encoding="utf-8") as source:
        api = yaml.safe_load(source)
    texts = [api["info"]["title"]]
    for item in api["paths"].values():
        texts.extend(operation["summary"] for operation in item.values()
                     if isinstance(operation, dict) and "summary" in operation)
    return texts


def generate(zarvane, document, work):
    config = os.path.join(work, "doc.yaml")
    with open(config, "w", encoding="utf-8") as out:
        out.write(CONFIG)
    site = os.path.join(work, "out", "site")
    result = subprocess.run([zarvane, "generate", "doc", "html", document, "-o", site, "-c", config],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        fail(f"generate doc html {document} failed ({result.returncode}): {result.stdout}{result.stderr}")
    for folder, _, names in os.walk(work):
        for name in names:
            path = os.path.realpath(os.path.join(folder, name))
            if not path.startswith(os.path.realpath(site) + os.sep) and path != config:
                fail(f"{document}: {path} was written outside the output folder {site}")
    return site


def check_built_pages(dist):
    for folder, _, names in os.walk(dist):
        for name in (name for name in names if name.endswith(".html")):
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                text = source.read()
            parts = RunnableParts(text)
            if "<script>alert(" in text or any("alert(" in part for part in parts.runnable):
                fail(f"{folder}/{name}: a text can run")
            if any(as_browser_reads(href).lower().startswith("javascript:") for href in parts.hrefs):
                fail(f"{folder}/{name}: links to javascript: ({parts.hrefs})")


def main():
    zarvane = os.path.abspath(sys.argv[1])
    screenshots = os.path.abspath(sys.argv[2])
    os.makedirs(screenshots, exist_ok=True)
    for name, document, texts in DOCUMENTS:
        with tempfile.TemporaryDirectory(prefix="zarvane-generated-site-") as work:
            site = generate(zarvane, document, work)
            use_template_package(site)
            run(["npm", "install", "--prefer-offline", "--no-audit", "--no-fund", "--loglevel=error"], site, 600)
            check_copy = os.path.join(site, "src", "template_package_check")
            subprocess.run(["cp", "-r", os.path.join(TEMPLATE_PACKAGE, "src"), check_copy], check=True)
            run(["npx", "astro", "check"], site, 300)
            run(["npx", "astro", "build"], site, 300)
            dist = os.path.join(site, "dist")
            check_built_pages(dist)
            shown = open_in_browser(os.path.join(dist, "index.html"), os.path.join(screenshots, f"{name}_index.png"),
                                    os.path.join(work, "profile"))
            for text in summaries(document) + texts:
                if text not in shown.text:
                    fail(f"{name}: {text!r} is not in the index page's text: {shown.text[:4000]!r}")
    print(f"generated documentation sites built with Astro and shown in Chromium; screenshots in {screenshots}")


if __name__ == "__main__":
    main()
