#!/usr/bin/python3
"""Times `generate doc html` on fans of schemas that references share: a GET answers the
schema L0, each Li is an object whose WIDTH properties all refer to L(i+1), LEVELS deep to a
string. The same fan stands in four places of the document: under components/schemas
("components"), as "x-" members of the document's root ("x"), as "$defs" entries of one
component schema ("defs") and as properties of one component schema ("property"). The text
grows by WIDTH references a level while the paths from L0 to the last schema grow WIDTH-fold:
a site that shows each schema once, and links to it from every use, grows with the text; one
that writes a schema out at every use grows with the paths.

Three more fans compose schemas rather than nest them: each of LEVELS levels holds WIDTH
components, each an "allOf", "anyOf" or "oneOf" (the shape's name) of references to all WIDTH
components of the next level, down to WIDTH strings; a GET answers the first component.

The family of layered fans of alternatives: each of LEVELS levels holds WIDTH components,
each choosing among WIDTH alternatives that lead to the next level's components, down to
WIDTH objects. A family shape is named KEYWORD-VIA-MEMBER-SET:
- KEYWORD: oneOf or anyOf;
- VIA: how an alternative leads to the next level: "ref" (a "$ref"), "allOf" (an inline
  schema whose allOf refers to it) or "inline" (an inline schema with a "$ref" among its
  members, as 3.1 allows);
- MEMBER: where a required member stands: "beside" each choice (in the component, next to its
  oneOf/anyOf) or "inside" each inline alternative (with "ref" alternatives, only in the last
  level's objects);
- SET: "apart" (each component's member has a name of its own, so one alternative alone
  accepts a value) or "alike" (every member is named "own", so the alternatives accept the
  same values).
"--shapes family" runs all 24.

Each binary runs every shape, level count and width given (several binaries in one run share
the machine, so their figures compare), each command REPEAT times, and prints per document the
median wall time, the peak resident memory, the exit status, the size of the site and of its
largest file. A run that takes longer than TIMEOUT seconds is stopped and printed as such.

    shared_schema_fans.py [--levels 5] [--widths 4,8,12,16]
                          [--shapes x,defs,property,components,allOf,anyOf,oneOf,family,
                                    oneOf-allOf-inside-apart,...]
                          [--repeat 3] [--timeout 60] BINARY ...

e.g. shared_schema_fans.py BASELINE_BINARY build/release/src/cli/zarvane
     shared_schema_fans.py --shapes allOf,anyOf,oneOf --levels 3,4,5 --widths 16 BASELINE_BINARY ...
     shared_schema_fans.py --shapes family --levels 2,5,8 --widths 4,16 --repeat 1 BASELINE_BINARY ...
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "generate"))
from allof_fan import run  # noqa: E402  (one way to time a run for every fan bench)

NESTINGS = ("x", "defs", "property", "components")
COMPOSITIONS = ("allOf", "anyOf", "oneOf")
SHAPES = NESTINGS + COMPOSITIONS
FAMILY = tuple(f"{keyword}-{via}-{member}-{kind}" for keyword in ("oneOf", "anyOf")
               for via in ("ref", "allOf", "inline") for member in ("beside", "inside") for kind in ("apart", "alike"))
LEAF = "{type: string, maxLength: 8}"


def reference(shape, level):
    """The "$ref" text of the fan's schema of that level, written where the shape puts it."""
    return {"x": f"#/x-l{level}", "defs": f"#/components/schemas/Holder/$defs/L{level}",
            "property": f"#/components/schemas/Holder/properties/l{level}",
            "components": f"#/components/schemas/L{level}"}[shape]


def family_schemas(shape, width, levels):
    """The schemas of a fan of the family (see above), each as its name and its YAML text."""
    keyword, via, member, kind = shape.split("-")

    def own(level, component):
        name = f"m{level}_{component}" if kind == "apart" else "own"
        return f"required: [{name}], properties: {{{name}: {{type: string, maxLength: 4}}}}"

    def alternative(level, component):
        target = f"$ref: '#/components/schemas/L{level}_{component}'"
        inside = f", {own(level, component)}" if member == "inside" else ""
        if via == "ref":
            return f"{{{target}}}"
        if via == "allOf":
            return f"{{allOf: [{{{target}}}]{inside}}}"
        return f"{{{target}{inside}}}"

    def composed(level, component):
        beside = f"{own(level, component)}, " if member == "beside" else ""
        alternatives = ", ".join(alternative(level + 1, each) for each in range(width))
        return f"{{type: object, {beside}{keyword}: [{alternatives}]}}"

    return [(f"L{level}_{k}", f"{{type: object, {own(level, k)}}}" if level == levels else composed(level, k))
            for level in range(levels + 1) for k in range(width)]


