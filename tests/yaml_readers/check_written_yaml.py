"""Writes strings that look like other YAML types or hold LS and PS, as values and as mapping
keys, with `zarvane format` and checks that PyYAML (YAML 1.1) and js-yaml (YAML 1.2) both read
every one of them back as the same string, and every number, some spelled as authors do, as the
same number. A YAML document formatted in place keeps every number's spelling, and written
as JSON gives each the number Python reads the spelling as (js-yaml takes "-.5" for a string,
YAML 1.2's core schema for a float). A YAML text holding LS and PS unescaped reads as js-yaml
reads it, one holding NEL unescaped as PyYAML reads it, and each written again reads so in both
readers. Plain texts shaped like numbers, as values and as keys in block and flow collections,
read as the `yaml` package (YAML 1.2's core schema) reads them: "1e+" and "7E-" as strings.
Server variables a URL does not use and content encodings of any case are written back as read.

Usage: check_written_yaml.py ZARVANE_BINARY
"""

import json
import math
import os
import subprocess
import sys
import tempfile

import yaml

HERE = os.path.dirname(os.path.abspath(__file__))

LOOK_ALIKES = [
    # null, booleans and the words YAML 1.1 takes for booleans
    "", "null", "Null", "NULL", "~", "true", "True", "FALSE", "yes", "No", "ON", "off", "y", "n",
    # numbers of both versions
    "0", "-0", "42", "+1", "007", "1.", ".5", "-3.5", "+.5e-3", "1e3", "1E+3", "6.02e23",
    "1_000", "1_000.5", "0x1F", "0x_1F", "0o7", "0b101", "0b1_0", "012",
    ".inf", "-.Inf", "+.INF", ".NaN", ".nan",
    # base 60 numbers of YAML 1.1
    "12:30", "1:20:30.5", "-1:30",
    # timestamps
    "2024-01-01", "2024-01-01T10:00:00Z", "2001-12-14t21:59:43.10-05:00",
    "2001-12-14 21:59:43.10 -5", "2002-12-14",
    # merge and value keys, aliases and comments
    "<<", "=", "*anchor", "#note",
    # strings that must stay as they are, plain or quoted
    "3.1.0", "1.2.3.4", "abc", "nan", "inf", "0xyz", "12:30:", "2024-01", "e5", "-", "a: b", "1e+", "-01E-",
    # LS and PS, line breaks to YAML 1.1 readers and text to YAML 1.2 ones
    "one\u2028two", "a \u2029 b", "\u2028", "end \u2029", "\u2029 start", "a\u2028\u2029  b",
]

# LS and PS unescaped in keys, plain, single- and double-quoted scalars and flow collections,
# where a line break would end, fold or indent the text.
SEPARATED = ("openapi: 3.1.0\ninfo:\n  title: Separators\n  version: '1'\npaths: {}\n"
             "x-plain: one\u2028two\nx-spaced: a \u2029 b\nx-single: 'a\u2028    b'\nx-double: \"a \u2029\n  b\"\n"
             "x-\u2028key: v\nx-flow: [a\u2028b, {c\u2029: 'd \u2028 e'}]\n")

# NEL unescaped where a line break ends, folds or indents the text, and between two members:
# YAML 1.1 readers (PyYAML) take it for a line break, YAML 1.2 ones (js-yaml) for text.
BROKEN = ("openapi: 3.1.0\ninfo:\n  title: Breaks\n  version: '1'\npaths: {}\n"
          "x-plain: one\u0085  two\nx-single: 'a\u0085    b'\nx-double: \"a \u0085  b\"\n"
          "x-literal: |\n  a\u0085  b\nx-first: 1\u0085x-second: 2\nx-flow: [a\u0085  b, {c: 'd \u0085 e'}]\n")


