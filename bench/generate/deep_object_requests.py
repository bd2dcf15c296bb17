#!/usr/bin/env python3
"""Sends nested deepObject values through the fetch client of a description: generates the
client, compiles it with tsc, and calls every operation that has a query parameter or a
URL-encoded body field of style deepObject, exploded, with a value built from each such
field's schema (every property, two items an array, the object or array alternative of an
anyOf, four levels deep) against a server on 127.0.0.1 that records the requests. Node's
URLSearchParams reads each query and body; the names and values it reads must be the value's
own, flattened in brackets all the way down (cart[line_items][0][sku]=A1, expand[0]=customer).
Prints the operations whose requests differ and counts the operations and fields, those with
nested values (an array of objects or of arrays, however deep) apart.

Usage: bench/generate/deep_object_requests.py [--zarvane BINARY]
                                               [--document ../shared/corpus/payments-company-3.0/...json]

Uses build/release/src/cli/zarvane unless --zarvane names another, and the tsc of
tests/yaml_readers (scripts/setup.sh). The payments company writes `format: unix-time` for
integers: a configuration declares it. Run from the repository's root.
"""

import argparse
import glob
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
from fetch_client_requests_check import FORM, Recorder, compile_and_call, decoded_pairs, run  # noqa: E402

METHODS = ("get", "put", "post", "delete", "patch")
DEPTH = 4
CONFIG = 'version: "1.0"\nopenapi:\n  custom_formats:\n    - {name: unix-time, type: integer}\n'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zarvane", default=os.path.join(REPO, "build/release/src/cli/zarvane"))
    parser.add_argument("--document", default=(glob.glob(os.path.join(
        REPO, "..", "shared", "corpus", "payments-company-3.0", "*.json")) or [None])[0])
    arguments = parser.parse_args()
    with open(arguments.document, encoding="utf-8") as stream:
        document = json.load(stream)

    def resolve(schema):
        while isinstance(schema, dict) and "$ref" in schema:
            reference, schema = schema["$ref"], document
            for token in reference[2:].split("/"):
                schema = schema[token.replace("~1", "/").replace("~0", "~")]
        return schema if isinstance(schema, dict) else {}

    def kind(schema):
        return schema.get("type") or ("object" if "properties" in schema else None)

    def sample(schema, depth=0):
        schema = resolve(schema)
        alternatives = [resolve(each) for each in schema.get("anyOf") or schema.get("oneOf") or []]
        if alternatives:
            nested = [each for each in alternatives if kind(each) in ("object", "array")]
            return sample((nested or alternatives)[0], depth)
        if schema.get("enum"):
            return schema["enum"][0]
        if kind(schema) == "object":
            if depth >= DEPTH:
                return {}
            properties = schema.get("properties") or {}
            if not properties and isinstance(schema.get("additionalProperties"), dict):
                return {"key": sample(schema["additionalProperties"], depth + 1)}
            return {name: sample(each, depth + 1) for name, each in properties.items()}
        if kind(schema) == "array":
            return [sample(schema.get("items", {}), depth + 1) for _ in range(2)] if depth < DEPTH else []
        return {"integer": 7, "number": 2.5, "boolean": True}.get(kind(schema), "a b&c")

    def flattened(name, value):
        if isinstance(value, dict):
            return [pair for key, each in value.items() for pair in flattened(f"{name}[{key}]", each)]
        if isinstance(value, list):
            return [pair for index, each in enumerate(value) for pair in flattened(f"{name}[{index}]", each)]
        return [(name, "true" if value is True else "false" if value is False else str(value))]

    def nested(value):
        return isinstance(value, list) and any(isinstance(each, (dict, list)) for each in value) or (
            isinstance(value, (dict, list)) and any(nested(each) for each in (
                value.values() if isinstance(value, dict) else value)))

    # Each call: the operation's action, its params, where the fields go, the pairs expected.
    calls, fields, nested_fields = [], 0, 0
    with tempfile.TemporaryDirectory() as work:
        client = os.path.join(work, "client")
        config = os.path.join(work, "zarvane.yaml")
        with open(config, "w", encoding="utf-8") as stream:
            stream.write(CONFIG)
        run([arguments.zarvane, "generate", "client", "fetch", arguments.document, "-c", config, "-o", client])
        with open(os.path.join(client, "src", "actions.ts"), encoding="utf-8") as stream:
            actions = stream.read()
        for path, item in document["paths"].items():
            for method in METHODS:
                operation = item.get(method)
                if not operation or f"function {operation.get('operationId')}(" not in actions:
                    continue
                params, query, form = {}, [], []
                for parameter in map(resolve, operation.get("parameters", [])):
                    if parameter.get("in") == "path":
                        params[parameter["name"]] = "p1"
                    elif parameter.get("in") == "query" and parameter.get("style") == "deepObject" and \
                            parameter.get("explode", True):
                        query.append((parameter["name"], sample(parameter.get("schema", {}))))
                media = operation.get("requestBody", {}).get("content", {}).get(FORM)
                if media:
                    properties = resolve(media.get("schema", {})).get("properties") or {}
                    for name, encoding in (media.get("encoding") or {}).items():
                        if encoding.get("style") == "deepObject" and encoding.get("explode") and name in properties:
                            form.append((name, sample(properties[name])))
                if not query and not form:
                    continue
                fields += len(query) + len(form)
                nested_fields += sum(nested(value) for _, value in query + form)
                params.update(query)
                if form:
                    params["body"] = dict(form)
                expected = {"query": [pair for name, value in sorted(query) for pair in flattened(name, value)],
                            "form": [pair for name, value in form for pair in flattened(name, value)]}
                calls.append((operation["operationId"], params, expected,
                              any(nested(value) for _, value in query + form)))
        sent = compile_and_call(client, [{"action": action, "params": params} for action, params, _, _ in calls], 600)
    if sent.returncode != 0:
        sys.exit(f"node caller.js failed ({sent.returncode}):\n{sent.stderr}")
    texts = []
    for index in range(len(calls)):
        request = Recorder.requests.get(str(index), {"path": "", "body": b""})
        texts += [request["path"].partition("?")[2], request["body"].decode()]
    read = decoded_pairs(texts)
    differing = 0
    for index, (action, _, expected, _) in enumerate(calls):
        seen = {"query": read[2 * index], "form": read[2 * index + 1]}
        if seen != expected:
            differing += 1
            print(f"{action}: read {seen}, expected {expected}")
    print(f"{len(calls) - differing} of {len(calls)} operations sent as expected "
          f"({sum(each[3] for each in calls)} with nested values); {fields} deepObject fields, "
          f"{nested_fields} nested")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
