#!/usr/bin/env python3
"""Writes an OpenAPI 3.0 description shaped like a large payments API and has
`zarvane generate data -n 10` make values of every component schema, judged by ajv.

The description: 500 object schemas, each with "id" and "object" required and 30 to 100
optional properties (texts, numbers, enums, metadata maps, nested objects, lists of linked
objects, arrays); linked fields are `anyOf: [{type: string, maxLength: 5000}, {$ref: ...}]`
with `nullable: true`, some of them required; every schema links to the next five, so cycles
run five levels and more deep; each schema has a GET path answering with it and a POST path
taking a form-encoded body.

Prints the refusals, the values ajv refuses, the largest value (compact JSON bytes), the
slowest schema (seconds of wall time per run) and the CPU time and peak memory per schema
(on a loaded machine the CPU time tells more than the wall time), and ends 1 unless all of these hold: no
refusal, no invalid value, every value at most 64 kB, every schema within 1 s.

  bench/jv_generator/payments_shape.py [--write PATH] [--zarvane BINARY] [--schemas N]

--write PATH only writes the description to PATH (for other benches, such as the site's).
Uses build/release/src/cli/zarvane unless --zarvane names another; runs ZARVANE_JOBS
(default 2) schemas at once; node loads ajv from the folder of published documents as for
the other ajv benches.
"""

import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile
import time

from sample_bench import JOBS, ZARVANE, build, published_modules

JUDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ajv_judge.js")
VALUES_PER_SCHEMA = 10
LARGEST_VALUE = 64 * 1024
SLOWEST_SCHEMA = 1.0
# Every schema links to the next ones in a ring: cycles at least this deep.
RING_LINKS = 5

WORDS = ["account", "balance", "charge", "customer", "dispute", "event", "invoice", "card", "payout", "refund",
         "session", "price", "product", "quote", "review", "source", "tax", "transfer", "mandate", "plan"]


def schema_name(index):
    return f"{WORDS[index % len(WORDS)]}_{index:03d}"


def ref(index):
    return {"$ref": "#/components/schemas/" + schema_name(index)}


def text(rng):
    return {"type": "string", "maxLength": 5000, "description": "A text of up to 5000 characters."}


def linked(target):
    """An expandable field: the linked object's identifier, or the object itself."""
    return {"anyOf": [{"type": "string", "maxLength": 5000}, ref(target)], "nullable": True,
            "description": "The identifier of the linked object, or the object when expanded.",
            "x-expansionResources": {"oneOf": [ref(target)]}}


def list_of(target, path):
    return {"type": "object", "title": "List", "required": ["data", "has_more", "object", "url"],
            "properties": {"data": {"type": "array", "items": ref(target)},
                           "has_more": {"type": "boolean"},
                           "object": {"type": "string", "enum": ["list"]},
                           "url": {"type": "string", "maxLength": 5000, "pattern": "^" + path}}}


def field(rng, index, targets, depth):
    """One optional property of a schema."""
    kind = rng.choices(["text", "integer", "boolean", "enum", "nullable text", "metadata", "linked", "list",
                        "nested", "array", "single link", "number"],
                       weights=[18, 10, 8, 8, 8, 3, 20, 4, 6 if depth == 0 else 0, 5, 6, 4])[0]
    target = rng.choice(targets)
    if kind == "text":
        return text(rng)
    if kind == "integer":
        return {"type": "integer", "description": "Time at which the object was created."}
    if kind == "number":
        return {"type": "number", "nullable": True}
    if kind == "boolean":
        return {"type": "boolean"}
    if kind == "enum":
        return {"type": "string", "enum": rng.sample(["automatic", "manual", "pending", "failed", "paid", "open",
                                                      "void", "draft", "canceled", "succeeded"], 3)}
    if kind == "nullable text":
        return {**text(rng), "nullable": True}
    if kind == "metadata":
        return {"type": "object", "additionalProperties": {"type": "string", "maxLength": 500}, "nullable": True}
    if kind == "linked":
        return linked(target)
    if kind == "list":
        return list_of(target, f"/v1/{schema_name(target)}")
    if kind == "array":
        return {"type": "array", "items": rng.choice([text(rng), linked(target), {"type": "integer"}])}
    if kind == "single link":
        return {"anyOf": [ref(target)], "nullable": True, "description": "A linked object."}
    # A nested object of its own, with linked fields of its own.
    properties = {f"{rng.choice(WORDS)}_{n}": field(rng, index, targets, depth + 1)
                  for n in range(rng.randint(3, 12))}
    return {"type": "object", "nullable": True, "properties": properties}


