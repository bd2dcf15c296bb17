#!/usr/bin/env python3
"""Compares what two binaries generate and how their regenerations treat a user's files, for
the generators that write projects (client fetch, server express, server nestjs, server
spring, doc html):

- same files: the project of GitHub's description (with bench/github_config.yaml) and of each
  of the payments platform's 3.1 descriptions, byte for byte, the Express route files aside
  (src/modules/index.ts and src/modules/*/routes.ts, and their lines of .zarvane-generated),
  and the site's pages without their examples, which are drawn at random, and without its
  record, which holds their hashes (as bench/openapi/same_outputs.py compares them); of the
  route files, the routes the modules register, in order (method and path, recorded by a
  stand-in application from the modules as TypeScript transpiles them);
- regenerations: each pair of consecutive releases of a payments platform service (NAME-vN),
  the earlier release's project generated, changed by the user, then regenerated from the
  later one. Three users: one who filled in what a generator leaves to be filled in (the
  client's src/types.ts, Express handlers, NestJS controllers, Spring service classes, and the
  files the site's set-up changes: package.json and astro.config.mjs), one who edited the site's
  schema components, and one who changed every file. For each: the runs that end with 0 and 1, the changed files refused and kept, whether
  any changed file was replaced (the runs are not told to), and, for the site, the imports
  of its sources that resolve to no file after a run that ends with 0.

  bench/generate/regeneration_keeps.py BASELINE_BINARY [NEW_BINARY] [--corpus DIR]

NEW_BINARY defaults to build/release/src/cli/zarvane, DIR to ../shared/corpus (beside the
checkout). Runs ZARVANE_JOBS (default 2) generations at once. Run from the repository's root;
node and tests/yaml_readers' TypeScript must be installed (scripts/setup.sh).
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "bench", "openapi"))
from same_outputs import RANDOM_EXAMPLES  # noqa: E402
ZARVANE = os.path.join(ROOT, "build/release/src/cli/zarvane")
GITHUB_CONFIG = os.path.join(ROOT, "bench/github_config.yaml")
TYPESCRIPT = os.path.join(ROOT, "tests/yaml_readers/node_modules/typescript")
JOBS = int(os.environ.get("ZARVANE_JOBS", "2"))
GENERATORS = [("client", "fetch"), ("server", "express"), ("server", "nestjs"), ("server", "spring"),
              ("doc", "html")]
ROUTE_FILES = re.compile(r"^src/modules/(index\.ts|[^/]+/routes\.ts)$")
RECORD = ".zarvane-generated"
# What a user fills in, by target.
FILLED_IN = {
    "fetch": re.compile(r"^src/types\.ts$"),
    "express": re.compile(r"^src/modules/[^/]+/routes\.ts$"),
    "nestjs": re.compile(r"^src/[^/]+/[^/]+\.controller\.ts$"),
    "spring": re.compile(r"ServiceImpl\.java$"),
    "html": re.compile(r"^(package\.json|astro\.config\.mjs)$"),
}
# Each user's changed files by target; None: every file.
USERS = [("filled in", FILLED_IN), ("schemas", {"html": re.compile(r"^src/components/schemas/[^/]+\.astro$")}),
         ("every file", None)]
USER_TEXT = b"\n// the user's work\n"

# Records, in order, the routes the generated modules register on a stand-in application.
ROUTE_ORDER = """\
const ts = require(process.argv[2]);
const fs = require('fs'), path = require('path'), Module = require('module');
const load = Module._load;
Module._load = function (request, ...rest) { return request === 'express' ? {} : load.call(this, request, ...rest); };
require.extensions['.ts'] = (module, file) => {
  const options = { compilerOptions: { module: ts.ModuleKind.CommonJS, target: ts.ScriptTarget.ES2020 } };
  module._compile(ts.transpileModule(fs.readFileSync(file, 'utf8'), options).outputText, file);
};
const routes = [];
const app = new Proxy({}, { get: (_, method) => (route) => routes.push([method, route]) });
require(path.resolve(process.argv[3], 'src', 'modules', 'index.ts')).includeMe(app);
console.log(JSON.stringify(routes));
"""


def tree(folder):
    files = {}
    for place, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(place, name)
            with open(path, "rb") as stream:
                files[os.path.relpath(path, folder)] = stream.read()
    return files


def generate(binary, target, document, output, config=None):
    command = [binary, "generate", *target, document, "-o", output] + (["-c", config] if config else [])
    return subprocess.run(command, capture_output=True, timeout=600)


def route_order(project, script):
    run = subprocess.run(["node", script, TYPESCRIPT, project], capture_output=True, text=True, timeout=120)
    return json.loads(run.stdout) if run.returncode == 0 else run.stderr


def without_route_files(files):
    kept = {path: text for path, text in files.items() if not ROUTE_FILES.match(path)}
    if RECORD in kept:
        kept[RECORD] = b"".join(line for line in kept[RECORD].splitlines(True)
                                if not ROUTE_FILES.match(line.decode().rstrip("\n").partition(" ")[2]))
    return kept


def comparable_site(files):
    """The site's files as they compare: the pages without their examples, no record."""
    return {path: RANDOM_EXAMPLES.sub("", text.decode(errors="surrogateescape")) if path.endswith(".astro") else text
            for path, text in files.items() if path != RECORD}


