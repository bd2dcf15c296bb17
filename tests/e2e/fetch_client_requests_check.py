"""Generates the fetch client of a document with every query style, path and header values
in simple style, parameters described by a media type, dot segments among path values,
a path parameter and a query or header parameter of one name (each its own argument),
request bodies of every kind (sent as the first JSON media type, else the first, in the
document's order; JSON text under every media type JSON by name, text/json too; under a
range a value other than text or binary as JSON text with application/json) and paths that
share a path item; compiles it with the TypeScript compiler (--strict
--isolatedModules) and calls its actions under node against a server on 127.0.0.1 that
records each request. Every request must come as OpenAPI serialises it: method, path and
query byte for byte, headers, Content-Type and body (a multipart body read by Python's
email parser), a Date as its ISO text and the authorisation cookie as a cookie header (or,
as in a browser, as fetch's credentials). Nested deepObject values (arrays of objects,
arrays of arrays, objects in arrays) must come in brackets all the way down, as Node's
URLSearchParams reads the query or the URL-encoded body. A path value that would make a dot segment must
be refused before anything is sent. The compiler comes from tests/yaml_readers
(scripts/setup.sh); its absence is a failure.

Usage: fetch_client_requests_check.py ZARVANE_BINARY
"""

import email.parser
import email.policy
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
TSC = os.path.join(HERE, "..", "yaml_readers", "node_modules", ".bin", "tsc")


def query(name, style=None, explode=None, schema_type="array"):
    parameter = {"name": name, "in": "query", "schema": {"type": schema_type}}
    if style is not None:
        parameter["style"] = style
    if explode is not None:
        parameter["explode"] = explode
    return parameter


def body_operation(operation_id, media_type, encoding=None, *later_media_types):
    """A POST whose body offers the media type, then the later ones, in this order."""
    content = {media_type: {"encoding": encoding} if encoding else {}}
    content.update({name: {} for name in later_media_types})
    return {"post": {"operationId": operation_id, "requestBody": {"content": content},
                     "responses": {"200": {"description": "ok"}}}}


def content(name, where, media_type):
    return {"name": name, "in": where, "required": where == "path", "content": {media_type: {}}}


FORM = "application/x-www-form-urlencoded"

