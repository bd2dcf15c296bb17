"""Generates the Express server for a Pets document, then installs, builds and serves it
with exactly the command line the README gives, on a loopback port: the routes answer with
their fixed bodies, other paths with the application's fallback, and so do the operations
without a tag, whose number the run tells on standard error, as it names each operation left
out because its path holds "?" or "#" (a module of such operations alone is not written).
Hostile requests (malformed JSON, an unknown charset or content encoding, a body over the
limit, too many form fields or nested too deep, a bad % escape in a path parameter, JSON
nested 50,000 deep) are answered with their status and its name as plain text, no stack
trace, also as npm run serve runs it (outside production), and standard error gets one line
for each. Served again by node alone, SIGTERM closes the server cleanly. The routes go to Express
in the order worked out as it starts, whichever order the modules register them in: literal
segments before parameters, HEAD before GET. Then the fetch client generated from the same
document, compiled by the server's TypeScript compiler, calls every tagged operation of the
document against the server's application mounted below a root path: each request must reach
its own route with its path parameters (under the document's names), query, headers and body,
as the application parses it: JSON texts that are null, a string, a number or an array (also
of a media type with parameters, of a +json type of another top type than application, of
text/json, and under the range */*, which the client sends as application/json), and a
form's fields; a text/plain body, which the application does not parse, is no value, nor is
the body of an operation that takes none. The handler writing back JSON nested 50,000 deep
fails and is answered 500 without detail. Node.js and npm must be installed
(scripts/setup.sh); the npm cache serves the packages when it holds them.

Then the project lives through two regenerations as a user's does, a handler filled in: from a
description that adds an operation elsewhere (a tag of its own, whose route goes before all
others), the run keeps the filled-in module as the user left it, names it, and goes on; with a
route the user took out of one module and routes added to another, built and served again,
the server answers the user's handler, the user's routes (one failing with a client status
answered with it, one throwing an object answered 500, some rejecting, an async one that throws,
one rejected without a reason, and async ones given to use, all and route, answered 500 as
thrown ones are, the server answering the next request; an application mounted by use, knowing
its mount path), the new route and every route it answered before, each path by its own route, and the fallback the routes taken out. From a
description that changes the filled-in module's own operations, the run refuses to replace
it, names it and writes nothing.

Usage: express_server_check.py ZARVANE_BINARY
"""

import contextlib
import http.client
import json
import os
import queue
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

import yaml

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "express_pets.yaml")
README = os.path.join(HERE, "..", "..", "README.md")

EXPECTED_FILES = {
    ".zarvane-generated",
    "package.json",
    "tsconfig.json",
    "src/app.ts",
    "src/server.ts",
    "src/modules/index.ts",
    "src/modules/route_order.ts",
    "src/modules/pets/index.ts",
    "src/modules/pets/routes.ts",
    "src/modules/pet_store/index.ts",
    "src/modules/pet_store/routes.ts",
    "src/modules/default_/index.ts",
    "src/modules/default_/routes.ts",
    "src/modules/_2nd_floor/index.ts",
    "src/modules/_2nd_floor/routes.ts",
    "src/modules/app/index.ts",
    "src/modules/app/routes.ts",
    "src/modules/_/index.ts",
    "src/modules/_/routes.ts",
    "src/modules/__2/index.ts",
    "src/modules/__2/routes.ts",
    "src/modules/accounts/index.ts",
    "src/modules/accounts/routes.ts",
    "src/modules/self/index.ts",
    "src/modules/self/routes.ts",
}

# What the run tells of the fixture's operations without a tag: GET /health, which the
# application's fallback answers, and GET /owners, whose one tag is empty and so is none.
UNTAGGED_TOLD = "2 operations have no tag and are left out of the server: give them a tag to serve them.\n"

# The fixture's operations whose path holds "?" or "#", which the run leaves out and names.
LEFT_OUT = ["/pets?preview=true", "/drafts#latest"]


def left_out_told(document, places):
    """What a run tells of the operations of LEFT_OUT, each at its place ("LINE:COLUMN") in document."""
    width = max(len(f"{document}:{place}") for place in places)
    return "".join(f"{f'{document}:{place}':{width}} Warning Operation get '{path}' is left out: '?' and '#' end a "
                   "request's path, so no request reaches it\n" for path, place in zip(LEFT_OUT, places))


def yaml_places(text):
    """Where each operation of LEFT_OUT stands in the fixture's text: its first member, two
    lines below its path."""
    lines = text.splitlines()
    return [f"{lines.index(f'  {path}:') + 3}:7" for path in LEFT_OUT]


