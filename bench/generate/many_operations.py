#!/usr/bin/env python3
"""Writes an OpenAPI 3.1 document of OPERATIONS operations (one path each, in tags of 50, with a
schema of their own and one they share), so that the generators' output grows with them.
Version 2 is the next release of version 1: every tenth operation gone, every seventh one
described anew, and as many operations added as went away.

    many_operations.py OPERATIONS VERSION OUTPUT.json
"""
import json
import sys


def document(operations, version):
    paths = {}
    schemas = {"Shared": {"type": "object", "properties": {"id": {"type": "integer"}, "name": {"type": "string"}}}}
    numbers = [n for n in range(operations) if version == 1 or n % 10 != 9]
    if version != 1:
        numbers += range(operations, operations + operations // 10)
    for n in numbers:
        name = f"Item{n}"
        described = "again, differently" if version != 1 and n % 7 == 0 else "as first described"
        schemas[name] = {
            "type": "object",
            "required": ["id"],
            "properties": {"id": {"type": "integer"}, "label": {"type": "string", "maxLength": 40},
                           "shared": {"$ref": "#/components/schemas/Shared"}},
        }
        paths[f"/tag{n // 50}/items{n}/{{id}}"] = {
            "get": {
                "operationId": f"getItem{n}",
                "tags": [f"tag{n // 50}"],
                "summary": f"Reads item {n}",
                "description": f"Reads item {n}, {described}.",
                "parameters": [{"name": "id", "in": "path", "required": True, "schema": {"type": "integer"}}],
                "responses": {"200": {"description": "The item.", "content": {
                    "application/json": {"schema": {"$ref": f"#/components/schemas/{name}"}}}}},
            }
        }
    return {"openapi": "3.1.0", "info": {"title": "Many operations", "version": f"{version}.0.0"},
            "paths": paths, "components": {"schemas": schemas}}


def main():
    operations, version, output = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    with open(output, "w", encoding="utf-8") as file:
        json.dump(document(operations, version), file, indent=1)


if __name__ == "__main__":
    main()
