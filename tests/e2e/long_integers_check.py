"""Writes integers of 19 to 400 digits, positive and negative, and round ones from 10^21 (where a
shortest print takes an exponent) into OpenAPI, AsyncAPI and Arazzo documents in JSON and in
YAML, and checks that every command writing them back keeps each one an integer with every
digit: `format` from JSON and YAML to JSON and YAML (and in place), `lint --fix`,
`diff --update-version`, `generate data` and the examples of `generate doc html`. The written
JSON is read by Python's json and the written YAML by PyYAML, js-yaml and `yaml` (the last two
asked for BigInts), readers we did not write; a float, or an integer with other digits, fails.

Usage: long_integers_check.py ZARVANE_BINARY
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

import yaml

HERE = os.path.dirname(os.path.abspath(__file__))
READ_EXACT_INTEGERS = os.path.join(HERE, "..", "yaml_readers", "read_exact_integers.js")


def digits(count):
    """An integer of `count` digits that is not round."""
    return int(("1234567890" * (count // 10 + 1))[:count - 1] + "7")


INTEGERS = [value for count in (19, 20, 21, 301, 302, 303, 309, 400) for value in (digits(count), -digits(count))]
INTEGERS += [
    int("1" * 302), -(10**350 - 1), 2**64, -(2**63) - 1,
    # Round values, whose shortest text has an exponent.
    10**21, -10**21, 10**22, 10**30, 12 * 10**300, 10**308, 10**309, 10**400, -10**400,
]
# YAML texts an author may write for some of them. (Leading zeros would make an octal
# number to YAML 1.1 readers.)
YAML_SPELLINGS = {"+" + str(10**30): 10**30, "+" + str(digits(400)): digits(400)}


def yaml_list(texts, indent=""):
    return "".join(f"{indent}- {text}\n" for text in texts)


def sources(kind):
    """The document of a kind as JSON and as YAML text, each holding every integer."""
    heads = {
        "openapi": {"openapi": "3.1.0", "info": {"title": "Long integers", "version": "1.0.0"}, "paths": {}},
        "asyncapi": {"asyncapi": "3.0.0", "info": {"title": "Long integers", "version": "1.0.0"}},
        "arazzo": {"arazzo": "1.0.0", "info": {"title": "Long integers", "version": "1.0.0"},
                   "sourceDescriptions": [{"name": "api", "url": "api.yaml", "type": "openapi"}],
                   "workflows": []},
    }
    document = dict(heads[kind], **{"x-integers": INTEGERS})
    if kind == "openapi":
        document["components"] = {"schemas": {"Id": {"type": "integer", "enum": INTEGERS}}}
    texts = [str(value) for value in INTEGERS] + list(YAML_SPELLINGS)
    yaml_text = yaml.safe_dump(heads[kind], sort_keys=False) + "x-integers:\n" + yaml_list(texts)
    if kind == "openapi":
        yaml_text += "components:\n  schemas:\n    Id:\n      type: integer\n      enum:\n" + yaml_list(texts, "      ")
    return json.dumps(document, indent=2), yaml_text


def expected_in(path):
    """The integers the source at `path` holds, in order."""
    return INTEGERS + (list(YAML_SPELLINGS.values()) if path.endswith(".yaml") else [])


def exact_python(value):
    """Python's reading of a value with integers as ("int", value) and floats apart."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return value
    return ("int", value) if isinstance(value, int) else ("float", value)


def integers_lists(document):
    """The lists of integers a written document holds where the sources put them."""
    lists = [document["x-integers"]]
    if "openapi" in document:
        lists.append(document["components"]["schemas"]["Id"]["enum"])
    return lists


class Checker:
    def __init__(self, zarvane, work):
        self.zarvane = zarvane
        self.work = work
        self.failures = []
        # (label, path, expected lists) of the written YAML files, read by the node readers at the end.
        self.yaml_files = []

    def run(self, label, *arguments, statuses=(0,)):
        result = subprocess.run([self.zarvane, *arguments], cwd=self.work, capture_output=True, text=True)
        if result.returncode not in statuses:
            self.failures.append(f"{label}: exit {result.returncode}: {result.stderr.strip()[:300]}")
            return False
        return True

    def compare(self, label, reader, found, expected):
        """Compares lists of values read with the lists expected."""
        if found != expected:
            wrong = [f"{have!r:.60} for {want!r:.60}" for have_list, want_list in zip(found, expected)
                     for have, want in zip(have_list, want_list) if have != want]
            self.failures.append(f"{label}, {reader}: {wrong[:3] or 'another count of values'}")

    def check_written(self, label, path, expected, lists_of=integers_lists):
        """Checks that each list of integers a written JSON or YAML file holds is `expected`."""
        full = os.path.join(self.work, path)
        with open(full, encoding="utf-8") as file:
            text = file.read()
        if path.endswith(".json"):
            document = json.loads(text, parse_float=lambda token: ("float", token))
            reader = "json"
        else:
            document = yaml.safe_load(text)
            reader = "PyYAML"
            self.yaml_files.append((label, full, expected, lists_of))
        found = [[exact_python(item) for item in values] for values in lists_of(document)]
        self.compare(label, reader, found, [[("int", value) for value in expected]] * len(found))

    def check_yaml_with_node(self):
        if not self.yaml_files:
            return
        readings = json.loads(subprocess.run(
            ["node", READ_EXACT_INTEGERS] + [path for _, path, _, _ in self.yaml_files],
            capture_output=True, text=True, check=True).stdout)
        for (label, _, expected, lists_of), reading in zip(self.yaml_files, readings):
            for reader, document in reading.items():
                if "error" in document:
                    self.failures.append(f"{label}, {reader}: {document['error']}")
                    continue
                found = [[item.get("int", item) for item in values] for values in lists_of(document)]
                self.compare(label, reader, found, [[str(value) for value in expected]] * len(found))


