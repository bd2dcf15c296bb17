#!/usr/bin/python3
"""Compares documents pairwise with readers independent of ours: Python's json, and PyYAML
with the YAML 1.2 core schema (what our readers follow; PyYAML's own default is YAML 1.1,
which would read "on" as true). Values and key order must agree; numbers are compared by
value, as JSON has one kind of number (1e12 and 1000000000000 agree, 1 and true do not).
    compare_documents.py ORIGINAL WRITTEN [ORIGINAL WRITTEN ...]
Prints one line per pair and the first difference; the status is 1 when a pair differs."""
import json
import math
import re
import sys

import yaml

Base = getattr(yaml, "CSafeLoader", yaml.SafeLoader)


class Core12Loader(Base):
    pass


Core12Loader.yaml_implicit_resolvers = {}
for tag, pattern, first in [
    ("tag:yaml.org,2002:null", r"^(?:~|null|Null|NULL|)$", ["~", "n", "N", ""]),
    ("tag:yaml.org,2002:bool", r"^(?:true|True|TRUE|false|False|FALSE)$", list("tTfF")),
    ("tag:yaml.org,2002:int", r"^(?:[-+]?[0-9]+|0o[0-7]+|0x[0-9a-fA-F]+)$", list("-+0123456789")),
    # The merge key, which the reader applies as PyYAML and the yaml package (merge keys on) do.
    ("tag:yaml.org,2002:merge", r"^(?:<<)$", ["<"]),
    ("tag:yaml.org,2002:float",
     r"^(?:[-+]?(?:\.[0-9]+|[0-9]+(?:\.[0-9]*)?)(?:[eE][-+]?[0-9]+)?|[-+]?\.(?:inf|Inf|INF)|\.(?:nan|NaN|NAN))$",
     list("-+.0123456789")),
]:
    Core12Loader.add_implicit_resolver(tag, re.compile(pattern), first)


def construct_int(loader, node):
    text = loader.construct_scalar(node)
    if text.startswith("0o"):
        return int(text[2:], 8)
    if text.startswith("0x"):
        return int(text[2:], 16)
    return int(text, 10)


def construct_float(loader, node):
    text = loader.construct_scalar(node).lower()
    if text.endswith(".inf"):
        return -math.inf if text.startswith("-") else math.inf
    if text == ".nan":
        return math.nan
    return float(text)


def construct_string(loader, node):
    return loader.construct_scalar(node)


Core12Loader.add_constructor("tag:yaml.org,2002:int", construct_int)
Core12Loader.add_constructor("tag:yaml.org,2002:float", construct_float)
# Timestamps and binary are YAML 1.1 types: as strings, as a 1.2 reader takes them.
Core12Loader.add_constructor("tag:yaml.org,2002:timestamp", construct_string)


def key_text(key):
    """A YAML key as the text a JSON key would be: OpenAPI keys are strings ("200", not 200)."""
    if isinstance(key, str):
        return key
    return json.dumps(key)


def string_keys(value):
    if isinstance(value, dict):
        return {key_text(key): string_keys(member) for key, member in value.items()}
    if isinstance(value, list):
        return [string_keys(element) for element in value]
    return value


def load(path):
    if path.endswith(".json"):
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    # As bytes, so that the reader tells UTF-16 by its byte order mark.
    with open(path, "rb") as file:
        return string_keys(yaml.load(file, Loader=Core12Loader))


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def first_difference(a, b, where=""):
    """The JSON Pointer of the first difference (values, kinds or key order), or None."""
    if is_number(a) and is_number(b):
        same = a == b or (isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b))
        return None if same else f"{where or '/'}: {a!r} vs {b!r}"
    if type(a) is not type(b):
        return f"{where or '/'}: {type(a).__name__} {json.dumps(a)[:80]} vs {type(b).__name__} {json.dumps(b)[:80]}"
    if isinstance(a, dict):
        if list(a) != list(b):
            if set(a) != set(b):
                return f"{where or '/'}: keys {sorted(set(a) ^ set(b), key=str)[:5]} only on one side"
            pairs = [(x, y) for x, y in zip(a, b) if x != y]
            return f"{where or '/'}: key order, first {pairs[0]}"
        for key in a:
            found = first_difference(a[key], b[key], f"{where}/{key.replace('~', '~0').replace('/', '~1')}")
            if found:
                return found
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return f"{where or '/'}: {len(a)} vs {len(b)} elements"
        for index, (x, y) in enumerate(zip(a, b)):
            found = first_difference(x, y, f"{where}/{index}")
            if found:
                return found
        return None
    if a != b:
        return f"{where or '/'}: {json.dumps(a)[:80]} vs {json.dumps(b)[:80]}"
    return None


def main(paths):
    differing = 0
    for original, written in zip(paths[0::2], paths[1::2]):
        difference = first_difference(load(original), load(written))
        if difference:
            differing += 1
            print(f"DIFFERS {original} -> {written}: {difference}")
        else:
            print(f"same    {original} -> {written}")
    print(f"{len(paths) // 2} pairs, {differing} differing")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