def json_places(text):
    """Where each operation of LEFT_OUT stands in a document json.dump wrote on one line."""
    places = []
    for path in LEFT_OUT:
        before = json.dumps(path) + ': {"get": '
        places.append(f"1:{text.index(before) + len(before) + 1}")
    return places


# The generated application mounted below a root path, so that its own parsers read the
# bodies: every answer also tells what reached the route (its path parameters as the handler
# reads them back, the query, the headers and the body) and, in a header a HEAD answer keeps,
# the method the route was registered for.
ECHO_SERVER = """\
const express = require('express');
const generated = require('./dist/app').default;
const app = express();
app.use((req, res, next) => {
  const json = res.json.bind(res);
  res.json = (body) => {
    if (req.route) res.set('x-route-methods', Object.keys(req.route.methods).join(','));
    return json({ ...body, method: req.method, pathParameters: res.locals.pathParameters ?? {},
                  query: req.query, headers: req.headers, body: req.body });
  };
  next();
});
app.use('/v1', generated);
const server = app.listen(0, '127.0.0.1', () => console.log(server.address().port));
process.on('SIGTERM', () => server.close(() => process.exit(0)));
"""

# Calls each case's action with its params and prints what the server answered, one JSON
# line per case; a failed call prints its error.
CALLER = """\
const client = require('./client-dist/index.js');
const [port, casesFile] = process.argv.slice(2);
const cases = JSON.parse(require('fs').readFileSync(casesFile, 'utf8'));
client.init({ rootUrl: `http://127.0.0.1:${port}/v1/` });
(async () => {
  for (const { action, params } of cases) {
    try {
      const response = await client[action](params);
      console.log(JSON.stringify(await response.json()));
    } catch (error) {
      console.log(JSON.stringify({ error: String(error), original: String(error.original?.status ?? '') }));
    }
  }
})();
"""

# The handler the user fills in, in the module of the pets tag: GET /pets.
FILLED_IN = "src/modules/pets/routes.ts"
GENERATED_HANDLER = "res.json({ status: 'ok', id: '/pets' });"
USER_HANDLER = "res.json({ status: 'filled in', pets: [] });"
REFUSAL_ADVICE = ("Nothing was written. Keep the changes elsewhere and delete these files to have them written anew, "
                  "or run again with --overwrite-changed to replace them.\n")

# Values that must come through a URL, a query and headers unchanged.
PATH_VALUE = "a b/ü?#%'(x)"
QUERY_VALUES = ["one two", "x&y=z"]
# The bodies each operation is sent, by operationId, and what its handler must see: JSON texts
# of every kind, a form's fields as texts (a repeated name as a list, a deepObject's fields as
# an object); one object for the rest.
BODY = {"name": "Rex", "nested": {"list": [1, None, "ü"]}}
FORM_TYPE = "application/x-www-form-urlencoded"
FORM = {"grant_type": "password", "username": "ü x&y=z", "scope": ["a", "b"], "filter": {"kind": "dog"}}
class NoBody:
    """What a handler finds of a body the application did not parse: no value at all."""

    def __repr__(self):
        return "no body"


NO_BODY = NoBody()
BODIES = {
    "setPetNote": [(None, None), ("a title", "a title")],
    "setPetWeight": [(4.5, 4.5)],
    "setPetTags": [(["a", "ü"], ["a", "ü"])],
    "setPetToys": [([1, None, {"a": "b"}], [1, None, {"a": "b"}]), ([], [])],
    "setPetMotto": [(BODY, BODY), ("ü", "ü"), (0, 0)],
    "recordVisit": [(BODY, BODY), ([{"at": "noon"}], [{"at": "noon"}])],
    "setPetCard": [("a card", NO_BODY)],
    "requestToken": [(FORM, FORM)],
}


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def run(command, cwd, timeout):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
    return result


def listed_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def free_loopback_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def request(port, method, path, body=None):
    data = None if body is None else json.dumps(body).encode()
    headers = {} if body is None else {"Content-Type": "application/json"}
    req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=data, method=method, headers=headers)
    try:
        with urllib.request.urlopen(req, timeout=10) as response:
            return response.status, response.headers.get("Content-Type", ""), response.read().decode()
    except urllib.error.HTTPError as error:
        return error.code, error.headers.get("Content-Type", ""), error.read().decode()


