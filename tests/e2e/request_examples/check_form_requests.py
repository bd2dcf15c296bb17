#!/usr/bin/env python3
"""Sends the documentation's example requests with form bodies to a recording server on
127.0.0.1 and compares what arrives, field by field.

The document (forms.yaml) has multipart bodies with binary parts and a URL-encoded body;
its server is put at the recording server's port. For each operation the tool gives the
example's fields and the cURL and fetch texts. The cURL text runs in bash with the real curl,
in a folder holding the file its binary part names; the fetch text runs in node with its own
fetch. What the server receives is read by Python's own parsers (urllib.parse for a
URL-encoded body, the email package for a multipart one) and must hold exactly the example's
fields in order, with the right Content-Type, the file's bytes in the binary part, and every
text a value the document's schema (read by PyYAML) allows.
  check_form_requests.py TOOL DOCUMENT
"""
import email.parser
import email.policy
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

import yaml

from recording_server import RecordingServer

FILE_BYTES = b"%PDF-1.4 \x00\x01\xff binary part\n"


def received_fields(request):
    """The fields as [name, text] (a file as [name, (file name, bytes)]), and the encoding."""
    content_type = request["type"]
    if content_type.startswith("application/x-www-form-urlencoded"):
        pairs = urllib.parse.parse_qsl(request["body"].decode(), keep_blank_values=True, strict_parsing=True)
        return "urlencoded", [list(pair) for pair in pairs]
    if content_type.startswith("multipart/form-data; boundary="):
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + request["body"])
        fields = []
        for part in message.iter_parts():
            name = part.get_param("name", header="content-disposition")
            payload = part.get_payload(decode=True)
            filename = part.get_filename()
            fields.append([name, (filename, payload) if filename is not None else payload.decode()])
        return "multipart", fields
    return content_type, []


def allowed(schema, text):
    """Whether a field's text is a value the property's schema allows."""
    if "const" in schema:
        return text == str(schema["const"])
    kind = schema.get("type")
    if kind == "integer":
        try:
            value = int(text)
        except ValueError:
            return False
        return value >= schema.get("minimum", value)
    if kind == "boolean":
        return text in ("true", "false")
    if "enum" in schema:
        return text in schema["enum"]
    return schema.get("minLength", 0) <= len(text) <= schema.get("maxLength", len(text))


def check(operation, sent_by, request, example, schema, file_bytes):
    """Failure messages for one received request; the body's schema judges the values."""
    properties = schema["properties"]
    failures = []
    encoding, fields = received_fields(request)
    form = example["form"]
    if encoding != form["encoding"]:
        return [f"{sent_by} {operation}: sent {encoding!r}, the example is {form['encoding']}"]
    expected = [[name, ("file", file_bytes) if file else value] for name, value, file in form["fields"]]
    if fields != expected:
        failures.append(f"{sent_by} {operation}: the server received {fields!r}, the example has {expected!r}")
    for name, value in fields:
        property = properties.get(name, {})
        item = property.get("items", property) if property.get("type") == "array" else property
        if isinstance(value, tuple):
            if item.get("format") != "binary" and ("contentMediaType" not in item or "contentEncoding" in item):
                failures.append(f"{sent_by} {operation}: {name} sent as a file")
        elif not allowed(item, value):
            failures.append(f"{sent_by} {operation}: {name}={value!r} is not a value its schema allows")
    missing = set(schema.get("required", [])) - {name for name, _ in fields}
    if missing:
        failures.append(f"{sent_by} {operation}: required fields missing: {sorted(missing)}")
    return failures


def main():
    tool, document = sys.argv[1], sys.argv[2]
    failures = []
    with RecordingServer() as server:
        with open(document, encoding="utf-8") as source:
            text = source.read().replace("PORT", str(server.port))
        api = yaml.safe_load(text)
        with tempfile.TemporaryDirectory() as folder:
            placed = os.path.join(folder, "forms.yaml")
            with open(placed, "w", encoding="utf-8") as out:
                out.write(text)
            made = subprocess.run([tool, placed], capture_output=True, text=True, check=True)
            examples = [json.loads(line) for line in made.stdout.splitlines()]
            with open(os.path.join(folder, "file"), "wb") as out:
                out.write(FILE_BYTES)
            for example in examples:
                operation = example["operation"]
                method, path = operation.split(" ", 1)
                media = api["paths"][path][method]["requestBody"]["content"]
                schema = next(iter(media.values()))["schema"]
                if "form" not in example:
                    failures.append(f"{operation}: the example sends no form fields")
                    continue
                for sent_by, file_bytes in (("cURL", FILE_BYTES), ("fetch", b"file contents")):
                    request, failure = server.send(sent_by, example[sent_by.lower()], folder)
                    if failure:
                        failures.append(f"{sent_by} {operation}: {failure}")
                        continue
                    if request["path"] != "/api" + path:
                        failures.append(f"{sent_by} {operation}: sent to {request['path']}")
                    failures += check(operation, sent_by, request, example, schema, file_bytes)
            if len(examples) != 3:
                failures.append(f"{len(examples)} examples, expected 3")
    print(f"form examples sent by cURL and fetch to 127.0.0.1: {len(failures)} failures")
    for failure in failures:
        print("  " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