DOCUMENT = {
    "openapi": "3.1.0",
    "info": {"title": "Requests", "version": "1"},
    "paths": {
        "/search": {"get": {"operationId": "search", "responses": {"200": {"description": "ok"}}, "parameters": [
            query("form"), query("fields", explode=False), query("point", explode=False, schema_type="object"),
            query("color", schema_type="object"), query("space", "spaceDelimited"),
            query("pipe", "pipeDelimited", explode=False), query("metadata", "deepObject", True, "object"),
            query("cart", "deepObject", True, "object"), query("expand", "deepObject", True),
            query("filters"), query("q", schema_type="string"),
            {"name": "X-List", "in": "header", "schema": {"type": "array"}},
            {"name": "X-Object", "in": "header", "explode": True, "schema": {"type": "object"}},
            content("filter", "query", "application/json"), content("note", "query", "text/plain"),
            content("X-Filter", "header", "application/problem+json"), content("title", "query", "text/json"),
        ]}},
        "/reports/{range}": {"get": {"operationId": "report", "responses": {"200": {"description": "ok"}},
                                     "parameters": [content("range", "path", "application/json")]}},
        "/files/{id}/versions/{version}": {"delete": {
            "operationId": "deleteVersion", "responses": {"204": {"description": "gone"}}, "parameters": [
                {"name": "id", "in": "path", "required": True, "schema": {"type": "string"}},
                {"name": "version", "in": "path", "required": True, "schema": {"type": "string"}},
            ]}},
        "/points/{p}/{q}": {"get": {
            "operationId": "point", "responses": {"200": {"description": "ok"}}, "parameters": [
                {"name": "p", "in": "path", "required": True, "explode": True, "schema": {"type": "object"}},
                {"name": "q", "in": "path", "required": True, "schema": {"type": "object"}},
            ]}},
        # A path parameter and a query or header parameter of one name: the first keeps the
        # name, the second is numbered.
        "/scripts/{id}/{scope}": {
            "parameters": [{"name": "id", "in": "path", "required": True, "schema": {"type": "string"}}],
            "put": {"operationId": "putScript", "responses": {"200": {"description": "ok"}}, "parameters": [
                {"name": "scope", "in": "path", "required": True, "schema": {"type": "string"}},
                {"name": "scope", "in": "query", "schema": {"type": "string"}}]},
            "get": {"operationId": "getScript", "responses": {"200": {"description": "ok"}}, "parameters": [
                {"name": "scope", "in": "path", "required": True, "schema": {"type": "string"}},
                {"name": "scope", "in": "header", "schema": {"type": "string"}}]}},
        "/json": body_operation("sendJson", "application/json"),
        "/form": body_operation("sendForm", "application/x-www-form-urlencoded"),
        "/multipart": body_operation("sendMultipart", "multipart/form-data"),
        # Fields sent as their encodings say: query styles for a URL-encoded body (a field with
        # no style given keeps the default), content types for multipart parts.
        "/customers": body_operation("createCustomer", FORM, {
            "metadata": {"style": "deepObject", "explode": True}, "tags": {"style": "form", "explode": False},
            "items": {"style": "deepObject", "explode": True}, "cart": {"style": "deepObject", "explode": True},
            "grid": {"style": "deepObject", "explode": True}, "expand": {"style": "deepObject", "explode": True},
            "ids": {"explode": False}, "note": {"contentType": "application/json"}}),
        "/photos": body_operation("uploadPhoto", "multipart/form-data", {
            "meta": {"contentType": "application/json"}, "photo": {"contentType": "image/png"},
            "kinds": {"contentType": "image/png, image/jpeg"}, "caption": {"contentType": "Text/Plain"}}),
        # A body goes as the document's first media type, not the first in byte order.
        "/calls": body_operation("acceptCall", "multipart/form-data", {"session": {"contentType": "application/json"}},
                                 "application/sdp"),
        "/table": body_operation("sendTable", "text/csv", None, "application/xml"),
        "/text": body_operation("sendText", "text/plain; charset=utf-8"),
        "/binary": body_operation("sendBinary", "application/octet-stream"),
        # JSON by name under any top type, and ranges, which name no one type.
        "/text-json": body_operation("sendTextJson", "text/json"),
        "/note": body_operation("sendNote", "application/vnd.note+json; v=1"),
        "/anything": body_operation("sendAnything", "*/*"),
        "/application": body_operation("sendApplication", "application/*"),
        # One path item shared by two paths, and reached through a third path's reference to
        # one of them: each path has its own actions.
        "/drafts/{id}": {"$ref": "#/components/pathItems/Post"},
        "/posts/{id}": {"$ref": "#/components/pathItems/Post"},
        "/pages/{id}": {"$ref": "#/paths/~1posts~1%7Bid%7D"},
    },
    "components": {"pathItems": {"Post": {
        "parameters": [{"name": "id", "in": "path", "required": True, "schema": {"type": "string"}}],
        "get": {"responses": {"200": {"description": "ok"}}},
        "delete": {"operationId": "deletePost", "responses": {"204": {"description": "gone"}}},
    }}},
}

# Calls each case's action with its params and extra params, marked by an X-Forwarded-For
# header of its index, after setting the case's authorisation cookie if it gives one and
# with a window object if it runs as in a browser; prints one JSON line per case: sent, or
# the error raised. {"$bytes": [...]} stands for a Uint8Array, {"$blob": text, "type": type}
# for a Blob, {"$date": text} for a Date. The credentials fetch is asked for come to the
# server as an X-Credentials header.
CALLER = """\
const client = require('./dist/index.js');
const [port, casesFile] = process.argv.slice(2);
const revive = (key, value) => value && value.$bytes ? Uint8Array.from(value.$bytes)
    : value && value.$blob !== undefined ? new Blob([value.$blob], { type: value.type })
    : value && value.$date !== undefined ? new Date(value.$date) : value;
const cases = JSON.parse(require('fs').readFileSync(casesFile, 'utf8'), revive);
const fetcher = (url, init) => {
  const headers = new Headers(init.headers);
  if (init.credentials) headers.set('X-Credentials', init.credentials);
  return fetch(url, { ...init, headers });
};
client.init({ rootUrl: `http://127.0.0.1:${port}/v1`, fetcher });
(async () => {
  for (const [index, { action, params, extra, cookie, browser }] of cases.entries()) {
    if (browser) globalThis.window = {};
    try {
      if (cookie) client.setAuthCookie(...cookie);
      await client[action](params, { ...extra, xForwardedFor: String(index) });
      console.log(JSON.stringify({ sent: true }));
    } catch (error) {
      console.log(JSON.stringify({ error: `${error.kind}: ${error.message}` }));
    }
    delete globalThis.window;
  }
})();
"""

