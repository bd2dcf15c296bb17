#!/usr/bin/env python3
"""Sends the documentation's example requests with bodies of every kind to a recording server
on 127.0.0.1 and compares what arrives with what each operation says it takes.

The document (forms.yaml) has multipart bodies with binary parts and parts whose encoding
names their content type, a URL-encoded body, bodies under media type ranges, text bodies,
binary bodies and a GET that takes a body; its server is put at the recording server's port,
and each operation's x-sent gives the Content-Type its body must arrive with. For each
operation the tool gives the example's parts and the cURL and fetch texts. The cURL text runs
in bash with the real curl, in a folder holding the file a binary body or part names; the
fetch text runs in node with its own fetch. Each must send one request with the operation's
method. What the server receives is read by Python's own parsers (json, urllib.parse for a
URL-encoded body, the email package for a multipart one): a form must hold exactly the
example's fields in order, each part with the content type its encoding names, the file's
bytes in a binary part and every text a value the document's schema (read by PyYAML) allows;
a JSON body or part must be valid against its schema (python-jsonschema), a text the
document's example where it gives one and valid, a binary body the file's bytes. fetch sends no body with a GET.
The server answers each request as the operation's document says (its first success status,
with the example of its JSON content, or without content: a 204, a 202 that says nothing, any
HEAD): no text may fail on it, and a fetch text must have read exactly the JSON answered, and
none where none was answered. An operation without a request body must arrive without one.
  check_form_requests.py TOOL DOCUMENT
"""
import email.message
import email.parser
import email.policy
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

import jsonschema
import yaml

from recording_server import RecordingServer, documented_answer

FILE_BYTES = b"%PDF-1.4 \x00\x01\xff binary part\n"


def received_fields(request):
    """The fields as [name, text] (a file as [name, (file name, bytes)]), the content type of
    each part (None for a URL-encoded field), and the encoding."""
    content_type = request["type"]
    if content_type.startswith("application/x-www-form-urlencoded"):
        pairs = urllib.parse.parse_qsl(request["body"].decode(), keep_blank_values=True, strict_parsing=True)
        return "urlencoded", [list(pair) for pair in pairs], [None] * len(pairs)
    if content_type.startswith("multipart/form-data; boundary="):
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + request["body"])
        fields, types = [], []
        for part in message.iter_parts():
            name = part.get_param("name", header="content-disposition")
            payload = part.get_payload(decode=True)
            filename = part.get_filename()
            # fetch sends a part it has as a Blob, as a typed text is, under the file name "blob".
            is_file = filename is not None and filename != "blob"
            fields.append([name, (filename, payload) if is_file else payload.decode()])
            types.append(media_type(part) if part["content-type"] is not None else None)
        return "multipart", fields, types
    return content_type, [], []


def media_type(message):
    """A part's or header's media type and its parameters, as the email package reads them."""
    return message.get_content_type(), sorted(message.get_params()[1:])


def named_media_type(text):
    """The media type and parameters a content type text names, read the same way."""
    message = email.message.Message()
    message["Content-Type"] = text
    return media_type(message)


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


def invalid(value, schema, api):
    """The validator's message when the value is not valid against the schema, else None."""
    rooted = dict(schema, components=api.get("components", {}))
    error = jsonschema.exceptions.best_match(jsonschema.Draft202012Validator(rooted).iter_errors(value))
    return None if error is None else error.message


def part_type(media, name):
    """The one content type the document's encoding names for a part, else None."""
    named = media.get("encoding", {}).get(name, {}).get("contentType")
    if named is None or "," in named or "*" in named or named.strip().lower() == "text/plain":
        return None
    return named


def check_form(operation, sent_by, request, example, media, api, file_bytes):
    """Failure messages for one received form; the body's schema and encodings judge it."""
    schema = media["schema"]
    properties = schema["properties"]
    failures = []
    encoding, fields, types = received_fields(request)
    form = example.get("form")
    if form is None:
        return [f"{sent_by} {operation}: the example sends no form fields"]
    if encoding != form["encoding"]:
        return [f"{sent_by} {operation}: sent {encoding!r}, the example is {form['encoding']}"]
    expected = [[name, ("file", file_bytes) if file else value] for name, value, file, *_ in form["fields"]]
    if fields != expected:
        failures.append(f"{sent_by} {operation}: the server received {fields!r}, the example has {expected!r}")
    for (name, value), received_type in zip(fields, types):
        property = properties.get(name, {})
        item = property.get("items", property) if property.get("type") == "array" else property
        named = part_type(media, name) if encoding == "multipart" else None
        # A text part without a type of its own goes as text/plain, which curl and fetch leave unsaid.
        if named is not None and received_type != named_media_type(named):
            failures.append(f"{sent_by} {operation}: part {name} sent as {received_type!r}, its encoding says {named!r}")
        if named is None and received_type is not None and not isinstance(value, tuple):
            failures.append(f"{sent_by} {operation}: text part {name} sent as {received_type!r}")
        if isinstance(value, tuple):
            if item.get("format") != "binary" and ("contentMediaType" not in item or "contentEncoding" in item):
                failures.append(f"{sent_by} {operation}: {name} sent as a file")
        elif named is not None and named.split(";")[0].strip().endswith("json"):
            try:
                message = invalid(json.loads(value), item, api)
            except ValueError as error:
                message = f"no JSON: {error}"
            if message:
                failures.append(f"{sent_by} {operation}: part {name} {value!r}: {message}")
        elif not allowed(item, value):
            failures.append(f"{sent_by} {operation}: {name}={value!r} is not a value its schema allows")
    missing = set(schema.get("required", [])) - {name for name, _ in fields}
    if missing:
        failures.append(f"{sent_by} {operation}: required fields missing: {sorted(missing)}")
    return failures


