#!/usr/bin/env python3
"""Pastes every example request of a document into bash and node and checks what they do.

For each operation the tool gives the parts of the example request (method, URL, headers,
body) and the two texts made from them. The check, per text:
  - bash -n accepts the cURL text, one bash process per text: batching them into one file
    would let an open quote in one text be closed by the next and hide both faults;
  - run by bash in an empty folder with curl replaced by a function that prints its
    arguments, the text passes exactly the parts to curl and leaves the folder empty (a
    command substitution that escaped its quotes would run `touch PWNED` and similar);
  - a form body goes as curl's --data-urlencode fields, or as --form-string fields and -F
    files in a multipart body (a part with a content type as -F with ";type="); fetch gets
    URLSearchParams or FormData with the same fields (a typed part a Blob of that type);
    a text body goes as --data-raw and a string, a file as --data-binary @file and a Blob;
  - the cURL text names the method whenever it sends a body, the fetch text states it and,
    for a GET or HEAD, which fetch sends with no body, leaves the body out;
  - node parses the fetch text as the body of its own async function (the parser that
    node --check uses, in strict mode; a function body is parsed alone, so one text can
    never close another's brackets and the texts can share one node process), then runs it
    with fetch replaced, and the URL, options and parsed body must equal the parts;
  - the URL, split by Python's urllib, has one query and no "?" after its "#", and that query
    names every query parameter of the operation.
Prints the counts; the exit status is 1 when any text fails or any example could not be made.
  check_request_examples.py TOOL DOCUMENT [FORMAT_NAME:TYPE]...
"""
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

NODE_CHECK = r"""
const fs = require('fs');
const util = require('util');
const AsyncFunction = (async () => {}).constructor;
const examples = JSON.parse(fs.readFileSync(process.argv[1], 'utf8'));
// A form's entries as [name, text, content type]: a file as 'file ' + its file name, a text
// part sent as a Blob of a content type as the Blob's text.
const entries = async (form) => Promise.all([...form.entries()].map(async ([name, value]) => {
  if (typeof value === 'string') return [name, value, ''];
  if (!(value instanceof Blob)) return [name, String(value), ''];
  return [name, value.name === 'file' ? 'file file' : await value.text(), value.type];
}));
const sentBody = async (body, example) => {
  if (body === undefined) return null;
  if (body instanceof URLSearchParams) return {encoding: 'urlencoded', entries: await entries(body)};
  if (body instanceof FormData) return {encoding: 'multipart', entries: await entries(body)};
  if (body instanceof Blob) return {file: await body.text()};
  if (example.text !== undefined) return {text: body};
  return JSON.parse(body);
};
// What fetch sends of the example's body: none with GET or HEAD, which fetch refuses one.
const expectedBody = (example) => {
  if (example.method === 'GET' || example.method === 'HEAD') return null;
  if (example.form) {
    return {encoding: example.form.encoding,
            entries: example.form.fields.map(([name, value, file, type]) => [name, file ? 'file file' : value, type])};
  }
  if (example.file) return {file: 'file contents'};
  if (example.text !== undefined) return {text: example.text};
  return example.body === null ? null : JSON.parse(example.body);
};
(async () => {
  const failures = [];
  for (const example of examples) {
    let compiled;
    try {
      compiled = new AsyncFunction('fetch', '"use strict";\n' + example.fetch);
    } catch (error) {
      failures.push({operation: example.operation, kind: 'syntax', message: String(error)});
      continue;
    }
    const calls = [];
    try {
      await compiled(async (url, options) => { calls.push([url, options]); return {json: async () => ({})}; });
    } catch (error) {
      failures.push({operation: example.operation, kind: 'run', message: String(error)});
      continue;
    }
    const expectedHeaders = Object.fromEntries(example.headers);
    let ok = calls.length === 1;
    if (ok) {
      const [url, options = {}] = calls[0];
      const method = options.method === undefined ? 'GET' : options.method;
      const headers = options.headers === undefined ? {} : options.headers;
      ok = url === example.url && method === example.method &&
          util.isDeepStrictEqual(headers, expectedHeaders) &&
          util.isDeepStrictEqual(await sentBody(options.body, example), expectedBody(example));
    }
    if (!ok) failures.push({operation: example.operation, kind: 'parts', message: util.inspect(calls)});
  }
  console.log(JSON.stringify(failures));
})();
"""

CURL_RECORDER = 'curl() { printf "%s\\0" "$@"; }; source "$1"'