def call(action, **options):
    """An action called with options: extra (more extra params), cookie (the arguments of
    setAuthCookie, called first) or browser (True: with a window object)."""
    return {"action": action, **options}


DATE = {"$date": "2026-05-01T10:00:00Z"}
ISO = "2026-05-01T10:00:00.000Z"
ISO_ENCODED = "2026-05-01T10%3A00%3A00.000Z"
BAD_COOKIE = "config: Expected a cookie name of token characters and a value of cookie characters"

# action (or call(...)), params; then what the server must see: method, path with query,
# the headers named (Content-Type among them for bodies; None: absent), the body as bytes
# or as multipart parts (name, file name, type, content); or the error the action raises
# instead of sending. The stored cookie stays set for the cases after the one that sets it.
CASES = [
    ("search", {"form": ["a b", "c,d"]}, "GET", "/v1/search?form=a%20b&form=c%2Cd"),
    ("search", {"form": []}, "GET", "/v1/search"),
    ("search", {"fields": ["name", "size"]}, "GET", "/v1/search?fields=name,size"),
    ("search", {"point": {"x": 1, "y": "a,b"}}, "GET", "/v1/search?point=x,1,y,a%2Cb"),
    ("search", {"color": {"R": 100, "G": 200}}, "GET", "/v1/search?R=100&G=200"),
    ("search", {"space": ["a", "b"]}, "GET", "/v1/search?space=a%20b"),
    ("search", {"pipe": ["x", "y*"]}, "GET", "/v1/search?pipe=x%7Cy%2A"),
    ("search", {"metadata": {"env": "prod", "a b": "c&d"}}, "GET",
     "/v1/search?metadata%5Benv%5D=prod&metadata%5Ba%20b%5D=c%26d"),
    ("search", {"filters": [{"k": "v"}]}, "GET", "/v1/search?filters=%7B%22k%22%3A%22v%22%7D"),
    ("search", {"q": "\u00fc&=+'"}, "GET", "/v1/search?q=%C3%BC%26%3D%2B%27"),
    ("search", {"q": True, "fields": [1, 2], "form": ["x"]}, "GET", "/v1/search?fields=1,2&form=x&q=true"),
    ("search", {"X-List": ["a", "b"], "X-Object": {"a": 1, "b": 2}}, "GET", "/v1/search",
     {"X-List": "a,b", "X-Object": "a=1,b=2"}),
    ("deleteVersion", {"id": "a b/c", "version": "1"}, "DELETE", "/v1/files/a%20b%2Fc/versions/1"),
    ("deleteVersion", {"id": ["1", "2"], "version": "..."}, "DELETE", "/v1/files/1,2/versions/..."),
    ("deleteVersion", {"id": "1", "version": ".."}, "config: Path parameter version is \"..\", a dot segment, "
     "which URLs remove"),
    ("deleteVersion", {"id": ".", "version": "1"}, "config: Path parameter id is \".\", a dot segment, "
     "which URLs remove"),
    ("point", {"p": {"x": 1, "y": 2}, "q": {"x": 1, "y": 2}}, "GET", "/v1/points/x=1,y=2/x,1,y,2"),
    ("putScript", {"id": "7", "scope": "a", "scope2": "b c"}, "PUT", "/v1/scripts/7/a?scope=b%20c"),
    ("putScript", {"id": "7", "scope": "a"}, "PUT", "/v1/scripts/7/a"),
    ("getScript", {"id": "7", "scope": "a", "scope2": "h"}, "GET", "/v1/scripts/7/a", {"scope": "h"}),
    ("getScript", {"id": "7", "scope": "a"}, "GET", "/v1/scripts/7/a", {"scope": None}),
    # Paths sharing a path item: the operationId names the first path's action, the method
    # and path the others'.
    ("getDraftsId", {"id": "d 1"}, "GET", "/v1/drafts/d%201"),
    ("deletePost", {"id": "d1"}, "DELETE", "/v1/drafts/d1"),
    ("getPostsId", {"id": "p1"}, "GET", "/v1/posts/p1"),
    ("deletePostsId", {"id": "p1"}, "DELETE", "/v1/posts/p1"),
    ("getPagesId", {"id": "a/b"}, "GET", "/v1/pages/a%2Fb"),
    ("deletePagesId", {"id": "a1"}, "DELETE", "/v1/pages/a1"),
    ("sendJson", {"body": {"a": [1, None, "\u00fc"]}}, "POST", "/v1/json", {"Content-Type": "application/json"},
     '{"a":[1,null,"\u00fc"]}'.encode()),
    ("sendForm", {"body": {"name": "Rex Jr.", "tags": ["a", "b&c"], "meta": {"k": 1}, "none": None}}, "POST",
     "/v1/form", {"Content-Type": FORM}, b"name=Rex%20Jr.&tags=a&tags=b%26c&meta=%7B%22k%22%3A1%7D"),
    ("createCustomer", {"body": {"name": "Jo", "metadata": {"order": "6735", "a b": "c&d"}, "tags": ["a", "b,c"],
                                 "ids": [1, 2], "note": {"k": 1}}}, "POST", "/v1/customers", {"Content-Type": FORM},
     b"name=Jo&metadata%5Border%5D=6735&metadata%5Ba%20b%5D=c%26d&tags=a,b%2Cc&ids=1,2&note=%7B%22k%22%3A1%7D"),
    # A text declared text/plain stays a field: as a Blob it would become a file.
    ("uploadPhoto", {"body": {"meta": {"k": 1}, "photo": {"$blob": "PNG", "type": ""}, "kinds": "x", "caption": "hi"}},
     "POST", "/v1/photos", {},
     [("meta", "blob", "application/json", b'{"k":1}'), ("photo", "blob", "image/png", b"PNG"),
      ("kinds", None, "text/plain", b"x"), ("caption", None, "text/plain", b"hi")]),
    ("sendForm", {"body": "raw=text"}, "POST", "/v1/form", {"Content-Type": FORM}, b"raw=text"),
    ("sendMultipart", {"body": {"name": "Rex", "tags": ["a", "b"], "photo": {"$blob": "PNG\u00fc", "type": "image/png"},
                                "meta": {"k": 1}}}, "POST", "/v1/multipart", {},
     [("name", None, "text/plain", b"Rex"), ("tags", None, "text/plain", b"a"), ("tags", None, "text/plain", b"b"),
      ("photo", "blob", "image/png", "PNG\u00fc".encode()), ("meta", None, "text/plain", b'{"k":1}')]),
    ("acceptCall", {"body": {"sdp": "v=0", "session": {"model": "m"}}}, "POST", "/v1/calls", {},
     [("sdp", None, "text/plain", b"v=0"), ("session", "blob", "application/json", b'{"model":"m"}')]),
    # A part of a JSON type holds JSON text whatever the value: a string or a Date quoted.
    ("acceptCall", {"body": {"sdp": "v=0", "session": "s 1"}}, "POST", "/v1/calls", {},
     [("sdp", None, "text/plain", b"v=0"), ("session", "blob", "application/json", b'"s 1"')]),
    ("acceptCall", {"body": {"session": DATE}}, "POST", "/v1/calls", {},
     [("session", "blob", "application/json", f'"{ISO}"'.encode())]),
    ("sendTable", {"body": "a,b\n1,2"}, "POST", "/v1/table", {"Content-Type": "text/csv"}, b"a,b\n1,2"),
    ("sendText", {"body": "hello \u00fc"}, "POST", "/v1/text", {"Content-Type": "text/plain; charset=utf-8"},
     "hello \u00fc".encode()),
    ("sendBinary", {"body": {"$bytes": [0, 1, 255, 10]}}, "POST", "/v1/binary",
     {"Content-Type": "application/octet-stream"}, b"\x00\x01\xff\n"),
    # A media type JSON by name takes JSON text of any value, with that media type.
    ("sendTextJson", {"body": {"a": [1, None, "\u00fc"]}}, "POST", "/v1/text-json", {"Content-Type": "text/json"},
     '{"a":[1,null,"\u00fc"]}'.encode()),
    ("sendTextJson", {"body": "x"}, "POST", "/v1/text-json", {"Content-Type": "text/json"}, b'"x"'),
    ("sendNote", {"body": [True, 1.5]}, "POST", "/v1/note", {"Content-Type": "application/vnd.note+json; v=1"},
     b"[true,1.5]"),
    # Under a range a value other than text or binary goes as JSON text with application/json;
    # text and binary as they are, with the type fetch gives them (none for bytes).
    ("sendAnything", {"body": {"title": "T", "tags": ["a"]}}, "POST", "/v1/anything",
     {"Content-Type": "application/json"}, b'{"title":"T","tags":["a"]}'),
    ("sendAnything", {"body": [1, {"k": None}]}, "POST", "/v1/anything", {"Content-Type": "application/json"},
     b'[1,{"k":null}]'),
    ("sendAnything", {"body": 42}, "POST", "/v1/anything", {"Content-Type": "application/json"}, b"42"),
    ("sendAnything", {"body": None}, "POST", "/v1/anything", {"Content-Type": "application/json"}, b"null"),
    ("sendAnything", {"body": "a,b"}, "POST", "/v1/anything", {"Content-Type": "text/plain;charset=UTF-8"}, b"a,b"),
    ("sendAnything", {"body": {"$bytes": [0, 255]}}, "POST", "/v1/anything", {"Content-Type": None}, b"\x00\xff"),
    ("sendApplication", {"body": {"k": True}}, "POST", "/v1/application", {"Content-Type": "application/json"},
     b'{"k":true}'),
    ("sendApplication", {"body": {"$blob": "PNG", "type": "image/png"}}, "POST", "/v1/application",
     {"Content-Type": "image/png"}, b"PNG"),
    # A parameter described by a media type goes whole under its name: JSON text for a JSON
    # type (a string quoted), the text itself for another.
    ("search", {"filter": {"a": 1}}, "GET", "/v1/search?filter=%7B%22a%22%3A1%7D"),
    ("search", {"filter": "x y", "note": "a b"}, "GET", "/v1/search?filter=%22x%20y%22&note=a%20b"),
    ("search", {"X-Filter": {"a": [1, "b"]}}, "GET", "/v1/search", {"X-Filter": '{"a":[1,"b"]}'}),
    ("report", {"range": [1, 2]}, "GET", "/v1/reports/%5B1%2C2%5D"),
    ("search", {"title": "x y"}, "GET", "/v1/search?title=%22x%20y%22"),
    ("report", {}, "config: Path parameter range is not set"),
    # A Date goes as its ISO text wherever it is sent, as it does in JSON.
    ("search", {"q": DATE, "form": [DATE], "metadata": {"at": DATE}, "filter": DATE, "X-List": [DATE]}, "GET",
     f"/v1/search?filter=%22{ISO_ENCODED}%22&form={ISO_ENCODED}&metadata%5Bat%5D={ISO_ENCODED}&q={ISO_ENCODED}",
     {"X-List": ISO}),
    ("deleteVersion", {"id": DATE, "version": "1"}, "DELETE", f"/v1/files/{ISO_ENCODED}/versions/1"),
    ("sendForm", {"body": {"at": DATE, "days": [DATE]}}, "POST", "/v1/form", {"Content-Type": FORM},
     f"at={ISO_ENCODED}&days={ISO_ENCODED}".encode()),
    ("sendMultipart", {"body": {"at": DATE}}, "POST", "/v1/multipart", {}, [("at", None, "text/plain", ISO.encode())]),
    ("sendJson", {"body": {"at": DATE}}, "POST", "/v1/json", {}, f'{{"at":"{ISO}"}}'.encode()),
    ("sendApplication", {"body": DATE}, "POST", "/v1/application", {"Content-Type": "application/json"},
     f'"{ISO}"'.encode()),
    ("search", {"q": {"$date": "not a date"}}, "config: Cannot send an invalid Date"),
    # The authorisation cookie: none set sends none, also as in a browser; one given with the
    # call or stored goes as a cookie header, and as credentials in a browser. A name or value
    # that would change the header is refused.
    ("search", {}, "GET", "/v1/search", {"Cookie": None}),
    (call("search", browser=True), {}, "GET", "/v1/search", {"Cookie": None, "X-Credentials": None}),
    (call("search", extra={"authCookieName": "sid", "authCookie": "abc"}), {}, "GET", "/v1/search",
     {"Cookie": "sid=abc"}),
    (call("search", extra={"authCookieName": "sid", "authCookie": "a; admin=1"}), {}, BAD_COOKIE),
    (call("search", cookie=["session", "s1"]), {}, "GET", "/v1/search", {"Cookie": "session=s1"}),
    (call("search", cookie=["session", "s 2"]), {}, BAD_COOKIE),
    (call("search", extra={"authCookie": "\"s3\""}), {}, "GET", "/v1/search", {"Cookie": 'session="s3"'}),
    ("search", {}, "GET", "/v1/search", {"Cookie": "session=s1"}),
    (call("search", browser=True), {}, "GET", "/v1/search", {"Cookie": None, "X-Credentials": "include"}),
]

