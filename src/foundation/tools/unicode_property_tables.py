#!/usr/bin/env python3
"""Writes the C++ tables of the Unicode properties that ECMAScript patterns name with
\\p{...}: general categories, scripts and script extensions (every alias the Unicode
data gives), and the properties Any, ASCII and Assigned; and the viramas (canonical
combining class 9), the bidirectional classes and two normalization properties
(Changes_When_NFKC_Casefolded, NFC_Quick_Check=No), which international host names need.

Reads the Unicode Character Database as Debian's unicode-data package installs it
(/usr/share/unicode); see the foundation module's NOTICE for its source and licence.

    unicode_property_tables.py UNICODE_DIR OUTPUT_CPP
"""
import collections
import os
import sys

MAX_CODE_POINT = 0x10FFFF


def data_lines(path):
    """The fields of each data line of a UCD file, comments and blanks left out."""
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_points(field):
    first, _, last = field.partition("..")
    return int(first, 16), int(last or first, 16)


def ranges_of(points):
    """Sorted, merged [first, last] ranges of a set of code points."""
    ranges = []
    for point in sorted(points):
        if ranges and ranges[-1][1] + 1 == point:
            ranges[-1][1] = point
        else:
            ranges.append([point, point])
    return ranges


def merge(range_lists):
    merged = []
    for first, last in sorted(r for ranges in range_lists for r in ranges):
        if merged and merged[-1][1] + 1 >= first:
            merged[-1][1] = max(merged[-1][1], last)
        else:
            merged.append([first, last])
    return merged


def complement(ranges):
    result, next_point = [], 0
    for first, last in ranges:
        if first > next_point:
            result.append([next_point, first - 1])
        next_point = last + 1
    if next_point <= MAX_CODE_POINT:
        result.append([next_point, MAX_CODE_POINT])
    return result


def value_aliases(unicode_dir, property_name):
    """Each value of the property: its short name first, then its other names, and for
    a general-category group the categories it joins (after the '#' of its line)."""
    values = []
    with open(os.path.join(unicode_dir, "PropertyValueAliases.txt"), encoding="utf-8") as file:
        for line in file:
            body, _, comment = line.partition("#")
            fields = [field.strip() for field in body.split(";")]
            if fields[0] != property_name or len(fields) < 3:
                continue
            names = [name for name in fields[1:] if name]
            members = [m.strip() for m in comment.split("|")] if "|" in comment else []
            values.append((names, members))
    return values


def general_categories(unicode_dir):
    by_category = collections.defaultdict(list)
    for fields in data_lines(os.path.join(unicode_dir, "extracted", "DerivedGeneralCategory.txt")):
        by_category[fields[1]].append(list(code_points(fields[0])))
    tables = {}
    for names, members in value_aliases(unicode_dir, "gc"):
        ranges = merge(by_category[m] for m in members) if members else merge([by_category[names[0]]])
        for name in names:
            tables[name] = ranges
    return tables, complement(tables["Cn"])


def scripts(unicode_dir):
    script_of = {}
    for fields in data_lines(os.path.join(unicode_dir, "Scripts.txt")):
        first, last = code_points(fields[0])
        for point in range(first, last + 1):
            script_of[point] = fields[1]
    aliases = value_aliases(unicode_dir, "sc")
    long_name = {names[0]: names[1] for names, _ in aliases}
    extensions = {}
    for fields in data_lines(os.path.join(unicode_dir, "ScriptExtensions.txt")):
        first, last = code_points(fields[0])
        for point in range(first, last + 1):
            extensions[point] = {long_name[short] for short in fields[1].split()}
    points_of_script = collections.defaultdict(set)
    points_of_extension = collections.defaultdict(set)
    for point, script in script_of.items():
        points_of_script[script].add(point)
        for extension in extensions.get(point, {script}):
            points_of_extension[extension].add(point)
    unknown = complement(ranges_of(script_of.keys()))
    script_tables, extension_tables = {}, {}
    for names, _ in aliases:
        script = names[1]
        script_ranges = unknown if script == "Unknown" else ranges_of(points_of_script[script])
        extension_ranges = unknown if script == "Unknown" else ranges_of(points_of_extension[script])
        for name in names:
            script_tables[name] = script_ranges
            extension_tables[name] = extension_ranges
    return script_tables, extension_tables


def viramas(unicode_dir):
    ranges = []
    for fields in data_lines(os.path.join(unicode_dir, "extracted", "DerivedCombiningClass.txt")):
        if fields[1] == "9":
            ranges.append(list(code_points(fields[0])))
    return merge([ranges])


def bidi_classes(unicode_dir):
    by_class = collections.defaultdict(list)
    for fields in data_lines(os.path.join(unicode_dir, "extracted", "DerivedBidiClass.txt")):
        by_class[fields[1]].append(list(code_points(fields[0])))
    return {name: merge([ranges]) for name, ranges in by_class.items()}


def normalization_properties(unicode_dir):
    tables = collections.defaultdict(list)
    for fields in data_lines(os.path.join(unicode_dir, "DerivedNormalizationProps.txt")):
        if fields[1] == "Changes_When_NFKC_Casefolded":
            tables["Changes_When_NFKC_Casefolded"].append(list(code_points(fields[0])))
        elif fields[1] == "NFC_QC" and fields[2] == "N":
            tables["NFC_QC=N"].append(list(code_points(fields[0])))
    return {name: merge([ranges]) for name, ranges in tables.items()}


def write_tables(output, tables_by_kind):
    pool, offsets = [], {}
    lines = [
        "// Generated by src/foundation/tools/unicode_property_tables.py from the Unicode",
        "// Character Database; do not edit.",
        '#include "foundation/src/unicode_property_tables.h"',
        "",
        "namespace zarvane::unicode {",
        "",
    ]
    entries_by_kind = {}
    for kind, tables in tables_by_kind.items():
        entries = []
        for name in sorted(tables):
            key = tuple(map(tuple, tables[name]))
            if key not in offsets:
                offsets[key] = len(pool)
                pool.extend(key)
            entries.append((name, offsets[key], len(key)))
        entries_by_kind[kind] = entries
    lines.append(f"const CodePointRange propertyRanges[{len(pool)}] = {{")
    for first, last in pool:
        lines.append(f"    {{0x{first:X}, 0x{last:X}}},")
    lines.append("};")
    for kind, entries in entries_by_kind.items():
        lines.append("")
        lines.append(f"std::span<const PropertyEntry> {kind}() {{")
        lines.append("  static constexpr PropertyEntry entries[] = {")
        for name, offset, count in entries:
            lines.append(f'      {{"{name}", {offset}, {count}}},')
        lines.append("  };")
        lines.append("  return entries;")
        lines.append("}")
    lines.extend(["", "}  // namespace zarvane::unicode", ""])
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))
    os.replace(temporary, output)


def main():
    unicode_dir, output = sys.argv[1], sys.argv[2]
    categories, assigned = general_categories(unicode_dir)
    script_tables, extension_tables = scripts(unicode_dir)
    lone = dict(categories)
    lone.update({"Any": [[0, MAX_CODE_POINT]], "ASCII": [[0, 0x7F]], "Assigned": assigned})
    write_tables(output, {
        "loneProperties": lone,
        "generalCategories": categories,
        "scripts": script_tables,
        "scriptExtensions": extension_tables,
        "combiningClasses": {"Virama": viramas(unicode_dir)},
        "bidiClasses": bidi_classes(unicode_dir),
        "normalizationProperties": normalization_properties(unicode_dir),
    })


if __name__ == "__main__":
    main()