# Requests a client may send to hurt or probe the server, each as method, path, headers and
# body, with the status it must be answered; an error status comes with its name as plain text
# and one line on standard error, whatever the environment (npm run serve is not production).
STATUS_NAMES = {400: "Bad Request", 404: "Not Found", 413: "Payload Too Large", 415: "Unsupported Media Type",
                500: "Internal Server Error"}
FIELDS = "&".join(f"f{index}=1" for index in range(1000))
HOSTILE = [
    ("PUT", "/pets/7/note", {"Content-Type": "application/json"}, b'{"title":', 400),
    ("PUT", "/pets/7/note", {"Content-Type": "text/json"}, b"[1,", 400),
    ("PUT", "/pets/7/note", {"Content-Type": "application/json; charset=x-unknown"}, b'"a"', 415),
    ("PUT", "/pets/7/note", {"Content-Type": "text/json; charset=latin1"}, b'"a"', 415),
    ("POST", "/token", {"Content-Type": FORM_TYPE + "; charset=latin1"}, b"a=1", 415),
    # A bad % escape in a query is no error: the query parser keeps the text as it is.
    ("GET", "/pets?limit=%zz&q=%", {}, None, 200),
    ("PUT", "/pets/7/note", {"Content-Type": "application/json", "Content-Encoding": "x-unknown"}, b'"a"', 415),
    ("PUT", "/pets/7/note", {"Content-Type": "application/json", "Content-Encoding": "gzip"}, b"not gzip", 400),
    # A body over the parser's 100 kB (102,400 bytes).
    ("POST", "/pets", {"Content-Type": "application/json"}, json.dumps({"name": "x" * 200_000}).encode(), 413),
    # Forms: up to 1,000 fields, nested up to 32 brackets deep.
    ("POST", "/token", {"Content-Type": FORM_TYPE}, FIELDS.encode(), 200),
    ("POST", "/token", {"Content-Type": FORM_TYPE}, (FIELDS + "&one=more").encode(), 413),
    ("POST", "/token", {"Content-Type": FORM_TYPE}, ("a" + "[b]" * 32 + "=1").encode(), 200),
    ("POST", "/token", {"Content-Type": FORM_TYPE}, ("a" + "[b]" * 33 + "=1").encode(), 400),
    # A bad % escape in a path parameter: a cut-off sequence, no hex digits, no UTF-8.
    ("GET", "/pets/%E0%A4%A", {}, None, 400),
    ("GET", "/pets/%zz", {}, None, 400),
    ("GET", "/pets/%C0%80", {}, None, 400),
    # JSON nests as deep as the limit lets it: the route's own answer writes no part of it.
    ("PUT", "/pets/7/toys", {"Content-Type": "application/json"}, b"[" * 50_000 + b"]" * 50_000, 200),
]
# Bodies sent byte for byte to the routes that write back what reached them: a JSON text of
# text/json, and none for an empty one or one of a type the application does not parse.
ECHOED_BODIES = [
    ({"Content-Type": "text/json"}, b'{"a": [1, "\xc3\xbc"]}', {"a": [1, "ü"]}),
    ({"Content-Type": "Text/JSON; charset=utf-8"}, b'"note"', "note"),
    ({"Content-Type": "application/vnd.x+json; v=1"}, b"[0, null]", [0, None]),
    ({"Content-Type": "text/json"}, b"", NO_BODY),
    ({"Content-Type": "application/json"}, b"", NO_BODY),
    ({"Content-Type": "text/plain"}, b"a card", NO_BODY),
    ({"Content-Type": "application/octet-stream"}, b"{}", NO_BODY),
]
# Routes of the user's own that fail, one with a client status, some rejecting (an async handler
# that throws, a promise rejected without a reason, async handlers given to use, all and route),
# and what they are answered: a rejection as a thrown error, the server going on to answer the
# next request.
USER_FAILING_ROUTES = (
    "\n  { register: (app: Express) => app.get('/pets-gone', () => { throw Object.assign(new Error('no such pet'), "
    "{ status: 404 }); }) },"
    "\n  { register: (app: Express) => app.get('/pets-odd', () => { throw { secret: 'detail' }; }) },"
    "\n  { register: (app: Express) => app.get('/pets-late', async () => { await Promise.resolve(); "
    "throw new Error('too late'); }) },"
    "\n  { register: (app: Express) => app.get('/pets-never', () => Promise.reject()) },"
    "\n  { register: (app: Express) => app.use('/pets-held', async () => { await Promise.resolve(); "
    "throw new Error('held'); }) },"
    "\n  { register: (app: Express) => app.all('/pets-any', async () => { throw new Error('any'); }) },"
    "\n  { register: (app: Express) => app.route('/pets-routed').get(async () => { throw new Error('routed'); }) },")