# Nested deepObject values, in a query parameter and in a URL-encoded field: brackets all the
# way down, arrays numbered from 0 over the items sent (null ones are not). Judged by the
# name and value pairs Node's URLSearchParams reads from the query or the body, in order.
ITEMS = [{"amount": 5, "currency": "eur"}, None, {"amount": 7, "tax_rates": ["t1", "t 2"]}]
ITEM_PAIRS = [("items[0][amount]", "5"), ("items[0][currency]", "eur"), ("items[1][amount]", "7"),
              ("items[1][tax_rates][0]", "t1"), ("items[1][tax_rates][1]", "t 2")]
CART = {"currency": "eur", "line_items": [{"sku": "A1", "quantity": 2}, {"sku": "B&2", "meta": {"gift": True}}],
        "empty": [], "at": DATE}
CART_PAIRS = [("cart[currency]", "eur"), ("cart[line_items][0][sku]", "A1"), ("cart[line_items][0][quantity]", "2"),
              ("cart[line_items][1][sku]", "B&2"), ("cart[line_items][1][meta][gift]", "true"), ("cart[at]", ISO)]
GRID = [[1, 2], [], [[3]]]
GRID_PAIRS = [("grid[0][0]", "1"), ("grid[0][1]", "2"), ("grid[2][0][0]", "3")]
EXPAND_PAIRS = [("expand[0]", "customer"), ("expand[1]", "invoice.lines")]
DEEP_CASES = [
    ("search", {"cart": CART, "expand": ["customer", "invoice.lines"]}, "query", CART_PAIRS + EXPAND_PAIRS),
    ("search", {"expand": [], "cart": {"line_items": [None]}}, "query", []),
    ("createCustomer", {"body": {"name": "Jo", "items": ITEMS, "cart": CART, "grid": GRID,
                                 "expand": ["customer", "invoice.lines"]}}, "form",
     [("name", "Jo"), *ITEM_PAIRS, *CART_PAIRS, *GRID_PAIRS, *EXPAND_PAIRS]),
]