def component(rng, index, count):
    name = schema_name(index)
    targets = [(index + step) % count for step in range(1, RING_LINKS + 1)] + [rng.randrange(count)
                                                                               for _ in range(5)]
    properties = {"id": {"type": "string", "maxLength": 5000, "description": "Unique identifier for the object."},
                  "object": {"type": "string", "enum": [name]}}
    required = ["id", "object"]
    # The next schema of the ring is required, through a field that may be its identifier.
    properties["next"] = linked((index + 1) % count)
    required.append("next")
    for n in range(rng.randint(30, 100)):
        properties[f"{rng.choice(WORDS)}_{n}"] = field(rng, index, targets, 0)
    return {"type": "object", "title": name, "description": f"The {name} object.", "required": sorted(required),
            "properties": properties, "x-resourceId": name}


def form_body(rng, index, count):
    """A request body form-encoded, as the payments API takes them."""
    properties = {"expand": {"type": "array", "items": {"type": "string", "maxLength": 5000}},
                  "metadata": {"anyOf": [{"type": "object", "additionalProperties": {"type": "string"}},
                                         {"type": "string", "enum": [""]}]}}
    for n in range(rng.randint(3, 15)):
        properties[f"{rng.choice(WORDS)}_{n}"] = rng.choice(
            [text(rng), {"type": "integer"}, {"type": "boolean"},
             {"anyOf": [{"type": "string", "maxLength": 5000}, {"type": "string", "enum": [""]}]}])
    return {"content": {"application/x-www-form-urlencoded": {
        "encoding": {"expand": {"explode": True, "style": "deepObject"},
                     "metadata": {"explode": True, "style": "deepObject"}},
        "schema": {"type": "object", "additionalProperties": False, "properties": properties}}},
        "required": False}


def description(count, seed=70):
    rng = random.Random(seed)
    schemas, paths = {}, {}
    for index in range(count):
        name = schema_name(index)
        schemas[name] = component(rng, index, count)
        answer = {"200": {"description": "Successful response.",
                          "content": {"application/json": {"schema": ref(index)}}}}
        paths[f"/v1/{name}"] = {
            "get": {"operationId": f"Get{name}", "summary": f"Retrieve a {name}", "responses": answer,
                    "parameters": [{"name": "expand", "in": "query", "style": "deepObject", "explode": True,
                                    "schema": {"type": "array", "items": {"type": "string", "maxLength": 5000}}}]},
            "post": {"operationId": f"Post{name}", "summary": f"Update a {name}", "requestBody": form_body(rng, index,
                                                                                                           count),
                     "responses": answer}}
    return {"openapi": "3.0.0", "info": {"title": "Payments shape", "version": "2025-01-01"},
            "servers": [{"url": "https://api.example.com/"}], "paths": paths, "components": {"schemas": schemas}}


