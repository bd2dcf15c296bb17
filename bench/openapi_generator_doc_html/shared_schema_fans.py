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

Each binary runs every shape, level count and width given (several binaries in one run share
the machine, so their figures compare), each command REPEAT times, and prints per document the
median wall time, the peak resident memory, the exit status, the size of the site and of its
largest file. A run that takes longer than TIMEOUT seconds is stopped and printed as such.

    shared_schema_fans.py [--levels 5] [--widths 4,8,12,16]
                          [--shapes x,defs,property,components,allOf,anyOf,oneOf]
                          [--repeat 3] [--timeout 60] BINARY ...

e.g. shared_schema_fans.py BASELINE_BINARY build/release/src/cli/zarvane
     shared_schema_fans.py --shapes allOf,anyOf,oneOf --levels 3,4,5 --widths 16 BASELINE_BINARY ...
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
LEAF = "{type: string, maxLength: 8}"


def reference(shape, level):
    """The "$ref" text of the fan's schema of that level, written where the shape puts it."""
    return {"x": f"#/x-l{level}", "defs": f"#/components/schemas/Holder/$defs/L{level}",
            "property": f"#/components/schemas/Holder/properties/l{level}",
            "components": f"#/components/schemas/L{level}"}[shape]


def fan_schemas(shape, width, levels):
    """The fan's schemas of that shape, each as its name and its YAML text."""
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
    first = "#/components/schemas/L0_0" if shape in COMPOSITIONS else reference(shape, 0)
    lines = ["openapi: 3.1.0", f"info: {{title: {shape} fan, version: '1'}}", "servers: [{url: 'https://example.com'}]",
             "paths:", "  /fan:", "    get:", "      responses:", "        '200':", "          description: The fan.",
             "          content:", f"            application/json: {{schema: {{$ref: '{first}'}}}}"]
    schemas = fan_schemas(shape, width, levels)
    if shape == "x":
        lines += [f"x-l{level}: {text}" for level, (_, text) in enumerate(schemas)]
    elif shape in ("components",) + COMPOSITIONS:
        lines += ["components:", "  schemas:"] + [f"    {name}: {text}" for name, text in schemas]
    else:
        member = "$defs" if shape == "defs" else "properties"
        lines += ["components:", "  schemas:", "    Holder:", "      type: object", f"      {member}:"]
        lines += [f"        {name if shape == 'defs' else name.lower()}: {text}" for name, text in schemas]
    return "\n".join(lines) + "\n"


def site_sizes(site):
    """The bytes of every file of the site together, and of the largest."""
    sizes = [os.path.getsize(os.path.join(folder, name)) for folder, _, names in os.walk(site) for name in names]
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
    print(f"{'binary':30} {'shape':10} {'levels':>6} {'width':>5} {'bytes':>6} {'median s':>9} {'peak MB':>8} "
          f"{'site KB':>8} {'largest KB':>10} status")
    with tempfile.TemporaryDirectory() as work:
        for binary in (os.path.abspath(each) for each in arguments.binaries):
            for shape in arguments.shapes.split(","):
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
    print(f"{binary[-30:]:30} {shape:10} {levels:>6} {width:>5} {len(text):>6} {median:>9.3f} {peak:>8.0f} "
          f"{total / 1024:>8.0f} {largest / 1024:>10.0f} {status}", flush=True)


if __name__ == "__main__":
    main()