class Recorder(http.server.BaseHTTPRequestHandler):
    """Keeps every request by its X-Forwarded-For mark and answers 200 with {}."""
    requests = {}

    def answer(self):
        length = int(self.headers.get("Content-Length", 0))
        Recorder.requests[self.headers.get("X-Forwarded-For")] = {
            "method": self.command, "path": self.path, "headers": self.headers, "body": self.rfile.read(length)}
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")

    do_GET = do_POST = do_PUT = do_DELETE = answer

    def log_message(self, *arguments):
        pass


def multipart_parts(request):
    """(name, file name, type, content) of each part, as Python's email parser reads them."""
    head = f"Content-Type: {request['headers'].get('Content-Type')}\r\n\r\n".encode()
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + request["body"])
    if not message.is_multipart():
        return f"not multipart: {request['headers'].get('Content-Type')}"
    return [(part.get_param("name", header="content-disposition"), part.get_filename(), part.get_content_type(),
             part.get_payload(decode=True)) for part in message.iter_parts()]


def case_failure(index, case, outcome):
    action, params, *expected = case
    if len(expected) == 1:
        sent = Recorder.requests.get(str(index))
        if outcome.get("error") != expected[0] or sent is not None:
            return f"expected the error {expected[0]!r} and no request, got {outcome} and {sent}"
        return None
    method, path, headers, body = expected + [None] * (4 - len(expected))
    headers = headers or {}
    sent = Recorder.requests.get(str(index))
    if sent is None:
        return f"nothing reached the server: {outcome}"
    seen = {"method": sent["method"], "path": sent["path"],
            "headers": {name: sent["headers"].get(name) for name in headers}}
    wanted = {"method": method, "path": path, "headers": headers}
    if isinstance(body, list):
        content_type = sent["headers"].get("Content-Type", "")
        seen["multipart"], wanted["multipart"] = content_type.startswith("multipart/form-data; boundary="), True
        seen["body"] = multipart_parts(sent)
    elif body is not None:
        seen["body"] = sent["body"]
    if body is not None:
        wanted["body"] = body
    return None if seen == wanted else f"expected {wanted}, the server saw {seen}"