def generate(binary, document, name, work):
    """(name, values or None, refusal or None, (wall seconds, CPU seconds, peak MB))."""
    output = os.path.join(work, name + ".json")
    timing = os.path.join(work, name + ".time")
    start = time.monotonic()
    run = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", timing, binary, "generate", "data", document,
                          "-p", "/components/schemas/" + name, "-n", str(VALUES_PER_SCHEMA), "-o", output],
                         capture_output=True, text=True, check=False)
    wall = time.monotonic() - start
    with open(timing, encoding="utf-8") as file:
        user, system, peak = file.read().split()[-3:]
    spent = (wall, float(user) + float(system), int(peak) / 1024)
    if run.returncode != 0:
        return name, None, (run.stdout + run.stderr).strip(), spent
    with open(output, encoding="utf-8") as file:
        return name, json.load(file), None, spent


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--write", help="only write the description to this path")
    parser.add_argument("--zarvane", default=ZARVANE)
    parser.add_argument("--schemas", type=int, default=500)
    arguments = parser.parse_args()
    document = description(arguments.schemas)
    if arguments.write:
        with open(arguments.write, "w", encoding="utf-8") as file:
            json.dump(document, file)
        return
    published_modules("ajv", "ajv-formats")
    if arguments.zarvane == ZARVANE:
        build(checker=False)
    names = list(document["components"]["schemas"])
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "payments.json")
        with open(path, "w", encoding="utf-8") as file:
            json.dump(document, file)
        print(f"== {len(names)} schemas, description {os.path.getsize(path) / 1e6:.1f} MB")
        values, refusals, seconds, sizes = {}, {}, {}, {}
        with concurrent.futures.ThreadPoolExecutor(int(JOBS)) as pool:
            for name, written, error, spent in pool.map(lambda n: generate(arguments.zarvane, path, n, work), names):
                seconds[name] = spent
                if error is None:
                    values[name] = written
                    sizes[name] = max(len(json.dumps(v, separators=(",", ":")).encode()) for v in written)
                else:
                    refusals[name] = error
        values_path = os.path.join(work, "values.json")
        with open(values_path, "w", encoding="utf-8") as file:
            json.dump({"values": values}, file)
        # ajv compiles each schema linked in a chain within the last one's call: a stack to hold
        # the 500 of them.
        judged = json.loads(subprocess.run(["node", "--stack-size=7000", JUDGE, path, values_path],
                                           capture_output=True, text=True, check=True).stdout)
    for name, message in sorted(refusals.items())[:10]:
        print(f"   refused {name}: {message.splitlines()[-1] if message else ''}")
    for name, message in sorted(judged["failures"].items())[:10]:
        print(f"   invalid {name}: {message}")
    largest = max(sizes, key=sizes.get, default=None)
    slowest = max(seconds, key=lambda name: seconds[name][0])
    ordered = sorted(wall for wall, _, _ in seconds.values())
    cpu = sorted(cpu for _, cpu, _ in seconds.values())
    peak = max(peak for _, _, peak in seconds.values())
    print(f"== {len(refusals)} of {len(names)} schemas refused; {judged['invalid']} of {judged['values']} values "
          f"invalid (ajv)")
    if largest:
        print(f"== largest value {sizes[largest]} bytes ({largest}); median of the largest per schema "
              f"{sorted(sizes.values())[len(sizes) // 2]} bytes")
    print(f"== slowest schema {seconds[slowest][0]:.2f} s ({slowest}); median {ordered[len(ordered) // 2]:.2f} s; "
          f"{sum(s > SLOWEST_SCHEMA for s in ordered)} over {SLOWEST_SCHEMA:.0f} s; all {sum(ordered):.1f} s")
    print(f"== CPU (user + system) per schema: median {cpu[len(cpu) // 2]:.2f} s, most {cpu[-1]:.2f} s, "
          f"{sum(s > SLOWEST_SCHEMA for s in cpu)} over {SLOWEST_SCHEMA:.0f} s; peak memory {peak:.0f} MB")
    met = (not refusals and judged["invalid"] == 0 and all(s <= LARGEST_VALUE for s in sizes.values())
           and ordered[-1] <= SLOWEST_SCHEMA)
    sys.exit(0 if met else 1)


if __name__ == "__main__":
    main()
