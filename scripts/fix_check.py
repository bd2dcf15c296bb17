#!/usr/bin/python3
"""What `zarvane lint --fix` may change, told by readers independent of ours (Python's json,
difflib, PyYAML and js-yaml): the values the fix of a rule gives the original document, and
the source lines of the nodes that fix may touch. Shared by the ctest check and the corpus bench.
"""
import collections
import difflib
import functools
import json
import os
import re
import subprocess
import tempfile

import yaml

from compare_documents import Core12Loader, first_difference

UUID = re.compile(r"^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$")
RULES = ["paths-well-formed", "paths-sorted", "tags-sorted", "schema-enum-no-duplicates", "id-defined"]


def utf8_order(text):
    return text.encode("utf-8")


def well_formed(path):
    """A path template in the form paths-well-formed asks for."""
    if path == "/":
        return path
    parts = [part for part in path.split("/") if part]
    lowered = [re.sub(r"\{[^}]*\}|[^{]+", lambda m: m.group(0) if m.group(0)[0] == "{" else m.group(0).lower(), part)
               for part in parts]
    return "/" + "/".join(lowered)


def deduplicated(values):
    kept = []
    for value in values:
        if all(first_difference(value, seen) is not None for seen in kept):
            kept.append(value)
    return kept


def rules_of(rules):
    """The rules of a name such as "paths-well-formed+paths-sorted", in the order the linter
    fixes them: the sorting ones last."""
    names = rules.split("+") if isinstance(rules, str) else list(rules)
    return sorted(names, key=lambda rule: (rule.endswith("-sorted"), rule))


def pointer_token(text):
    return text.replace("~", "~0").replace("/", "~1")


def following_renames(value, renames):
    """The value with each "$ref" and "operationRef" into a renamed path leading to its new key."""
    if isinstance(value, dict):
        out = {}
        for key, member in value.items():
            if key in ("$ref", "operationRef") and isinstance(member, str):
                for old, new in renames.items():
                    prefix = "#/paths/" + pointer_token(old)
                    if member == prefix or member.startswith(prefix + "/"):
                        member = "#/paths/" + pointer_token(new) + member[len(prefix):]
                        break
                out[key] = member
            else:
                out[key] = following_renames(member, renames)
        return out
    if isinstance(value, list):
        return [following_renames(element, renames) for element in value]
    return value


def values_difference(rules, original, fixed):
    """None when fixed holds the values of original with at most the rules' fixes applied."""
    for rule in rules_of(rules):
        original = with_fix(rule, original, fixed)
        if isinstance(original, str):
            return original
    return first_difference(original, fixed)


def with_fix(rule, original, fixed):
    """The original with the rule's fix applied, as far as fixed tells it; a text saying what
    cannot be a fix of the rule."""
    if rule == "tags-sorted" and isinstance(original.get("tags"), list):
        original = dict(original, tags=sorted(original["tags"], key=lambda tag: utf8_order(str(tag.get("name", "")))))
    if rule == "paths-sorted" and isinstance(original.get("paths"), dict):
        original = dict(original, paths=dict(sorted(original["paths"].items(), key=lambda item: utf8_order(item[0]))))
    if rule == "paths-well-formed" and isinstance(original.get("paths"), dict) and isinstance(fixed.get("paths"), dict):
        if len(original["paths"]) != len(fixed["paths"]):
            return "/paths: entries added or lost"
        renames = {old: well_formed(old) for old in original["paths"]
                   if old not in fixed["paths"] and well_formed(old) in fixed["paths"]}
        original = following_renames(original, renames)
        original = dict(original, paths={renames.get(old, old): item for old, item in original["paths"].items()})
    if rule == "id-defined" and isinstance(fixed.get("info"), dict):
        identifier = fixed["info"].get("x-id")
        if not isinstance(identifier, str) or not UUID.match(identifier):
            return f"/info/x-id: {identifier!r} is no UUID"
        info = original.get("info") if isinstance(original.get("info"), dict) else {}
        # A value of the key is replaced where it stands; a new key comes last.
        original = dict(original, info=dict(info, **{"x-id": identifier}))
    if rule == "schema-enum-no-duplicates":
        original = with_enums_of(original, fixed)
    return original