USER_FAILURES = [("GET", "/pets-gone", {}, None, 404), ("GET", "/pets-odd", {}, None, 500),
                 ("GET", "/pets-late", {}, None, 500), ("GET", "/pets-never", {}, None, 500),
                 ("GET", "/pets-held", {}, None, 500), ("POST", "/pets-any", {}, None, 500),
                 ("GET", "/pets-routed", {}, None, 500), ("GET", "/pets-count", {}, None, 200)]
# An application the user mounts by use: mounted as it is, knowing where (a handler would not).
USER_MOUNTED_APPLICATION = (
    "\n  { register: (app: Express) => { const sub = express(); sub.get('/', (req: Request, res: Response) => "
    "{ res.json({ mountedAt: sub.mountpath }); }); return app.use('/pets-sub', sub); } },")
# A handler that writes such a value back fails: answered 500, with no detail.
ECHOED_HOSTILE = [("PUT", "/v1/pets/7/toys", {"Content-Type": "application/json"},
                   b"[" * 50_000 + b"]" * 50_000, 500)]


def send_raw(port, method, path, headers, body):
    """Status, Content-Type and text of the answer to a request sent byte for byte."""
    connection = http.client.HTTPConnection("127.0.0.1", int(port), timeout=10)
    try:
        connection.request(method, path, body=body, headers=headers)
        response = connection.getresponse()
        return response.status, response.headers.get("Content-Type", ""), response.read().decode(errors="replace")
    finally:
        connection.close()


def check_hostile(port, cases):
    """Each request answered with its status, an error as its status's name in plain text and
    no stack trace; the lines standard error must then hold, one an error."""
    lines = []
    for method, path, headers, body, status in cases:
        answered = send_raw(port, method, path, headers, body)
        if status < 400:
            if answered[0] != status:
                fail(f"{method} {path} {headers} answered {answered[0]} {answered[2][:300]!r}, expected {status}")
            continue
        expected = (status, "text/plain; charset=utf-8", STATUS_NAMES[status])
        if answered != expected:
            fail(f"{method} {path} {headers} answered {answered[0]} {answered[1]} {answered[2][:300]!r}, "
                 f"expected {expected}")
        lines.append(re.compile(re.escape(f"{method} {path} answered {status}: ") + r'".*"'))
    return lines


def check_echoed_bodies(port):
    """What reached the route of each of ECHOED_BODIES."""
    for headers, body, expected in ECHOED_BODIES:
        status, _, text = send_raw(port, "PUT", "/v1/pets/7/motto", headers, body)
        seen = json.loads(text).get("body", NO_BODY) if status == 200 else text
        if seen != expected:
            fail(f"{headers} {body!r} reached the handler as {seen!r} ({status}), expected {expected!r}")
    print(f"{len(ECHOED_BODIES)} bodies reached the handler as parsed, or as none")


def check_error_lines(stderr, lines):
    """Standard error holds one line per error answered, in order, and no stack trace."""
    got = stderr.splitlines()
    if len(got) != len(lines) or not all(line.fullmatch(text) for line, text in zip(lines, got)):
        fail(f"standard error held {stderr!r}, expected one line per error: {[line.pattern for line in lines]}")


def check_answers(port):
    for method, path, body, expected in [
        ("GET", "/pets/7", None, {"status": "ok", "id": "/pets/:petId"}),
        ("POST", "/pets", {"name": "Rex"}, {"status": "ok", "id": "/pets"}),
        ("GET", "/stores/3/o'clock", None, {"status": "ok", "id": "/stores/:storeId/o'clock"}),
        ("GET", "/charts/c1/image(width=5)", None, {"status": "ok", "id": "/charts/:id/image\\(width=:width\\)"}),
        ("GET", "/charts/c1/image(width=5,height=7)", None,
         {"status": "ok", "id": "/charts/:id/image\\(width=:width,height=:height\\)"}),
    ]:
        status, content_type, text = request(port, method, path, body)
        if status != 200 or not content_type.startswith("application/json") or json.loads(text) != expected:
            fail(f"{method} {path} answered {status} {content_type} {text!r}, expected {expected}")
    status, _, text = request(port, "GET", "/health")
    if status != 200 or text != "Hello World":
        fail(f"GET /health answered {status} {text!r}")
    return check_hostile(port, HOSTILE)


