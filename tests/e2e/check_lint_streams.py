"""Runs `zarvane lint` as a CI job would and judges what it leaves with readers we did not
write: the exit status (0 clean, 1 errors found, 2 could not run), which stream holds what
(the report alone on standard output, every diagnostic on standard error), the json report
read by Python's json with each finding's JSON Pointer resolved in the linted document, the
checkstyle report read by Python's XML parser (a line break inside a message kept, a column
given), and colours: on a terminal (a pseudo-terminal from Python's pty), never on a pipe,
NO_COLOR turning them off and FORCE_COLOR on; and with a document whose path keys and texts
hold a terminal's controls (NUL, ESC, BEL, CR, DEL, a C1 control, bidirectional controls), the
structured reports of lint, diff and i18n read by Python's json and xmllint, each giving the text
back as the document has it (XML, which cannot hold a NUL, with U+FFFD in its place), and no raw
control on either stream.

Usage: check_lint_streams.py ZARVANE_BINARY
"""

import json
import os
import pty
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

DOCUMENT = {
    "openapi": "3.1.0",
    "info": {"title": "Pets", "version": "1.0.0", "x-audience": "pets\nand owners"},
    "paths": {"/pets": {"get": {"responses": {"200": {"description": "ok"}}}}},
}

CONFIG = """version: '1.0'
commands:
  lint:
    rules: {audience-defined: error, operation-id-defined: error, tags-sorted: warn}
"""

ESCAPE = b"\x1b["


def environment(**changes):
    env = {key: value for key, value in os.environ.items() if key not in ("NO_COLOR", "FORCE_COLOR")}
    env.update(changes)
    return env


def lint(binary, work, *arguments, env=None):
    return subprocess.run([binary, "lint", "--config", "lint.yaml", *arguments], cwd=work, capture_output=True,
                          env=env or environment())


def on_terminal(binary, work, env):
    """Standard output of a run whose standard output is a terminal."""
    main, child = pty.openpty()
    run = subprocess.Popen([binary, "lint", "--config", "lint.yaml", "api.json"], cwd=work, stdout=child,
                           stderr=subprocess.PIPE, env=env)
    os.close(child)
    out = b""
    while True:
        try:
            piece = os.read(main, 65536)
        except OSError:  # the terminal's other side is closed once the run ends
            break
        if not piece:
            break
        out += piece
    os.close(main)
    run.wait()
    return run.returncode, out


def resolve(document, pointer):
    value = document
    for token in pointer.split("/")[1:]:
        token = token.replace("~1", "/").replace("~0", "~")
        value = value[int(token)] if isinstance(value, list) else value[token]
    return value


def check_json_report(binary, work):
    run = lint(binary, work, "--formatter", "json", "api.json", "missing.yaml")
    assert run.returncode == 2, f"json: status {run.returncode}, expected 2 for the missing file"
    assert run.stderr.decode() == "Cannot open file: missing.yaml\n", f"json: stderr {run.stderr!r}"
    report = json.loads(run.stdout)
    messages = {message["ruleId"]: message for entry in report for message in entry["messages"]}
    assert set(messages) == {"audience-defined", "operation-id-defined"}, messages
    expected = {"audience-defined": "/info", "operation-id-defined": "/paths/~1pets/get"}
    for rule, pointer in expected.items():
        assert messages[rule]["jsonPointer"] == pointer, messages[rule]
        resolve(DOCUMENT, pointer)
    assert messages["audience-defined"]["message"] == "API audience (x-audience) has invalid value (pets\nand owners)"


def check_checkstyle_report(binary, work):
    run = lint(binary, work, "--formatter", "checkstyle", "api.json")
    assert run.returncode == 1 and not run.stderr, f"checkstyle: status {run.returncode}, stderr {run.stderr!r}"
    errors = {error.get("source"): error for error in ElementTree.fromstring(run.stdout).iter("error")}
    audience = errors["audience-defined"]
    # A line break written as it is would come back as a space.
    assert audience.get("message") == "API audience (x-audience) has invalid value (pets\nand owners)", audience.attrib
    assert audience.get("line") == "1" and audience.get("column") is not None, audience.attrib


def check_statuses(binary, work):
    with open(os.path.join(work, "clean.json"), "w") as out:
        json.dump({"openapi": "3.1.0", "info": {"title": "T", "version": "1", "x-audience": "public"}, "paths": {}},
                  out)
    with open(os.path.join(work, "bad.yaml"), "w") as out:
        out.write("version: '1.0'\ncommands:\n  lint:\n    extends: [recomended]\n")
    cases = [
        (["api.json"], 1, False),
        (["clean.json"], 0, False),
        (["--formatter", "json", "clean.json"], 0, False),
        (["--formatter", "xml", "clean.json"], 2, True),
    ]
    for arguments, status, diagnosed in cases:
        run = lint(binary, work, *arguments)
        assert run.returncode == status, f"{arguments}: status {run.returncode}, expected {status}"
        assert bool(run.stderr) == diagnosed, f"{arguments}: stderr {run.stderr!r}"
    run = subprocess.run([binary, "lint", "--config", "bad.yaml", "clean.json"], cwd=work, capture_output=True,
                         env=environment())
    assert run.returncode == 2 and run.stdout == b"", f"bad configuration: {run.returncode} {run.stdout!r}"
    assert b"recomended" in run.stderr and b"line 4, column" in run.stderr, run.stderr