def fan_schemas(shape, width, levels):
    """The fan's schemas of that shape, each as its name and its YAML text."""
    if shape in FAMILY:
        return family_schemas(shape, width, levels)
    if shape in COMPOSITIONS:
        def composed(level):
            references = ", ".join(f"{{$ref: '#/components/schemas/L{level + 1}_{k}'}}" for k in range(width))
            return f"{{{shape}: [{references}]}}"
        return [(f"L{level}_{k}", LEAF if level == levels else composed(level))
                for level in range(levels + 1) for k in range(width)]

    def nested(level):
        if level == levels:
            return LEAF
        properties = ", ".join(f"p{k}: {{$ref: '{reference(shape, level + 1)}'}}" for k in range(width))
        return "{type: object, properties: {" + properties + "}}"

    return [(f"L{level}", nested(level)) for level in range(levels + 1)]


def fan_document(shape, width, levels):
    """The YAML text of the fan of that shape."""
    first = reference(shape, 0) if shape in NESTINGS else "#/components/schemas/L0_0"
    lines = ["openapi: 3.1.0", f"info: {{title: {shape} fan, version: '1'}}", "servers: [{url: 'https://example.com'}]",
             "paths:", "  /fan:", "    get:", "      responses:", "        '200':", "          description: The fan.",
             "          content:", f"            application/json: {{schema: {{$ref: '{first}'}}}}"]
    schemas = fan_schemas(shape, width, levels)
    if shape == "x":
        lines += [f"x-l{level}: {text}" for level, (_, text) in enumerate(schemas)]
    elif shape not in NESTINGS or shape == "components":
        lines += ["components:", "  schemas:"] + [f"    {name}: {text}" for name, text in schemas]
    else:
        member = "$defs" if shape == "defs" else "properties"
        lines += ["components:", "  schemas:", "    Holder:", "      type: object", f"      {member}:"]
        lines += [f"        {name if shape == 'defs' else name.lower()}: {text}" for name, text in schemas]
    return "\n".join(lines) + "\n"


def site_sizes(site, layout=True):
    """The bytes of every file of the site together, and of the largest; without layout, the
    characters apart from white space, which the pages' layout (an entry a line) does not change."""
    def size(path):
        if layout:
            return os.path.getsize(path)
        with open(path, encoding="utf-8") as text:
            return sum(1 for character in text.read() if not character.isspace())
    sizes = [size(os.path.join(folder, name)) for folder, _, names in os.walk(site) for name in names]
    return sum(sizes), max(sizes, default=0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--levels", default="5")
    parser.add_argument("--widths", default="4,8,12,16")
    parser.add_argument("--shapes", default=",".join(SHAPES))
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=60)
    arguments = parser.parse_args()
    print(f"{'binary':30} {'shape':24} {'levels':>6} {'width':>5} {'bytes':>6} {'median s':>9} {'peak MB':>8} "
          f"{'site KB':>8} {'largest KB':>10} status")
    with tempfile.TemporaryDirectory() as work:
        shapes = [shape for each in arguments.shapes.split(",") for shape in (FAMILY if each == "family" else [each])]
        for binary in (os.path.abspath(each) for each in arguments.binaries):
            for shape in shapes:
                for levels in (int(each) for each in arguments.levels.split(",")):
                    for width in (int(each) for each in arguments.widths.split(",")):
                        measure(binary, shape, levels, width, arguments, work)


def measure(binary, shape, levels, width, arguments, work):
    """Runs the binary on one fan and prints its line."""
    text = fan_document(shape, width, levels)
    with open(os.path.join(work, "fan.yaml"), "w", encoding="utf-8") as file:
        file.write(text)
    results = []
    for _ in range(arguments.repeat):
        shutil.rmtree(os.path.join(work, "site"), ignore_errors=True)
        results.append(run([binary, "generate", "doc", "html", "fan.yaml", "-o", "site"], arguments.timeout, work))
    stopped = any(status is None for _, _, status in results)
    median = statistics.median(took for took, _, _ in results)
    peak = max(peak for _, peak, _ in results)
    status = "stopped" if stopped else ",".join(sorted({str(status) for _, _, status in results}))
    total, largest = site_sizes(os.path.join(work, "site")) if not stopped else (0, 0)
    print(f"{binary[-30:]:30} {shape:24} {levels:>6} {width:>5} {len(text):>6} {median:>9.3f} {peak:>8.0f} "
          f"{total / 1024:>8.0f} {largest / 1024:>10.0f} {status}", flush=True)


if __name__ == "__main__":
    main()