def readme_command():
    """The command line that, as the README says, installs, builds and serves the project."""
    with open(README, encoding="utf-8") as stream:
        match = re.search(r"`(npm install[^`]*)` serves it", stream.read())
    if match is None:
        fail("the README's Express section names no command that serves the project")
    return match.group(1)


def end_process_group(process):
    """SIGTERM to the process's group (a shell, npm and the server), SIGKILL if it stays."""
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def serve_as_readme_says(project):
    """Runs the README's command line in a shell of its own and checks the answers once the
    server says it runs; the whole process group is ended afterwards."""
    port = free_loopback_port()
    command = readme_command()
    server = subprocess.Popen(["sh", "-c", command], cwd=project, env={**os.environ, "PORT": str(port)},
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, start_new_session=True)
    # Standard output line by line, then None when it closes.
    lines = queue.Queue()
    threading.Thread(target=lambda: [*map(lines.put, server.stdout), lines.put(None)], daemon=True).start()
    deadline = time.monotonic() + 360
    seen = []
    try:
        while f"Server is running on port {port}\n" not in seen:
            try:
                line = lines.get(timeout=max(0.1, deadline - time.monotonic()))
            except queue.Empty:
                fail(f"{command!r} did not start the server in time: {''.join(seen)}")
            if line is None:
                fail(f"{command!r} ended with {server.wait()}: {''.join(seen)}{server.stderr.read()}")
            seen.append(line)
        errors = check_answers(port)
    finally:
        end_process_group(server)
    # npm adds its own words on standard error as the server is ended, but no stack trace.
    stderr = server.stderr.read()
    if "node_modules" in stderr or "    at " in stderr or not all(error.search(stderr) for error in errors):
        fail(f"{command!r} wrote on standard error {stderr!r}, expected one line per error and no stack trace")
    print(f"{command!r} served the project, errors answered without a stack trace")