def decoded_pairs(texts):
    """The name and value pairs Node's URLSearchParams reads from each text."""
    decoder = "const texts = JSON.parse(require('fs').readFileSync(0, 'utf8'));\n" \
              "console.log(JSON.stringify(texts.map((text) => [...new URLSearchParams(text)])));"
    read = subprocess.run(["node", "-e", decoder], input=json.dumps(texts), capture_output=True, text=True,
                          timeout=60)
    if read.returncode != 0:
        sys.exit(f"node could not decode the queries:\n{read.stderr}")
    return [[tuple(pair) for pair in pairs] for pairs in json.loads(read.stdout)]


def deep_case_failures(first_index, outcomes):
    """The failures of the nested deepObject cases, marked from first_index on."""
    texts, failures = [], []
    for index, (action, params, where, pairs) in enumerate(DEEP_CASES, first_index):
        sent = Recorder.requests.get(str(index))
        if sent is None:
            failures.append(f"{action}: nothing reached the server: {outcomes[index]}")
            texts.append("")
        elif where == "query":
            texts.append(sent["path"].partition("?")[2])
        else:
            texts.append(sent["body"].decode())
            if sent["headers"].get("Content-Type") != FORM:
                failures.append(f"{action}: sent as {sent['headers'].get('Content-Type')}")
    for (action, params, where, pairs), text, read in zip(DEEP_CASES, texts, decoded_pairs(texts)):
        status = "ok" if read == pairs else "FAIL"
        print(f"{status}  {action}({json.dumps(params)}) in the {where}" +
              ("" if read == pairs else f": sent {text!r}, read {read}, expected {pairs}"))
        if read != pairs:
            failures.append(action)
    return failures


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command[:4])} failed ({result.returncode}):\n{result.stdout}{result.stderr}")