def same_files(baseline, new, target, document, work, script, config=None):
    """The differences between the two binaries' projects of one description."""
    outputs = []
    for name, binary in (("baseline", baseline), ("new", new)):
        output = os.path.join(work, name)
        run = generate(binary, target, document, output, config)
        outputs.append((output, run.returncode, run.stderr.replace(output.encode(), b"OUT")))
    (old, old_status, old_err), (now, now_status, now_err) = outputs
    label = f"{' '.join(target)} {os.path.basename(document)}"
    differences = []
    if (old_status, old_err) != (now_status, now_err):
        differences.append(f"{label}: status or standard error differ")
    old_files, new_files = tree(old), tree(now)
    count = len(new_files)
    routes = 0
    if target[1] == "express" and old_status == 0:
        old_routes, new_routes = route_order(old, script), route_order(now, script)
        routes = len(new_routes) if isinstance(new_routes, list) else 0
        if old_routes != new_routes:
            differences.append(f"{label}: the routes registered differ")
        old_files, new_files = without_route_files(old_files), without_route_files(new_files)
    if target[1] == "html":
        old_files, new_files = comparable_site(old_files), comparable_site(new_files)
    for path in sorted(set(old_files) | set(new_files)):
        if old_files.get(path) != new_files.get(path):
            differences.append(f"{label}: {path} differs")
    shutil.rmtree(old, ignore_errors=True)
    shutil.rmtree(now, ignore_errors=True)
    return count, routes, differences


IMPORT = re.compile(r"""(?:from|import)\s*\(?\s*['"](@components/[^'"\n]+|\.\.?/[^'"\n]+)['"]""")


def unresolved_imports(site):
    """The imports of the site's sources, through @components or relative, that name no file."""
    unresolved = []
    sources = os.path.join(site, "src")
    for place, _, names in os.walk(sources):
        for name in names:
            path = os.path.join(place, name)
            if not name.endswith((".astro", ".ts")):
                continue
            with open(path, encoding="utf-8", errors="replace") as stream:
                text = stream.read()
            for specifier in IMPORT.findall(text):
                base = (os.path.join(sources, "components", specifier[len("@components/"):])
                        if specifier.startswith("@components/") else os.path.join(place, specifier))
                if not any(os.path.isfile(base + ending) for ending in ("", ".ts", ".astro", "/index.ts")):
                    unresolved.append(f"{os.path.relpath(path, site)}: {specifier}")
    return unresolved


def regeneration(binary, target, earlier, later, changes, work):
    """One user's regeneration: what the run ended with and did to the changed files."""
    output = os.path.join(work, "project")
    shutil.rmtree(output, ignore_errors=True)
    if generate(binary, target, earlier, output).returncode != 0:
        return None
    changed = {}
    for path, text in tree(output).items():
        if path != RECORD and (changes is None or changes.search(path)):
            changed[path] = text + USER_TEXT
            with open(os.path.join(output, path), "wb") as stream:
                stream.write(changed[path])
    run = generate(binary, target, later, output)
    left = tree(output)
    err = run.stderr.decode(errors="replace")
    result = {
        "status": run.returncode,
        "changed": len(changed),
        "refused": err.count("Not overwriting "),
        "kept": sum(line.startswith("Kept ") for line in err.splitlines()),
        "imported": sum(line.startswith("Kept ") and line.endswith(" imports it") for line in err.splitlines()),
        "replaced": sum(left.get(path) not in (None, text) for path, text in changed.items()),
        "gone": sum(path not in left for path in changed),
        "unresolved": len(unresolved_imports(output)) if target[1] == "html" and run.returncode == 0 else 0,
    }
    shutil.rmtree(output, ignore_errors=True)
    return result