# Spellings the standards allow that the reader once refused: server variables a URL does not
# use, and content encodings of RFC 4648 and RFC 2045 in any case. Written back as they were.
ALLOWED = ("openapi: 3.1.0\ninfo: {title: Files, version: '1'}\n"
           "servers:\n- url: https://api.example.com\n  variables:\n"
           "    region: {default: eu, enum: [eu, us], description: Where the data stays}\n"
           "- url: https://{tenant}.example.com\n  variables: {zone: {default: z9}, tenant: {default: acme}}\n"
           "paths: {}\ncomponents:\n  schemas:\n    File:\n      properties:\n"
           "        token: {type: string, contentEncoding: base64url}\n"
           "        key: {type: string, contentEncoding: base32hex}\n"
           "        body: {type: string, contentEncoding: BASE64}\n"
           "        note: {type: string, contentEncoding: Quoted-Printable}\n")

# Numbers whose YAML text other readers must take as the same number: exponent forms need a
# point in their mantissa for YAML 1.1 readers, and negative zero keeps its sign.
NUMBERS = [1e16, 1e-07, 1e23, 1.5e300, -0.0, 0.1, 2.5, 7, -12]

# Number texts as an author may spell them in JSON: where YAML readers would not read a
# spelling as the same number, the written YAML must not keep it.
SPELLED = ["1.0", "2.50", "0.10", "-0.0", "-0", "1e2", "1E+2", "1.0e2", "1.0E+2", "1e16", "1.5e-3",
           "12345.00", "0.1000000000000000000000001", "1.5000000000000000000000e+300"]

# Number texts as an author may spell them in YAML 1.2, some longer than any fixed room.
YAML_SPELLED = [".5", "-.5", "+.5", ".5e1", "1.e2", "1e3", "1E+3", "0123", "-007", "+1", "1.",
                "014931000129700", "12345.00", "+.50000000000000000000000000001", "1.e-300"]

# Plain texts shaped like numbers: signs, mantissas with and without a point or a digit beside
# it, exponents without a sign, without digits or with both.
NUMBER_LIKE = [sign + mantissa + exponent for sign in ("", "+", "-")
               for mantissa in ("0", "1", "01", "12", "2.5", "1.", ".5")
               for exponent in ("", "e", "E", "e+", "E-", "e5", "E+5", "e-05")]


def document():
    return {
        "openapi": "3.1.0",
        "info": {"title": "Look-alikes", "version": "1"},
        "paths": {},
        "x-values": LOOK_ALIKES,
        "x-keys": {text: index for index, text in enumerate(LOOK_ALIKES)},
        "x-numbers": NUMBERS,
        "x-spelled": [float(text) for text in SPELLED],
    }


def json_text(expected):
    """The document as JSON text, its spelled numbers written as spelled."""
    text = json.dumps(dict(expected, **{"x-spelled": "@spelled@"}))
    return text.replace('"@spelled@"', "[" + ", ".join(SPELLED) + "]")


def differences(expected, actual, reader):
    """Names each look-alike the reader did not give back as the same string."""
    found = []
    for index, text in enumerate(LOOK_ALIKES):
        values = actual.get("x-values", [])
        if index >= len(values) or values[index] != text:
            got = values[index] if index < len(values) else None
            found.append(f"{reader}: value {text!r} read back as {got!r}")
    # Compared as mappings: JavaScript objects list integer-like keys first. Each key's value
    # is its index, so two keys read back as one show as well.
    keys = actual.get("x-keys", {})
    if keys != expected["x-keys"]:
        missing = [text for text, index in expected["x-keys"].items() if keys.get(text) != index]
        extra = [key for key in keys if key not in expected["x-keys"]]
        found.append(f"{reader}: keys not read back: {missing!r}; read instead: {extra!r}")
    for key in ("x-numbers", "x-spelled"):
        numbers = actual.get(key, [])
        for index, number in enumerate(expected[key]):
            got = numbers[index] if index < len(numbers) else None
            # js-yaml's values reach us as JSON, which has no negative zero: its sign is PyYAML's to tell.
            sign_lost = reader == "PyYAML" and isinstance(got, float) and math.copysign(1, got) != math.copysign(1, number)
            if not isinstance(got, (int, float)) or got != number or sign_lost:
                found.append(f"{reader}: {key} {number!r} read back as {got!r}")
    return found


def js_yaml(path):
    """The file as js-yaml reads it, through JSON."""
    node = subprocess.run(["node", os.path.join(HERE, "read_with_js_yaml.js"), path], capture_output=True, text=True,
                          env=dict(os.environ, NODE_PATH=os.path.join(HERE, "node_modules")))
    if node.returncode != 0:
        sys.exit(f"js-yaml cannot read {path}: {node.stderr}")
    return json.loads(node.stdout)