def check_colours(binary, work):
    for env, coloured in [(environment(), True), (environment(NO_COLOR="1"), False),
                          (environment(FORCE_COLOR="0"), False)]:
        status, out = on_terminal(binary, work, env)
        assert status == 1, f"terminal: status {status}"
        assert (ESCAPE in out) == coloured, f"terminal {env.get('NO_COLOR')} {env.get('FORCE_COLOR')}: {out[:200]!r}"
    for env, coloured in [(environment(), False), (environment(FORCE_COLOR="1"), True),
                          (environment(FORCE_COLOR="1", NO_COLOR="1"), True)]:
        run = lint(binary, work, "api.json", env=env)
        assert (ESCAPE in run.stdout) == coloured, f"pipe: {run.stdout[:200]!r}"


# NUL, ESC, BEL, CR, DEL, CSI (U+009B), the right-to-left override and the left-to-right isolate.
HOSTILE = "\x00\x1b]0;T\x07\r\x7f\x9b2J\u202e\u2066"
HOSTILE_PATH = "/a/b" + HOSTILE


def raw_controls(data):
    """The controls a terminal acts on, other than the line feed, found in the bytes."""
    text = data.decode("utf-8")
    return [hex(ord(c)) for c in text if (ord(c) < 0x20 and c != "\n") or 0x7f <= ord(c) <= 0x9f
            or c in "\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069"]


def strings(value):
    """Every string of a JSON value, its keys too."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings(item)


def hostile_run(binary, work, *arguments):
    run = subprocess.run([binary, *arguments], cwd=work, capture_output=True, env=environment())
    found = raw_controls(run.stdout) + raw_controls(run.stderr)
    assert not found, f"{arguments}: raw controls {found} in {run.stdout[:300]!r} {run.stderr[:300]!r}"
    return run


def check_hostile_text(binary, work):
    old = {"openapi": "3.1.0", "info": {"title": "T", "version": "1", "x-audience": "A" + HOSTILE},
           "paths": {HOSTILE_PATH: {"get": {"summary": HOSTILE, "responses": {"200": {"description": "ok"}}}}}}
    new = dict(old, paths={HOSTILE_PATH: {}})
    for name, document in (("hostile.json", old), ("hostile_new.json", new)):
        with open(os.path.join(work, name), "w") as out:
            json.dump(document, out)
    with open(os.path.join(work, "hostile.yaml"), "w") as out:
        out.write("version: '1.0'\ncommands:\n  lint:\n    rules: {paths-max-depth: [error, 1], "
                  "audience-defined: error}\n")
    lint_arguments = ("lint", "--config", "hostile.yaml", "--formatter")
    run = hostile_run(binary, work, *lint_arguments, "json", "hostile.json")
    messages = [message["message"] for entry in json.loads(run.stdout) for message in entry["messages"]]
    assert any(HOSTILE_PATH in message for message in messages), f"lint json: {messages!r}"
    xml_text = HOSTILE.replace("\x00", "\ufffd").replace("\x1b", "\ufffd").replace("\x07", "\ufffd")
    for formatter, element in (("checkstyle", "error"), ("junit", "failure")):
        run = hostile_run(binary, work, *lint_arguments, formatter, "hostile.json")
        subprocess.run(["xmllint", "--noout", "-"], input=run.stdout, check=True)
        texts = [node.get("message") for node in ElementTree.fromstring(run.stdout).iter(element)]
        assert any(text and "/a/b" + xml_text in text for text in texts), f"{formatter}: {texts!r}"
    for report in ("changelog", "detailed"):
        run = hostile_run(binary, work, "diff", "--report", report, "--formatter", "json", "hostile.json",
                          "hostile_new.json")
        assert any(HOSTILE_PATH in text for text in strings(json.loads(run.stdout))), f"diff {report}: {run.stdout!r}"
    run = hostile_run(binary, work, "i18n", "hostile.json")
    texts = json.loads(run.stdout)
    assert HOSTILE in list(strings(texts)), f"i18n: {texts!r}"


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "api.json"), "w") as out:
            json.dump(DOCUMENT, out)
        with open(os.path.join(work, "lint.yaml"), "w") as out:
            out.write(CONFIG)
        check_json_report(binary, work)
        check_checkstyle_report(binary, work)
        check_statuses(binary, work)
        check_colours(binary, work)
        check_hostile_text(binary, work)
    print("lint: statuses, streams, json pointers, checkstyle attributes, colours and escaped controls as a CI job"
          " needs them")


if __name__ == "__main__":
    main()