def compile_and_call(client, cases, timeout):
    """Compiles the generated client in the folder with tsc, then calls the cases (as CALLER
    reads them) under node against a Recorder on 127.0.0.1; the finished node process."""
    sources = [os.path.join(client, "src", name) for name in sorted(os.listdir(os.path.join(client, "src")))]
    run([TSC, "--strict", "--isolatedModules", "--target", "ES2020", "--lib", "ES2020,DOM", "--module", "commonjs",
         "--outDir", os.path.join(client, "dist"), *sources])
    with open(os.path.join(client, "cases.json"), "w", encoding="utf-8") as stream:
        json.dump(cases, stream)
    with open(os.path.join(client, "caller.js"), "w", encoding="utf-8") as stream:
        stream.write(CALLER)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        return subprocess.run(["node", "caller.js", str(server.server_address[1]), "cases.json"], cwd=client,
                              capture_output=True, text=True, timeout=timeout)
    finally:
        server.shutdown()


def main():
    zarvane = sys.argv[1]
    if not os.access(TSC, os.X_OK):
        sys.exit(f"tsc is missing at {TSC}: run scripts/setup.sh")
    with tempfile.TemporaryDirectory() as work:
        document = os.path.join(work, "requests.json")
        with open(document, "w", encoding="utf-8") as stream:
            json.dump(DOCUMENT, stream)
        client = os.path.join(work, "client")
        run([zarvane, "generate", "client", "fetch", document, "-o", client])
        calls = compile_and_call(client, [{"params": params, **(action if isinstance(action, dict) else call(action))}
                                          for action, params, *_ in CASES + DEEP_CASES], 120)
    outcomes = [json.loads(line) for line in calls.stdout.splitlines()]
    if calls.returncode != 0 or len(outcomes) != len(CASES) + len(DEEP_CASES):
        sys.exit(f"node caller.js failed ({calls.returncode}):\n{calls.stdout}{calls.stderr}")
    failures = 0
    for index, (case, outcome) in enumerate(zip(CASES, outcomes)):
        failure = case_failure(index, case, outcome)
        print(f"{'FAIL' if failure else 'ok'}  {json.dumps(case[0])}({json.dumps(case[1])})" +
              (f": {failure}" if failure else ""))
        failures += failure is not None
    failures += len(deep_case_failures(len(CASES), outcomes))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