def numbers_of(value):
    """A value read by read_exact_integers.js with its numbers as Python's."""
    if isinstance(value, dict) and len(value) == 1 and set(value) <= {"int", "float"}:
        return int(value["int"]) if "int" in value else float(value["float"])
    if isinstance(value, dict):
        return {key: numbers_of(member) for key, member in value.items()}
    if isinstance(value, list):
        return [numbers_of(item) for item in value]
    return value


def yaml_package(path):
    """The file as the `yaml` package, a reader of YAML 1.2's core schema, reads it."""
    node = subprocess.run(["node", os.path.join(HERE, "read_exact_integers.js"), path], capture_output=True,
                          text=True, env=dict(os.environ, NODE_PATH=os.path.join(HERE, "node_modules")))
    if node.returncode != 0:
        sys.exit(f"the yaml package cannot read {path}: {node.stderr}")
    return numbers_of(json.loads(node.stdout)[0]["yaml"])


def number_like_source(work):
    """A document holding every number-like text as a value in a block and a flow sequence, and
    each that the `yaml` package reads as a string also as a key of a block and a flow mapping
    (a number key would reach us as JavaScript's text of the number, not as written)."""
    head = "openapi: 3.1.0\ninfo: {title: Number-like, version: '1'}\npaths: {}\n"
    values = ("x-block:\n" + "".join(f"- {text}\n" for text in NUMBER_LIKE) +
              "x-flow: [" + ", ".join(NUMBER_LIKE) + "]\n")
    path = os.path.join(work, "number-values.yaml")
    with open(path, "w", encoding="utf-8") as out:
        out.write(head + values)
    strings = [text for text, value in zip(NUMBER_LIKE, yaml_package(path)["x-block"]) if isinstance(value, str)]
    return (head + values + "x-keys:\n" + "".join(f"  {text}: {index}\n" for index, text in enumerate(strings)) +
            "x-flow-keys: {" + ", ".join(f"{text}: {index}" for index, text in enumerate(strings)) + "}\n")


def spelling_differences(binary, work):
    """Formats a YAML document in place, which must keep each number's text, then writes it
    as JSON (each number as the one Python's float reads), and that JSON as YAML and back as JSON."""
    def formatted(*arguments):
        run = subprocess.run([binary, "format", *arguments], cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"zarvane format {' '.join(arguments)} failed ({run.returncode}): {run.stdout}{run.stderr}")

    lines = "".join(f"- {text}\n" for text in YAML_SPELLED)
    source = "openapi: 3.1.0\ninfo:\n  title: Spellings\n  version: '1'\npaths: {}\nx-spelled:\n" + lines
    path = os.path.join(work, "spelled.yaml")
    with open(path, "w", encoding="utf-8") as out:
        out.write(source)
    expected = [float(text) for text in YAML_SPELLED]
    found = []
    formatted("spelled.yaml")
    with open(path, encoding="utf-8") as text:
        written = text.read()
    if lines not in written:
        found.append(f"format in place changed the spellings:\n{written}")
    formatted("spelled.yaml", "--output", "spelled.json")
    formatted("spelled.json", "--output", "again.yaml")
    formatted("again.yaml", "--output", "again.json")
    for name in ("spelled.json", "again.json"):
        with open(os.path.join(work, name), encoding="utf-8") as text:
            numbers = json.load(text)["x-spelled"]
        for spelled, number, got in zip(YAML_SPELLED, expected, numbers):
            if not isinstance(got, (int, float)) or got != number or math.copysign(1, got) != math.copysign(1, number):
                found.append(f"{name}: {spelled} written as {got!r}, Python reads {number!r}")
    again = os.path.join(work, "again.yaml")
    with open(again, encoding="utf-8") as text:
        for reader, numbers in (("PyYAML", yaml.safe_load(text)["x-spelled"]), ("js-yaml", js_yaml(again)["x-spelled"])):
            for spelled, number, got in zip(YAML_SPELLED, expected, numbers):
                if not isinstance(got, (int, float)) or got != number:
                    found.append(f"again.yaml: {spelled} read back by {reader} as {got!r}")
    return found