def with_enums_of(original, fixed):
    """The original with each "enum" list the fixed document holds deduplicated where that is
    what it holds; any other change stays for first_difference to find."""
    if isinstance(original, dict) and isinstance(fixed, dict):
        out = {}
        for key, value in original.items():
            other = fixed.get(key)
            if key == "enum" and isinstance(value, list) and isinstance(other, list) and \
                    first_difference(deduplicated(value), other) is None:
                out[key] = other
            else:
                out[key] = with_enums_of(value, other)
        return out
    if isinstance(original, list) and isinstance(fixed, list) and len(original) == len(fixed):
        return [with_enums_of(a, b) for a, b in zip(original, fixed)]
    return original


def compose(text, is_json):
    # Tabs separate JSON tokens but cannot start a YAML one; spaces keep every line where it was.
    return yaml.compose(text.replace("\t", " ") if is_json else text, Loader=Core12Loader)


def member(node, key):
    if isinstance(node, yaml.MappingNode):
        for name, value in node.value:
            if isinstance(name, yaml.ScalarNode) and name.value == key:
                return name, value
    return None, None


def lines_of(node, lines):
    """The node's lines with the comment lines right above it, which belong to its first entry."""
    first = node.start_mark.line
    while first > 0 and lines[first - 1].lstrip().startswith("#"):
        first -= 1
    return range(first, node.end_mark.line + 1)


def fixable_lines(rules, text, is_json):
    """The 0-based lines of the original that hold the nodes the rules' fixes may change."""
    lines = set()
    for rule in rules_of(rules):
        lines |= fixable_lines_of(rule, text, is_json)
    return lines


def references_into(root, keys):
    """The "$ref" and "operationRef" scalars that lead into one of the paths."""
    prefixes = ["#/paths/" + pointer_token(key) for key in keys]
    found = []
    pending = [root]
    while pending:
        node = pending.pop()
        if isinstance(node, yaml.MappingNode):
            for key, value in node.value:
                if getattr(key, "value", None) in ("$ref", "operationRef") and isinstance(value, yaml.ScalarNode) and \
                        any(value.value == prefix or value.value.startswith(prefix + "/") for prefix in prefixes):
                    found.append(value)
                pending.append(value)
        elif isinstance(node, yaml.SequenceNode):
            pending.extend(node.value)
    return found


def fixable_lines_of(rule, text, is_json):
    root = compose(text, is_json)
    text_lines = text.splitlines()
    lines = set()
    if rule in ("paths-sorted", "tags-sorted", "id-defined"):
        _, node = member(root, {"paths-sorted": "paths", "tags-sorted": "tags", "id-defined": "info"}[rule])
        if node is not None:
            lines.update(lines_of(node, text_lines))
    elif rule == "paths-well-formed":
        _, paths = member(root, "paths")
        if isinstance(paths, yaml.MappingNode):
            renamed = [key.value for key, _ in paths.value if key.value != well_formed(key.value)]
            for key, _ in paths.value:
                if key.value in renamed:
                    lines.update(lines_of(key, text_lines))
            for reference in references_into(root, renamed):
                lines.update(range(reference.start_mark.line, reference.end_mark.line + 1))
    elif rule == "schema-enum-no-duplicates":
        pending = [root]
        while pending:
            node = pending.pop()
            if isinstance(node, yaml.MappingNode):
                for key, value in node.value:
                    if getattr(key, "value", None) == "enum" and isinstance(value, yaml.SequenceNode):
                        lines.update(lines_of(value, text_lines))
                    pending.append(value)
            elif isinstance(node, yaml.SequenceNode):
                pending.extend(node.value)
        lines |= aliases_of_anchors_on(text, lines, is_json)
    return lines


def aliases_of_anchors_on(text, lines, is_json):
    """The lines of the aliases that name an anchor set on one of the lines: a repeated enum
    value that goes with its anchor leaves them written out as the anchored text."""
    if is_json:
        return set()
    anchored, found = set(), set()
    for event in yaml.parse(text, Loader=Core12Loader):
        if isinstance(event, yaml.AliasEvent):
            if event.anchor in anchored and event.start_mark.line not in lines:
                found.add(event.start_mark.line)
        elif getattr(event, "anchor", None) is not None:
            if event.start_mark.line in lines:
                anchored.add(event.anchor)
            else:
                anchored.discard(event.anchor)
    return found


READERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "yaml_readers")