def curl_form_text(text):
    """A -F text as curl reads it back: between double quotes, with a backslash before each
    backslash and double quote, when a ";" would end it, curl would drop a space at either end,
    or its first character would name a file or start a quoted text."""
    if ";" not in text and text == text.strip(" \t\n\v\f\r") and not text.startswith(("@", "<", '"')):
        return text
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def expected_curl_arguments(example):
    arguments = ["-L"]
    sends_body = example["body"] is not None or "text" in example or "file" in example or "form" in example
    if example["method"] != "GET" or sends_body:
        arguments += ["-X", example["method"]]
    for name, value in example["headers"]:
        arguments += ["-H", f"{name}: {value}"]
    arguments.append(example["url"])
    if example["body"] is not None:
        arguments += ["-d", example["body"]]
    if "text" in example:
        arguments += ["--data-raw", example["text"]]
    if "file" in example:
        arguments += ["--data-binary", "@file"]
    form = example.get("form")
    for name, value, file, *content_type in form["fields"] if form else []:
        content_type = content_type[0] if content_type else ""
        if form["encoding"] == "urlencoded":
            # curl encodes the value only.
            arguments += ["--data-urlencode", urllib.parse.quote(name, safe="") + "=" + value]
        elif content_type:
            content = "@file" if file else curl_form_text(value)
            arguments += ["-F", f"{name}={content};type={content_type}"]
        elif file:
            arguments += ["-F", name + "=@file"]
        else:
            arguments += ["--form-string", name + "=" + value]
    return arguments


def check_curl(example, folder):
    """A failure message, or None."""
    text = example["curl"]
    syntax = subprocess.run(["bash", "-n"], input=text.encode(), capture_output=True)
    if syntax.returncode != 0:
        return "bash -n: " + syntax.stderr.decode(errors="replace").strip()
    with tempfile.TemporaryDirectory(dir=folder) as run_folder:
        script = os.path.join(folder, "example.sh")
        with open(script, "wb") as out:
            out.write(text.encode())
        run = subprocess.run(["bash", "--norc", "--noprofile", "-c", CURL_RECORDER, "bash", script],
                             cwd=run_folder, capture_output=True, env={"PATH": "/usr/bin:/bin"})
        left = os.listdir(run_folder)
    if run.returncode != 0:
        return "bash: " + run.stderr.decode(errors="replace").strip()
    if left:
        return f"running it created {left}"
    arguments = run.stdout.decode(errors="surrogateescape").split("\0")[:-1]
    if arguments != expected_curl_arguments(example):
        return f"curl received {arguments!r}"
    return None


def check_url(example):
    """A failure message, or None: the URL has one query, before its fragment, which holds
    every query parameter of the operation."""
    url = example["url"]
    split = urllib.parse.urlsplit(url)
    if "?" in split.fragment:
        return f"a '?' after the '#' in {url!r}"
    if url.count("?") - split.fragment.count("?") > 1:
        return f"more than one query in {url!r}"
    sent = {name for name, _ in urllib.parse.parse_qsl(split.query, keep_blank_values=True)}
    missing = [name for name in example["query"] if name not in sent]
    return f"{url!r} has no query parameter {missing}" if missing else None


def main():
    tool, document, formats = sys.argv[1], sys.argv[2], sys.argv[3:]
    made = subprocess.run([tool, document, *formats], capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"{tool} failed: {made.stderr}")
    lines = [json.loads(line) for line in made.stdout.splitlines()]
    examples = [line for line in lines if "error" not in line]
    errors = [line for line in lines if "error" in line]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for example in examples:
            message = check_curl(example, folder)
            if message:
                failures.append(f"cURL {example['operation']}: {message}")
            message = check_url(example)
            if message:
                failures.append(f"URL {example['operation']}: {message}")
        snippets = os.path.join(folder, "fetch.json")
        with open(snippets, "w") as out:
            json.dump(examples, out)
        node = subprocess.run(["node", "-e", NODE_CHECK, snippets], capture_output=True, text=True, cwd=folder)
        if node.returncode != 0:
            sys.exit("node failed: " + node.stderr)
        for failure in json.loads(node.stdout):
            failures.append(f"fetch {failure['operation']}: {failure['kind']}: {failure['message']}")
    for line in errors:
        failures.append(f"no example for {line['operation']}: {line['error']}")
    print(f"{len(lines)} operations: {len(examples)} cURL and {len(examples)} fetch texts checked, "
          f"{len(errors)} without example, {len(failures)} failures")
    for failure in failures[:50]:
        print("  " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