def release_pairs(corpus):
    """Consecutive releases of each payments platform service, the earlier first."""
    folder = os.path.join(corpus, "payments-platform-3.1")
    releases = {}
    for name in os.listdir(folder):
        match = re.fullmatch(r"(.+)-v(\d+)\.json", name)
        if match:
            releases.setdefault(match.group(1), []).append((int(match.group(2)), os.path.join(folder, name)))
    pairs = []
    for versions in releases.values():
        versions.sort()
        pairs += [(versions[i][1], versions[i + 1][1]) for i in range(len(versions) - 1)]
    return sorted(pairs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("baseline")
    parser.add_argument("new", nargs="?", default=ZARVANE)
    parser.add_argument("--corpus", default=os.path.join(ROOT, "..", "shared", "corpus"))
    arguments = parser.parse_args()
    baseline, new = os.path.abspath(arguments.baseline), os.path.abspath(arguments.new)
    github = subprocess.run([os.path.join(ROOT, "bench/jv/github_description.sh")], check=True,
                            capture_output=True, text=True).stdout.strip()
    payments = sorted(os.path.join(arguments.corpus, "payments-platform-3.1", name)
                      for name in os.listdir(os.path.join(arguments.corpus, "payments-platform-3.1"))
                      if name.endswith(".json"))
    with tempfile.TemporaryDirectory(prefix="zarvane-regeneration-keeps-") as work:
        script = os.path.join(work, "route_order.js")
        with open(script, "w", encoding="utf-8") as stream:
            stream.write(ROUTE_ORDER)
        jobs = [(target, github, GITHUB_CONFIG) for target in GENERATORS]
        jobs += [(target, document, None) for document in payments for target in GENERATORS]

        def compare(index_job):
            index, (target, document, config) = index_job
            folder = os.path.join(work, f"same{index}")
            os.makedirs(folder)
            return target, same_files(baseline, new, target, document, folder, script, config)

        files, routes, differences = Counter(), Counter(), []
        with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
            for target, (count, registered, found) in pool.map(compare, enumerate(jobs)):
                files[target[1]] += count
                routes[target[1]] += registered
                differences += found
        print(f"same files: {len(jobs)} projects, {sum(files.values())} files "
              f"({', '.join(f'{name} {count}' for name, count in files.items())}), "
              f"{routes['express']} Express routes registered in order; {len(differences)} differences")
        for line in differences[:50]:
            print("  " + line)

        pairs = release_pairs(arguments.corpus)
        runs = [(binary_name, target, user, pair) for pair in pairs for target in GENERATORS
                for user, (_, changes) in enumerate(USERS) if changes is None or target[1] in changes
                for binary_name in ("baseline", "new")]

        def regenerate(index_run):
            index, (binary_name, target, user, (earlier, later)) = index_run
            folder = os.path.join(work, f"regeneration{index}")
            os.makedirs(folder)
            changes = USERS[user][1]
            result = regeneration(baseline if binary_name == "baseline" else new, target, earlier, later,
                                  changes and changes[target[1]], folder)
            shutil.rmtree(folder, ignore_errors=True)
            return (binary_name, target[1], user), result

        totals = {}
        with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
            for key, result in pool.map(regenerate, enumerate(runs)):
                if result is None:
                    continue
                total = totals.setdefault(key, Counter())
                total["runs"] += 1
                total[f"exit {result['status']}"] += 1
                for name in ("changed", "refused", "kept", "imported", "replaced", "gone", "unresolved"):
                    total[name] += result[name]
        print(f"regenerations over {len(pairs)} release pairs; by user, target and binary: runs (exit 0 / 1), "
              "changed files, refused, kept (of the run's files, files they import), replaced, gone, unresolved "
              "site imports after exit 0")
        for (binary_name, target, user), total in sorted(totals.items(), key=lambda item: (
                item[0][2], item[0][1], item[0][0])):
            print(f"  {USERS[user][0]:10} {target:8} {binary_name:8} {total['runs']:4} ({total['exit 0']} / {total['exit 1']}) "
                  f"{total['changed']:7} {total['refused']:6} {total['kept'] - total['imported']:6} "
                  f"{total['imported']:5} {total['replaced']:3} "
                  f"{total['gone']:3} {total['unresolved']:4}")
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
