#!/usr/bin/python3
"""What `zarvane lint --fix` may change, told by readers independent of ours (Python's json,
difflib, PyYAML and js-yaml): the values the fix of a rule gives the original document, and
the source lines of the nodes that fix may touch. Shared by the ctest check and the corpus bench.
"""
import collections
import copy
import difflib
import functools
import json
import os
import re
import subprocess
import tempfile
import urllib.parse

import yaml

from compare_documents import Core12Loader, first_difference

UUID = re.compile(r"^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$")
RULES = ["paths-well-formed", "paths-sorted", "tags-sorted", "schema-enum-no-duplicates", "id-defined"]


def write_config(path, rules):
    """A configuration file that turns on only the rules, as errors."""
    with open(path, "w", encoding="utf-8") as out:
        out.write("version: '1.0'\ncommands:\n  lint:\n    rules: {" +
                  ", ".join(f"{rule}: error" for rule in rules_of(rules)) + "}\n")


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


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


def fragment_tokens(text):
    """The pointer tokens of a fragment such as "#/paths/~1Pets~1%7Bid%7D" (percent-escapes,
    in either case, decoded first); None for a text that is no fragment pointer."""
    if not isinstance(text, str) or not text.startswith("#"):
        return None
    pointer = urllib.parse.unquote(text[1:], errors="surrogateescape")
    if pointer == "":
        return []
    if not pointer.startswith("/"):
        return None
    return [token.replace("~1", "/").replace("~0", "~") for token in pointer[1:].split("/")]


def fragment_of(tokens):
    return "#" + "".join("/" + pointer_token(token) for token in tokens)


def resolve(root, tokens):
    """The value the tokens lead to from root; a sentinel KeyError where they lead nowhere."""
    value = root
    for token in tokens:
        if isinstance(value, dict) and token in value:
            value = value[token]
        elif isinstance(value, list) and re.fullmatch(r"0|[1-9][0-9]*", token) and int(token) < len(value):
            value = value[int(token)]
        else:
            return KeyError(token)
    return value


def reference_texts(value, inside_discriminator=False):
    """(holder, key) of each "$ref", "operationRef" and discriminator mapping value: the places
    whose texts are references."""
    found = []
    if isinstance(value, dict):
        for key, member in value.items():
            if key in ("$ref", "operationRef") and isinstance(member, str):
                found.append((value, key))
            elif key == "mapping" and inside_discriminator and isinstance(member, dict):
                found.extend((member, name) for name, text in member.items() if isinstance(text, str))
            else:
                found.extend(reference_texts(member, key == "discriminator"))
    elif isinstance(value, list):
        for element in value:
            found.extend(reference_texts(element))
    return found


def canonical_references(value):
    """The value with each reference that is a fragment spelled one way: "~1" for "/", no
    percent-escapes; in a copy."""
    value = copy.deepcopy(value)
    for holder, key in reference_texts(value):
        tokens = fragment_tokens(holder[key])
        if tokens is not None:
            holder[key] = fragment_of(tokens)
    return value


def dangling_references(value):
    """The fragment references of the value that lead nowhere in it."""
    return [holder[key] for holder, key in reference_texts(value)
            if fragment_tokens(holder[key]) is not None and
            isinstance(resolve(value, fragment_tokens(holder[key])), KeyError)]


def unresolved_references(original, fixed):
    """The references of the fixed document that lead nowhere, beyond as many as did in the original."""
    return dangling_references(fixed)[len(dangling_references(original)):]


def following_renames(value, renames, top="paths"):
    """The value with each reference into a renamed entry of the top-level member (a path, or
    a tag moved to another index) leading to its new key (spelled canonically, as
    canonical_references does)."""
    value = copy.deepcopy(value)
    for holder, key in reference_texts(value):
        tokens = fragment_tokens(holder[key])
        if tokens and len(tokens) >= 2 and tokens[0] == top and tokens[1] in renames:
            holder[key] = fragment_of([top, renames[tokens[1]]] + tokens[2:])
    return value


def values_difference(rules, original, fixed):
    """None when fixed holds the values of original with at most the rules' fixes applied."""
    for rule in rules_of(rules):
        original = with_fix(rule, original, fixed)
        if isinstance(original, str):
            return original
    return first_difference(canonical_references(original), canonical_references(fixed))


def with_fix(rule, original, fixed):
    """The original with the rule's fix applied, as far as fixed tells it; a text saying what
    cannot be a fix of the rule."""
    if rule == "tags-sorted" and isinstance(original.get("tags"), list):
        tags = original["tags"]
        order = sorted(range(len(tags)), key=lambda index: utf8_order(str(tags[index].get("name", ""))))
        original = following_renames(original, {str(old): str(new) for new, old in enumerate(order)}, "tags")
        original = dict(original, tags=[tags[index] for index in order])
    if rule == "paths-sorted" and isinstance(original.get("paths"), dict):
        # The paths take one another's places in byte order; an extension stays in its own.
        members = list(original["paths"].items())
        paths = iter(sorted((item for item in members if not str(item[0]).startswith("x-")),
                            key=lambda item: utf8_order(item[0])))
        original = dict(original, paths=dict(item if str(item[0]).startswith("x-") else next(paths)
                                             for item in members))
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


