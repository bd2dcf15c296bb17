"""The packages every documentation site of the site tests depends on (Astro, Tailwind,
TypeScript; not the in-repo template package, which each site links), installed once for a
test run and copied into each site, where `npm install` then only checks them: a fresh install
of some 540 packages takes half a minute of CPU even from npm's cache.

Run as a script, it installs them into FOLDER (ctest's doc_site_packages entry, which the site
tests need); doc_site_build_check.py and doc_site_generated_check.py copy them from there.

Usage: doc_site_packages.py FOLDER
"""

import json
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE_PACKAGE = os.path.normpath(os.path.join(HERE, "..", "..", "packages", "doc-html-template"))
TEMPLATE_PACKAGE_NAME = "@tolvern/zarvane-doc-html-template"
# The package.json whose dependencies are installed: the small site doc_site_build_check.py builds.
SITE_PACKAGE = os.path.join(HERE, "doc_site", "package.json")
# What `npm install` leaves beside package.json.
INSTALLED = ("node_modules", "package-lock.json")


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def run(command, cwd, timeout):
    """What the command wrote on standard output; a failure ends the test."""
    environment = {**os.environ, "ASTRO_TELEMETRY_DISABLED": "1"}
    result = subprocess.run(command, cwd=cwd, env=environment, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout[-4000:]}\n{result.stderr[-4000:]}")
    return result.stdout


# The summary `astro check` ends with.
CHECK_RESULT = re.compile(r"- (\d+) errors?\s+- (\d+) warnings?\s+- (\d+) hints?")


def build_site(site):
    """`npm run build`, as the README has a user run it: `astro check`, then `astro build`.
    The check must find nothing at all, not even a hint (an import the page never uses): the
    build passes on warnings and hints, but a user's editor shows them."""
    output = run(["npm", "run", "build"], site, 600)
    result = CHECK_RESULT.search(output)
    if result is None:
        fail(f"{site}: no result of astro check in:\n{output[-4000:]}")
    if any(int(count) for count in result.groups()):
        fail(f"{site}: astro check found {result.group(0)!r}:\n{output[:result.start()][-4000:]}")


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


def npm_install(site):
    run(["npm", "install", "--prefer-offline", "--no-audit", "--no-fund", "--loglevel=error"], site, 600)


def copy_installed(packages, folder):
    """Copies the installation in PACKAGES into FOLDER; every site test changes its copy alone."""
    for name in INSTALLED:
        source = os.path.join(packages, name)
        if not os.path.exists(source):
            fail(f"{source} is missing: ctest's doc_site_packages entry installs it")
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(folder, name), symlinks=True)
        else:
            shutil.copyfile(source, os.path.join(folder, name))


def main(folder):
    for tool in ("node", "npm", "npx"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing; scripts/setup.sh installs it")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    # Without the template package: npm records a folder's package by its path relative to
    # the site, which differs in every site; each site's npm install links it.
    with open(SITE_PACKAGE, encoding="utf-8") as source:
        package = json.load(source)
    del package["dependencies"][TEMPLATE_PACKAGE_NAME]
    with open(os.path.join(folder, "package.json"), "w", encoding="utf-8") as out:
        json.dump(package, out, indent=2)
    npm_install(folder)
    print(f"documentation site packages installed in {folder}")


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