def py_yaml(path):
    """The file as PyYAML reads it."""
    with open(path, encoding="utf-8") as text:
        return yaml.safe_load(text)


def reread_differences(binary, work, name, source_text, oracle, read):
    """Reads source_text as JSON, which must hold what the oracle reader reads, then writes that
    as YAML, which PyYAML and js-yaml must read as the same values."""
    source = os.path.join(work, name + ".yaml")
    with open(source, "w", encoding="utf-8") as out:
        out.write(source_text)
    expected = read(source)
    found = []
    for arguments, written in (([name + ".yaml", "--output", name + ".json"], name + ".json"),
                               ([name + ".json", "--output", name + "-again.yaml"], name + "-again.yaml")):
        run = subprocess.run([binary, "format", *arguments], cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            return [f"zarvane format {' '.join(arguments)} failed ({run.returncode}): {run.stderr}"]
        path = os.path.join(work, written)
        if written.endswith(".json"):
            with open(path, encoding="utf-8") as text:
                reads = [("zarvane", json.load(text))]
        else:
            reads = [("PyYAML", py_yaml(path)), ("js-yaml", js_yaml(path))]
        found += [f"{written}: {reader} reads {place} as {got_value!r}, {oracle} read the source's as {value!r}"
                  for reader, got in reads for place, value, got_value in leaf_differences(expected, got)]
    return found


def leaf_differences(expected, got, place=""):
    """Each place where got differs from expected, with both values there (None where missing)."""
    if expected == got:
        return []
    if isinstance(expected, dict) and isinstance(got, dict):
        return [found for key in {**expected, **got}
                for found in leaf_differences(expected.get(key), got.get(key), f"{place}/{key}")]
    if isinstance(expected, list) and isinstance(got, list) and len(expected) == len(got):
        return [found for index, (value, got_value) in enumerate(zip(expected, got))
                for found in leaf_differences(value, got_value, f"{place}/{index}")]
    return [(place or "/", expected, got)]


def main():
    binary = os.path.abspath(sys.argv[1])
    expected = document()
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "look-alikes.json"), "w", encoding="utf-8") as out:
            out.write(json_text(expected))
        run = subprocess.run([binary, "format", "look-alikes.json"], cwd=work, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"zarvane format failed ({run.returncode}): {run.stdout}{run.stderr}")
        written = os.path.join(work, "look-alikes.yaml")

        found = []
        try:
            with open(written, encoding="utf-8") as text:
                found += differences(expected, yaml.safe_load(text), "PyYAML")
        except yaml.YAMLError as error:
            found.append(f"PyYAML cannot read the written YAML: {error}")
        node = subprocess.run(["node", os.path.join(HERE, "read_with_js_yaml.js"), written],
                              capture_output=True, text=True,
                              env=dict(os.environ, NODE_PATH=os.path.join(HERE, "node_modules")))
        if node.returncode == 0:
            found += differences(expected, json.loads(node.stdout), "js-yaml")
        else:
            found.append(f"js-yaml cannot read the written YAML: {node.stderr}")
        if found:
            with open(written, encoding="utf-8") as text:
                sys.exit("\n".join(found) + "\n--- written YAML:\n" + text.read())
        found = (spelling_differences(binary, work) +
                 reread_differences(binary, work, "separated", SEPARATED, "js-yaml", js_yaml) +
                 reread_differences(binary, work, "broken", BROKEN, "PyYAML", py_yaml) +
                 reread_differences(binary, work, "allowed", ALLOWED, "PyYAML", py_yaml) +
                 reread_differences(binary, work, "number-like", number_like_source(work), "the yaml package",
                                    yaml_package))
        if found:
            sys.exit("\n".join(found))
    print(f"{len(LOOK_ALIKES)} look-alike strings and {len(NUMBERS) + len(SPELLED)} numbers read back unchanged by "
          f"PyYAML and js-yaml; {len(YAML_SPELLED)} YAML spellings kept in place and written as the same numbers; "
          f"{len(NUMBER_LIKE)} number-like plain texts read as the yaml package reads them")


if __name__ == "__main__":
    main()