def serve(project, check=check_answers):
    port = free_loopback_port()
    server = subprocess.Popen(["node", "dist/server.js"], cwd=project, env={**os.environ, "PORT": str(port)},
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        first = server.stdout.readline()
        if first != f"Server is running on port {port}\n":
            fail(f"server started with {first!r}; stderr: {server.stderr.read()}")
        lines = check(port)
        server.send_signal(signal.SIGTERM)
        out, err = server.communicate(timeout=20)
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()
    if server.returncode != 0 or out != "SIGTERM signal received: closing HTTP server\nHTTP server closed\n":
        fail(f"server ended with {server.returncode}, output {out!r}, stderr {err!r}")
    check_error_lines(err, lines)


def operation_cases(document):
    """Each tagged operation's action, the params it is called with and what the server must
    see. Action names are the operationIds, or those the client gives an operation without one."""
    cases = []
    for path, item in document["paths"].items():
        for method, operation in item.items():
            # A HEAD answer has no body to tell what reached the route (check_method_routes).
            if method in ("parameters", "head") or not operation.get("tags") or "operationId" not in operation:
                continue
            # Left out of the server: the request would be another operation's.
            if path in LEFT_OUT:
                continue
            params, expected = {}, {"method": method.upper(), "pathParameters": {}, "query": {}, "headers": {},
                                    "body": NO_BODY}
            for parameter in operation.get("parameters", []):
                name, where = parameter["name"], parameter["in"]
                if where == "path":
                    params[name] = expected["pathParameters"][name] = PATH_VALUE
                elif where == "query" and parameter["schema"].get("type") == "array":
                    params[name] = expected["query"][name] = QUERY_VALUES
                elif where == "query":
                    params[name] = 7
                    expected["query"][name] = "7"
                elif where == "header":
                    params[name] = expected["headers"][name.lower()] = "trace 1"
            if "requestBody" not in operation:
                cases.append((operation["operationId"], params, expected))
                continue
            for sent, seen in BODIES.get(operation["operationId"], [(BODY, BODY)]):
                cases.append((operation["operationId"], {**params, "body": sent}, {**expected, "body": seen}))
    return cases


def answer_differs(expected, answer):
    headers = answer.get("headers", {})
    # A body the handler did not see at all (JSON leaves out undefined) is no null body.
    seen = {"body": NO_BODY, **answer, "headers": {name: headers.get(name) for name in expected["headers"]}}
    return any(key not in seen for key in expected) or {key: seen[key] for key in expected} != expected


def check_method_routes(port):
    """A HEAD request reaches its path's HEAD operation, listed before or after the GET; where
    the path has none, Express answers it with the GET route."""
    for method, path, expected in [
        ("HEAD", "/v1/pets/7", "head"),
        ("GET", "/v1/pets/7", "get"),
        ("HEAD", "/v1/pets/7/photo", "head"),
        ("GET", "/v1/pets/7/photo", "get"),
        ("HEAD", "/v1/pets", "get"),
    ]:
        req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", method=method)
        with urllib.request.urlopen(req, timeout=10) as response:
            answered = (response.status, response.headers.get("x-route-methods"))
        if answered != (200, expected):
            fail(f"{method} {path} answered {answered}, expected the {expected} route")
    print("HEAD requests reached their own routes")


def check_client_against_server(binary, project, work):
    """The fetch client of the same document, compiled with the server's tsc, calls every
    operation against the server's modules."""
    client = os.path.join(work, "client")
    run([binary, "generate", "client", "fetch", FIXTURE, "-o", client], work, 60)
    sources = [os.path.join(client, "src", name) for name in sorted(os.listdir(os.path.join(client, "src")))]
    run([os.path.join(project, "node_modules", ".bin", "tsc"), "--strict", "--target", "ES2020", "--lib", "ES2020,DOM",
         "--module", "commonjs", "--outDir", os.path.join(project, "client-dist"), *sources], project, 120)
    with open(FIXTURE, encoding="utf-8") as stream:
        cases = operation_cases(yaml.safe_load(stream))
    cases_file = os.path.join(work, "cases.json")
    with open(cases_file, "w", encoding="utf-8") as stream:
        json.dump([{"action": action, "params": params} for action, params, _ in cases], stream)
    for name, text in (("echo-server.js", ECHO_SERVER), ("caller.js", CALLER)):
        with open(os.path.join(project, name), "w", encoding="utf-8") as stream:
            stream.write(text)
    server = subprocess.Popen(["node", "echo-server.js"], cwd=project, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True)
    try:
        port = server.stdout.readline().strip()
        if not port.isdigit():
            fail(f"echo server started with {port!r}; stderr: {server.stderr.read()}")
        calls = run(["node", "caller.js", port, cases_file], project, 60)
        check_method_routes(port)
        check_echoed_bodies(port)
        lines = check_hostile(port, ECHOED_HOSTILE)
    finally:
        server.send_signal(signal.SIGTERM)
        try:
            _, err = server.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
            raise
    check_error_lines(err, lines)
    answers = [json.loads(line) for line in calls.stdout.splitlines()]
    wrong = [f"{action}({json.dumps(params)}): expected {expected}, answered {answer}"
             for (action, params, expected), answer in zip(cases, answers) if answer_differs(expected, answer)]
    if len(answers) != len(cases) or wrong:
        fail(f"{len(wrong)} of {len(cases)} calls went wrong:\n" + "\n".join(wrong) + f"\n{calls.stderr}")
    print(f"{len(cases)} client calls reached their routes")


# Routes, as "METHOD PATH" (Express's path), where the first must go to Express before the
# second whichever the modules register first.
ROUTED_BEFORE = [
    ("get /users/me", "get /users/:id"),
    ("get /users/me/x", "get /users/:id/x"),
    ("get /a/c/:y", "get /a/:x/b"),
    ("get /items\\(':key'\\)", "get /:anything"),
    ("get /a", "get /a/:x"),
    # A parameter takes any text up to the next literal: the one with more literal text first.
    ("get /charts/:id/image\\(width=:width,height=:height\\)", "get /charts/:id/image\\(width=:width\\)"),
    ("get /f/:name\\.tar\\.gz", "get /f/:name\\.gz"),
    # Express answers a HEAD request with a GET route too.
    ("head /pets/:petId", "get /pets/:petId"),
]
# Routes no order between which matters: they keep the order the modules give.
UNORDERED = [("get /a/:x", "get /a/:y"), ("get /pets", "post /pets")]

# Has the generated route_order.js put each pair of routes in order, registered by two modules
# in both orders, on an application that records what it is given; prints the orders, one JSON
# line a pair and order.
ORDERER = """\
const { registerInOrder } = require('./dist/modules/route_order');
for (const pair of JSON.parse(process.argv[1])) {
  for (const given of [pair, [...pair].reverse()]) {
    const registered = [];
    const app = {};
    for (const method of ['get', 'put', 'post', 'delete', 'options', 'head', 'patch', 'trace']) {
      app[method] = (path) => registered.push(`${method} ${path}`);
    }
    registerInOrder(app, given.map((route) => (app) => app[route.split(' ')[0]](route.split(' ')[1], () => {})));
    console.log(JSON.stringify({ given, registered }));
  }
}
"""


def check_route_order(project):
    """The order route_order.js gives routes of two modules, whichever registers first."""
    pairs = ROUTED_BEFORE + UNORDERED
    ordered = run(["node", "-e", ORDERER, json.dumps(pairs)], project, 60)
    expected = []
    for pair in pairs:
        for given in (list(pair), list(reversed(pair))):
            expected.append({"given": given, "registered": list(pair) if pair in ROUTED_BEFORE else given})
    answers = [json.loads(line) for line in ordered.stdout.splitlines()]
    if answers != expected:
        fail("routes went to Express in another order:\n" + "\n".join(
            f"{answer['given']} became {answer['registered']}" for answer in answers if answer not in expected))
    print(f"{len(pairs)} pairs of routes registered in order")


def generated_texts(project):
    """The text of every file of the project but what npm and the build put there."""
    texts = {}
    for folder, folders, names in os.walk(project):
        folders[:] = [name for name in folders if name not in ("node_modules", "dist", "client-dist")]
        for name in names:
            with open(os.path.join(folder, name), "rb") as stream:
                texts[os.path.relpath(os.path.join(folder, name), project)] = stream.read()
    return texts


def regenerate(binary, project, document, work, name):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as stream:
        json.dump(document, stream)
    return subprocess.run([binary, "generate", "server", "express", path, "-o", project, "--package-name",
                           "pets-server"], cwd=work, capture_output=True, text=True, timeout=60)


def regeneration_told(work, name):
    path = os.path.join(work, name)
    with open(path, encoding="utf-8") as stream:
        return left_out_told(path, json_places(stream.read()))


def check_regenerations(binary, project, work):
    """A handler filled in, the project regenerated from a description that adds an operation
    elsewhere, then from one that changes the handler's own module."""
    filled_in = os.path.join(project, FILLED_IN)
    with open(filled_in, encoding="utf-8") as stream:
        text = stream.read()
    if GENERATED_HANDLER not in text:
        fail(f"{FILLED_IN} holds no {GENERATED_HANDLER!r}: {text}")
    text = text.replace(GENERATED_HANDLER, USER_HANDLER, 1)
    with open(filled_in, "w", encoding="utf-8") as stream:
        stream.write(text)
    with open(FIXTURE, encoding="utf-8") as stream:
        document = yaml.safe_load(stream)
    kennel_id = {"name": "kennelId", "in": "path", "required": True, "schema": {"type": "string"}}
    document["paths"]["/kennels/{kennelId}"] = {"get": {"operationId": "showKennel", "tags": ["kennels"],
                                                        "parameters": [kennel_id],
                                                        "responses": {"200": {"description": "A kennel"}}}}
    elsewhere = regenerate(binary, project, document, work, "elsewhere.json")
    kept = (f"Kept {project}/{FILLED_IN}: it was changed since an earlier run wrote it, and this run has nothing "
            "new for it\n")
    told = regeneration_told(work, "elsewhere.json") + UNTAGGED_TOLD
    if elsewhere.returncode != 0 or elsewhere.stderr != told + kept:
        fail(f"adding an operation elsewhere ended with {elsewhere.returncode}: {elsewhere.stderr!r}")
    with open(filled_in, encoding="utf-8") as stream:
        if stream.read() != text:
            fail(f"{FILLED_IN} was not kept as the user left it")
    # A route of the user's own, added to the module's file, is served beside the generated ones.
    end_of_routes = "\n];\n\nexport function includeMe"
    if end_of_routes not in text:
        fail(f"{FILLED_IN} ends its routes otherwise: {text}")
    text = text.replace(end_of_routes, "\n  { register: (app: Express) => app.get('/pets-count', (req: Request, res: Response) => "
                                       "{ res.json({ count: 0 }); }) }," + USER_MOUNTED_APPLICATION + USER_FAILING_ROUTES
                        + end_of_routes, 1)
    text = "import express from 'express';\n" + text
    # And one before the others, which a parameter of the module's own routes could take.
    start_of_routes = "export const routes = [\n"
    text = text.replace(start_of_routes, start_of_routes + "  { register: (app: Express) => app.get('/pets/mine', "
                        "(req: Request, res: Response) => { res.json({ mine: true }); }) },\n", 1)
    with open(filled_in, "w", encoding="utf-8") as stream:
        stream.write(text)
    # The user takes out the first route of the module whose /users/{id} would take /users/me of
    # another module, were the routes registered by their places in the modules' files.
    accounts = os.path.join(project, "src/modules/accounts/routes.ts")
    with open(accounts, encoding="utf-8") as stream:
        routes = stream.read()
    first = routes.index("  {\n    register:")
    second = routes.index("  {\n    register:", first + 1)
    if "app.get('/users'," not in routes[first:second]:
        fail(f"the first route of src/modules/accounts/routes.ts is another: {routes[first:second]}")
    with open(accounts, "w", encoding="utf-8") as stream:
        stream.write(routes[:first] + routes[second:])
    # And one the user took out of another module's file (its last) is no longer served.
    taken_from = os.path.join(project, "src/modules/app/routes.ts")
    with open(taken_from, encoding="utf-8") as stream:
        routes = stream.read()
    last = routes.rindex("  {\n    register:", 0, routes.index(end_of_routes))
    if "/odata/" not in routes[last:]:
        fail(f"the last route of src/modules/app/routes.ts is another: {routes[last:]}")
    with open(taken_from, "w", encoding="utf-8") as stream:
        stream.write(routes[:last] + routes[routes.index(end_of_routes) + 1:])
    run(["npm", "run", "build"], project, 300)

    def answers(port):
        lines = check_answers(port)
        for path, expected in (("/pets", {"status": "filled in", "pets": []}),
                               ("/kennels/k1", {"status": "ok", "id": "/kennels/:kennelId"}),
                               ("/pets-count", {"count": 0}),
                               ("/pets-sub", {"mountedAt": "/pets-sub"}),
                               ("/pets/mine", {"mine": True}),
                               ("/users/me", {"status": "ok", "id": "/users/me"}),
                               ("/users/u1", {"status": "ok", "id": "/users/:id"})):
            status, _, answer = request(port, "GET", path)
            if status != 200 or json.loads(answer) != expected:
                fail(f"after the regeneration GET {path} answered {status} {answer!r}, expected {expected}")
        # The application's last handler answers what no route takes.
        for path in ("/odata/Items('k')", "/users"):
            status, _, answer = request(port, "GET", path)
            if answer != "Hello World":
                fail(f"the route taken out, GET {path}, answered {status} {answer!r}")
        return lines + check_hostile(port, USER_FAILURES)

    serve(project, answers)
    print("regenerated with an operation added elsewhere, the filled-in handler and the user's routes kept")
    document["paths"]["/pets/{petId}/toys"] = {"get": {"operationId": "listToys", "tags": ["pets"],
                                                       "parameters": [{**kennel_id, "name": "petId"}],
                                                       "responses": {"200": {"description": "The toys"}}}}
    before = generated_texts(project)
    own = regenerate(binary, project, document, work, "own.json")
    refusal = f"Not overwriting {project}/{FILLED_IN}: an earlier run wrote it and it was changed since\n"
    told = regeneration_told(work, "own.json") + UNTAGGED_TOLD
    if own.returncode != 1 or own.stderr != told + refusal + REFUSAL_ADVICE:
        fail(f"changing the filled-in module's operations ended with {own.returncode}: {own.stderr!r}")
    if generated_texts(project) != before:
        fail("the refused regeneration changed the project")
    print("the regeneration that changes the filled-in module's operations refused and wrote nothing")


def main():
    binary = os.path.abspath(sys.argv[1])
    for tool in ("node", "npm"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing; scripts/setup.sh installs it")
    with tempfile.TemporaryDirectory(prefix="zarvane-express-") as work:
        project = os.path.join(work, "out")
        generated = run([binary, "generate", "server", "express", FIXTURE, "-o", project, "--package-name",
                         "pets-server"], work, 60)
        with open(FIXTURE, encoding="utf-8") as stream:
            told = left_out_told(FIXTURE, yaml_places(stream.read())) + UNTAGGED_TOLD
        if generated.stderr != told:
            fail(f"standard error {generated.stderr!r}, expected {told!r}")
        if listed_files(project) != EXPECTED_FILES:
            fail(f"generated {sorted(listed_files(project))}")
        package = json.load(open(os.path.join(project, "package.json")))
        if package["name"] != "pets-server" or package["version"] != "0.1.0":
            fail(f"package.json names {package['name']!r} {package['version']!r}")
        serve_as_readme_says(project)
        serve(project)
        check_route_order(project)
        check_client_against_server(binary, project, work)
        check_regenerations(binary, project, work)


if __name__ == "__main__":
    main()