def check_body(operation, sent_by, request, sent, example, media, api, file_bytes):
    """Failure messages for one received body that is no form: JSON valid against its schema,
    the example's text (valid too) or the file's bytes."""
    where = f"{sent_by} {operation}"
    if request["type"] != sent:
        return [f"{where}: Content-Type {request['type']!r}, the operation takes {sent!r}"]
    schema = media.get("schema")
    body = request["body"]
    if sent == "application/json" or sent.endswith("+json"):
        try:
            value = json.loads(body)
        except ValueError as error:
            return [f"{where}: {body!r} is no JSON: {error}"]
        # A schema that lists properties speaks of objects, whether or not it names the type.
        if isinstance(schema, dict) and "properties" in schema and not isinstance(value, dict):
            return [f"{where}: {body!r} is no object, though its schema lists properties"]
        message = invalid(value, schema, api)
        return [f"{where}: {body!r}: {message}"] if message else []
    if "file" in example:
        return [] if body == file_bytes else [f"{where}: sent {body!r}, not the file's bytes"]
    text = body.decode()
    # The document's own example where it gives one, as PyYAML reads it; else the text the
    # example shows, which the schema judges.
    expected = media["example"] if isinstance(media.get("example"), str) else example.get("text")
    if text != expected:
        return [f"{where}: sent {text!r}, the example's text is {expected!r}"]
    message = invalid(text, schema, api) if schema else None
    return [f"{where}: {text!r}: {message}"] if message else []


def main():
    tool, document = sys.argv[1], sys.argv[2]
    failures = []
    with RecordingServer() as server:
        with open(document, encoding="utf-8") as source:
            text = source.read().replace("PORT", str(server.port))
        api = yaml.safe_load(text)
        operations = [(method, path) for path, item in api["paths"].items() for method in item]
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
                described = api["paths"][path][method]
                body = described.get("requestBody")
                media = next(iter(body["content"].values())) if body else None
                sent = described.get("x-sent")
                answer = documented_answer(described)
                # HEAD is answered without content, whatever the document says.
                answered = None if method == "head" or answer[2] is None else json.loads(answer[2])
                for sent_by, file_bytes in (("cURL", FILE_BYTES), ("fetch", b"file contents")):
                    request, failure = server.send(sent_by, example[sent_by.lower()], folder, answer)
                    if failure:
                        failures.append(f"{sent_by} {operation}: {failure}")
                        continue
                    if (request["method"], urllib.parse.unquote(request["path"])) != (method.upper(), "/api" + path.replace("{name}", "NAME")):
                        failures.append(f"{sent_by} {operation}: {request['method']} {request['path']} arrived")
                    if sent_by == "fetch" and request["read"] != answered:
                        failures.append(f"fetch {operation}: read {request['read']!r}, answered {answered!r}")
                    if body is None:
                        if request["body"]:
                            failures.append(f"{sent_by} {operation}: sent a body {request['body']!r}, it takes none")
                    elif sent_by == "fetch" and method in ("get", "head"):
                        # fetch refuses a body with GET and HEAD: its example sends none.
                        if request["body"]:
                            failures.append(f"fetch {operation}: sent a body {request['body']!r}")
                    elif sent.startswith(("multipart/", "application/x-www-form-urlencoded")):
                        # A URL-encoded body goes as its key names it; a multipart one with curl's or fetch's boundary.
                        if sent.startswith("application/x-www-form-urlencoded") and request["type"] != sent:
                            failures.append(f"{sent_by} {operation}: Content-Type {request['type']!r}, the operation takes {sent!r}")
                        failures += check_form(operation, sent_by, request, example, media, api, file_bytes)
                    else:
                        failures += check_body(operation, sent_by, request, sent, example, media, api, file_bytes)
            if len(examples) != len(operations):
                failures.append(f"{len(examples)} examples, expected {len(operations)}")
    print(f"examples of request bodies sent by cURL and fetch to 127.0.0.1: {len(failures)} failures")
    for failure in failures:
        print("  " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