def references_into(root, keys, top="paths"):
    """The reference scalars ("$ref", "operationRef", discriminator mapping values) that lead
    into one of the entries of the top-level member (the paths, or the tags by index), however
    their fragments are spelled."""
    found = []
    pending = [(root, False)]
    while pending:
        node, in_discriminator = pending.pop()
        if isinstance(node, yaml.MappingNode):
            for key, value in node.value:
                name = getattr(key, "value", None)
                texts = [value] if name in ("$ref", "operationRef") else \
                    [text for _, text in value.value] if name == "mapping" and in_discriminator and \
                    isinstance(value, yaml.MappingNode) else []
                for text in texts:
                    tokens = fragment_tokens(text.value) if isinstance(text, yaml.ScalarNode) else None
                    if tokens and len(tokens) >= 2 and tokens[0] == top and tokens[1] in keys:
                        found.append(text)
                pending.append((value, name == "discriminator"))
        elif isinstance(node, yaml.SequenceNode):
            pending.extend((element, False) for element in node.value)
    return found


def tag_indexes(tags):
    """The pointer tokens of the entries of the tags list, which tags-sorted may move."""
    return {str(index) for index in range(len(tags))}


def fixable_lines_of(rule, text, is_json):
    root = compose(text, is_json)
    text_lines = text.splitlines()
    lines = set()
    if rule in ("paths-sorted", "tags-sorted", "id-defined"):
        _, node = member(root, {"paths-sorted": "paths", "tags-sorted": "tags", "id-defined": "info"}[rule])
        if node is not None:
            lines.update(lines_of(node, text_lines))
        if rule == "tags-sorted" and isinstance(node, yaml.SequenceNode):
            for reference in references_into(root, tag_indexes(node.value), "tags"):
                lines.update(range(reference.start_mark.line, reference.end_mark.line + 1))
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
    """The lines of the aliases that name an anchor whose node holds one of the lines: a value
    a fix changes under an anchor leaves its aliases written out in full."""
    if is_json:
        return set()
    anchored, found, opened = set(), set(), []
    for event in yaml.parse(text, Loader=Core12Loader):
        if isinstance(event, yaml.AliasEvent):
            if event.anchor in anchored and event.start_mark.line not in lines:
                found.add(event.start_mark.line)
        elif isinstance(event, (yaml.MappingStartEvent, yaml.SequenceStartEvent)):
            opened.append(event)
        elif isinstance(event, (yaml.MappingEndEvent, yaml.SequenceEndEvent, yaml.ScalarEvent)):
            start = opened.pop() if not isinstance(event, yaml.ScalarEvent) else event
            if start.anchor is not None:
                holds = any(start.start_mark.line <= line <= event.end_mark.line for line in lines)
                (anchored.add if holds else anchored.discard)(start.anchor)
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


def final_break(text):
    """The line break the text ends with, as Python's str.splitlines tells line breaks (NEL
    among them); empty where its last line has none."""
    lines = text.splitlines(keepends=True)
    return lines[-1][len(lines[-1].splitlines()[0]):] if lines else ""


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


def broken_lines(rules, original, fixed, is_json):
    """The lines of the original that a sorting fix alone no longer writes whole (a block
    entry moves with all of its lines, the blanks that end them too), where no alias in the
    text may be written out in full and the sorted collection is in block style; counted, as
    many times as they were lost. A line holding a reference into the sorted collection is
    rewritten to follow the entry it names, so it is not counted."""
    names = rules_of(rules)
    if is_json or len(names) != 1 or names[0] not in ("paths-sorted", "tags-sorted"):
        return []
    if any(isinstance(event, yaml.AliasEvent) for event in yaml.parse(original, Loader=Core12Loader)):
        return []
    sorted_member = "paths" if names[0] == "paths-sorted" else "tags"
    _, node = member(compose(original, is_json), sorted_member)
    if node is None or node.flow_style:
        return []
    lost = collections.Counter(original.splitlines()) - collections.Counter(fixed.splitlines())
    into_sorted = f"#/{sorted_member}/"
    return sorted(line for line in lost.elements() if into_sorted not in line)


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
    if "tags-sorted" in names and isinstance(root, dict) and isinstance(root.get("tags"), list):
        for reference in references_into(compose(original, is_json), tag_indexes(root["tags"]), "tags"):
            allowed[reference.value] += 1
    if "id-defined" in names and isinstance(root, dict) and isinstance(root.get("info"), dict):
        allowed[str(root["info"].get("x-id"))] += 1
    found = [f"{style}{value}{style}" for (style, value), count in lost.items()
             for _ in range(max(0, count - allowed[value]))]
    if is_json:
        return found
    return found + [f"comment {comment}" for comment in comments_of(original) - comments_of(fixed)]