def js_yaml_loads(files):
    """The values of YAML files' bytes as js-yaml (a YAML 1.2 reader) reads them, in one run of
    it: for each, the values, or ValueError with its message where it refuses the text."""
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for index, data in enumerate(files):
            paths.append(os.path.join(folder, f"{index}.yaml"))
            with open(paths[-1], "w", encoding="utf-8") as file:
                file.write(text_of(data))
        # Two files at the least, so that each comes back on its own.
        node = subprocess.run(["node", os.path.join(READERS, "read_with_js_yaml.js"), *paths, *paths[:1]],
                              capture_output=True, text=True,
                              env=dict(os.environ, NODE_PATH=os.path.join(READERS, "node_modules")))
    if node.returncode != 0:
        raise RuntimeError(f"js-yaml did not run: {node.stderr.strip()}")
    return [ValueError(read["error"]) if "error" in read else read["value"] for read in json.loads(node.stdout)]


def js_yaml_load(data):
    """The values of a YAML file's bytes as js-yaml reads them; ValueError where it refuses them."""
    read = js_yaml_loads([data])[0]
    if isinstance(read, ValueError):
        raise read
    return read


def text_of(data):
    """A file's text: UTF-16 where a byte order mark says so, else UTF-8."""
    return data.decode("utf-16") if data[:2] in (b"\xff\xfe", b"\xfe\xff") else data.decode("utf-8")


def stray_lines(rules, original, fixed, is_json):
    """The changed lines (as difflib finds them) outside the nodes the rules may change."""
    allowed = fixable_lines(rules, original, is_json)
    before = original.splitlines()
    after = fixed.splitlines()
    stray = []
    for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, before, after, autojunk=False).get_opcodes():
        if tag == "equal":
            continue
        # An insertion stands between two lines: it is in a node when a line next to it is.
        touched = range(i1, i2) if i2 > i1 else [i1 - 1, i1]
        if i2 == i1 and any(line in allowed for line in touched):
            continue
        stray.extend(f"-{before[line]}" for line in range(i1, i2) if line not in allowed)
        if i2 == i1:
            stray.extend(f"+{line}" for line in after[j1:j2])
    return stray


@functools.lru_cache(maxsize=2)
def scalar_texts(text, is_json):
    """Each scalar of the text with the quote it is written with ("'", '"', '' for plain, '|',
    '>'), counted; an alias stands for no scalar of its own."""
    counted = collections.Counter()
    for event in yaml.parse(text.replace("\t", " ") if is_json else text, Loader=Core12Loader):
        if isinstance(event, yaml.ScalarEvent):
            counted[(event.style or "", event.value)] += 1
    return counted


def comments_of(text):
    """The comments of a YAML text, counted: a "#" at a line's start or after a blank, outside quotes."""
    counted = collections.Counter()
    for line in text.splitlines():
        quote = None
        for at, c in enumerate(line):
            if quote:
                if c == quote:
                    quote = None
            elif c in "'\"" and (at == 0 or line[at - 1] in " \t[{,:-?"):
                quote = c
            elif c == "#" and (at == 0 or line[at - 1] in " \t"):
                counted[line[at:].rstrip()] += 1
                break
    return counted


def lost_text(rules, original, fixed, is_json):
    """The scalars (with their quoting) and comments of the original that the fixed text no
    longer holds, beyond what the rules' fixes take away: repeated enum values, renamed path
    keys and the references into them, an identifier that was not valid."""
    lost = scalar_texts(original, is_json) - scalar_texts(fixed, is_json)
    names = set(rules_of(rules))
    allowed = collections.Counter()
    root = yaml.load(original.replace("\t", " ") if is_json else original, Loader=Core12Loader)
    if "schema-enum-no-duplicates" in names:
        pending = [root]
        while pending:
            node = pending.pop()
            if isinstance(node, dict):
                if isinstance(node.get("enum"), list):
                    for value in node["enum"]:
                        allowed[str(value)] += 1
                pending.extend(node.values())
            elif isinstance(node, list):
                pending.extend(node)
    if "paths-well-formed" in names and isinstance(root, dict) and isinstance(root.get("paths"), dict):
        for key in root["paths"]:
            allowed[str(key)] += 1
        for reference in references_into(compose(original, is_json), list(root["paths"])):
            allowed[reference.value] += 1
    if "id-defined" in names and isinstance(root, dict) and isinstance(root.get("info"), dict):
        allowed[str(root["info"].get("x-id"))] += 1
    found = [f"{style}{value}{style}" for (style, value), count in lost.items()
             for _ in range(max(0, count - allowed[value]))]
    if is_json:
        return found
    return found + [f"comment {comment}" for comment in comments_of(original) - comments_of(fixed)]