def check_format(checker):
    for kind in ("openapi", "asyncapi", "arazzo"):
        json_text, yaml_text = sources(kind)
        for source_ext, text in (("json", json_text), ("yaml", yaml_text)):
            source = f"{kind}.{source_ext}"
            with open(os.path.join(checker.work, source), "w", encoding="utf-8") as file:
                file.write(text)
            for output_ext in ("json", "yaml"):
                output = f"{kind}-from-{source_ext}.{output_ext}"
                label = f"format {source} --output {output}"
                if checker.run(label, "format", "--output", output, source):
                    checker.check_written(label, output, expected_in(source))
            # In place: a YAML file is rewritten, a JSON one gets its YAML beside it.
            copy = f"{kind}-in-place-{source_ext}.{source_ext}"
            shutil.copyfile(os.path.join(checker.work, source), os.path.join(checker.work, copy))
            label = f"format {copy}"
            if checker.run(label, "format", copy):
                checker.check_written(label, f"{kind}-in-place-{source_ext}.yaml", expected_in(source))


def check_lint_fix(checker):
    """A fix sorting the paths rewrites a file holding long integers elsewhere."""
    with open(os.path.join(checker.work, "lint.yaml"), "w", encoding="utf-8") as file:
        file.write("version: '1.0'\ncommands:\n  lint:\n    rules: {paths-sorted: error}\n")
    json_text, yaml_text = sources("openapi")
    paths = {"/b": {"get": {"responses": {"200": {"description": "ok"}}}},
             "/a": {"get": {"responses": {"200": {"description": "ok"}}}}}
    document = json.loads(json_text)
    document["paths"] = paths
    unsorted = {"json": json.dumps(document, indent=2),
                "yaml": yaml_text.replace("paths: {}\n", "paths:\n  /b:\n    get:\n      responses:\n        '200':\n"
                                          "          description: ok\n  /a:\n    get:\n      responses:\n"
                                          "        '200':\n          description: ok\n")}
    for extension, text in unsorted.items():
        name = f"fixed.{extension}"
        with open(os.path.join(checker.work, name), "w", encoding="utf-8") as file:
            file.write(text)
        label = f"lint-fix {name}"
        if checker.run(label, "lint", "--fix", "--config", "lint.yaml", name, statuses=(0, 1)):
            with open(os.path.join(checker.work, name), encoding="utf-8") as file:
                if file.read() == text:
                    checker.failures.append(f"{label}: the paths were not sorted")
            checker.check_written(label, name, expected_in(name))


def check_update_version(checker):
    json_text, yaml_text = sources("openapi")
    with open(os.path.join(checker.work, "old.yaml"), "w", encoding="utf-8") as file:
        file.write("openapi: 3.1.0\ninfo: {title: Long integers, version: 1.0.0}\npaths:\n"
                   "  /a: {get: {responses: {'200': {description: ok}}}}\n")
    for extension, text in (("json", json_text), ("yaml", yaml_text)):
        name = f"new.{extension}"
        with open(os.path.join(checker.work, name), "w", encoding="utf-8") as file:
            file.write(text)
        label = f"update-version {name}"
        if checker.run(label, "diff", "--update-version", "old.yaml", name, statuses=(0, 1)):
            checker.check_written(label, name, expected_in(name))


def check_generated(checker):
    """Values drawn from an enum of long integers, as data and as doc examples."""
    _, yaml_text = sources("openapi")
    with open(os.path.join(checker.work, "enum.yaml"), "w", encoding="utf-8") as file:
        file.write(yaml_text)
    allowed = set(expected_in("enum.yaml"))
    for extension in ("json", "yaml"):
        output = f"data.{extension}"
        label = f"generate-data {output}"
        if not checker.run(label, "generate", "data", "enum.yaml", "-p", "/components/schemas/Id", "-o", output,
                           "-n", "40"):
            continue
        with open(os.path.join(checker.work, output), encoding="utf-8") as file:
            text = file.read()
        values = (json.loads(text, parse_float=lambda token: ("float", token)) if extension == "json"
                  else yaml.safe_load(text))
        drawn = [exact_python(value) for value in values]
        strays = [value for value in drawn if value[0] != "int" or value[1] not in allowed]
        if strays:
            checker.failures.append(f"{label}: values outside the enum, first {strays[0]!r:.80}")
        else:
            checker.check_written(label, output, [value for _, value in drawn], lists_of=lambda document: [document])
    label = "generate doc html"
    if checker.run(label, "generate", "doc", "html", "enum.yaml", "-o", "site"):
        page = os.path.join(checker.work, "site", "src", "components", "schemas", "Id.astro")
        with open(page, encoding="utf-8") as file:
            text = file.read()
        missing = [value for value in INTEGERS if str(value) not in text]
        if missing or "e+" in text:
            checker.failures.append(f"{label}: {len(missing)} integers missing, first {missing[:1]!r:.80}; "
                                    f"exponent forms: {'e+' in text}")


def main(zarvane):
    with tempfile.TemporaryDirectory() as work:
        checker = Checker(os.path.abspath(zarvane), work)
        check_format(checker)
        check_lint_fix(checker)
        check_update_version(checker)
        check_generated(checker)
        checker.check_yaml_with_node()
    for failure in checker.failures:
        print(failure, file=sys.stderr)
    print(f"{len(checker.failures)} failures")
    return 1 if checker.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
