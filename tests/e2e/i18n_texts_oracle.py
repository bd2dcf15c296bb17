"""An independent judge of what i18n writes, over the YAML as PyYAML reads it.

  i18n_texts_oracle.py texts DOCUMENT TEXTS.json
      Exits 0 when TEXTS.json holds exactly the document's texts: every string "title",
      "summary" and "description" of an object and the "name" of the contact and the licence,
      each under the JSON Pointer where it stands, extension members left out but for the
      values a local "$ref" leads into. Beside a "$ref" only the texts the version gives a
      meaning: a Path Item's own "summary" and "description" in every version; in 3.1 the
      "summary" and "description" beside any other "$ref" and a schema's "title"; in 3.0 the
      "title" and "description" of a component schema and of a schema under a "$schema" of
      2019-09 or 2020-12, which Zarvane reads as its own.
  i18n_texts_oracle.py position DOCUMENT POINTER
      Prints "(line, column)" of the value at POINTER, both counted from 1.
"""
import functools
import json
import re
import sys

import yaml

TEXT_KEYS = {"title", "summary", "description"}
NAMED = {"/info/contact", "/info/license"}
PATH_ITEM = re.compile(r"^(/paths/[^/]+|/webhooks/[^/]+|/components/pathItems/[^/]+|.*/callbacks/[^/]+/[^/]+)$")
COMPONENT_SCHEMA = re.compile(r"^/components/schemas/[^/]+$")


def is_schema(pointer):
    # Where a schema stands in the fixtures: a component schema, a "schema" member, and
    # whatever lies inside either.
    return pointer.startswith("/components/schemas/") or "/schema/" in pointer + "/"


def under_late_dialect(document, pointer):
    """Whether the nearest "$schema" at or above pointer declares 2019-09 or 2020-12, whose
    keywords beside a "$ref" apply with it."""
    late, value = False, document
    for token in [None] + pointer.split("/")[1:]:
        if token is not None:
            token = token.replace("~1", "/").replace("~0", "~")
            value = value[int(token)] if isinstance(value, list) else value[token]
        if isinstance(value, dict) and isinstance(value.get("$schema"), str):
            late = "2019-09" in value["$schema"] or "2020-12" in value["$schema"]
    return late


def texts_beside_reference(pointer, version, document):
    """The text keys a "$ref" object at pointer holds as texts of the document."""
    if PATH_ITEM.match(pointer):
        return {"summary", "description"}
    if version.startswith("3.0"):
        own = COMPONENT_SCHEMA.match(pointer) or (is_schema(pointer) and under_late_dialect(document, pointer))
        return {"title", "description"} if own else set()
    return {"summary", "description", "title"} if is_schema(pointer) else {"summary", "description"}


def segment(key):
    return str(key).replace("~", "~0").replace("/", "~1")


def value_at(document, pointer):
    tokens = (token.replace("~1", "/").replace("~0", "~") for token in pointer.split("/")[1:])
    return functools.reduce(lambda value, token: value[int(token)] if isinstance(value, list) else value[token],
                            tokens, document)


def texts_of(document):
    version = str(document.get("openapi", ""))
    found = {}
    # A walk of its own stack: fixtures are shallow, but a judge must not be the thing that fails.
    stack = [("", document)]
    # The places local references lead to, each walked once: what they lead into inside an
    # extension member is an object of the document too.
    reached = set()
    while stack:
        pointer, value = stack.pop()
        if isinstance(value, dict):
            target = value.get("$ref")
            texts = TEXT_KEYS
            if isinstance(target, str):
                texts = texts_beside_reference(pointer, version, document)
            if isinstance(target, str) and target.startswith("#/") and target[1:] not in reached:
                reached.add(target[1:])
                try:
                    stack.append((target[1:], value_at(document, target[1:])))
                except (KeyError, IndexError, ValueError, TypeError):
                    pass  # a reference that leads nowhere brings no text
            for key, member in value.items():
                if str(key).startswith("x-"):
                    continue
                place = pointer + "/" + segment(key)
                if isinstance(member, str) and (key in texts or (key == "name" and pointer in NAMED)):
                    found[place] = member
                stack.append((place, member))
        elif isinstance(value, list):
            stack.extend((pointer + "/" + str(index), element) for index, element in enumerate(value))
    return found


def node_at(node, pointer):
    for token in pointer.split("/")[1:]:
        token = token.replace("~1", "/").replace("~0", "~")
        if isinstance(node, yaml.MappingNode):
            node = next(value for key, value in node.value if key.value == token)
        else:
            node = node.value[int(token)]
    return node


def main():
    command, document_path = sys.argv[1], sys.argv[2]
    with open(document_path, encoding="utf-8") as source:
        text = source.read()
    if command == "texts":
        with open(sys.argv[3], encoding="utf-8") as written:
            taken = json.load(written)
        expected = texts_of(yaml.safe_load(text))
        if taken != expected:
            print("taken but not in the document:", {k: v for k, v in taken.items() if expected.get(k) != v})
            print("in the document but not taken:", {k: v for k, v in expected.items() if taken.get(k) != v})
            return 1
        return 0
    if command == "position":
        mark = node_at(yaml.compose(text), sys.argv[3]).start_mark
        print(f"({mark.line + 1}, {mark.column + 1})")
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
