"""A server on 127.0.0.1 that records the requests it receives and answers each with an
empty JSON object, or as an operation's document says (documented_answer), and the means to
send an example request's cURL text (by bash with the real curl) or fetch text (by node's own
fetch) to it.

  with RecordingServer() as server:
      request, failure = server.send("cURL", example["curl"], folder, documented_answer(operation))
"""
import http.server
import json
import os
import subprocess
import threading

# A request is given this long; a server that never answers must not hold the test.
TIMEOUT_SECONDS = 60


# Status, Content-Type and body of an answer; a body of None is no content at all.
EMPTY_OBJECT = (200, "application/json", b"{}")

# Reads the JSON an example text left in `json`, when it read one: printed after the text.
PRINT_READ = "\nif (typeof json !== 'undefined') console.log(JSON.stringify(json));"


def is_json(media_type):
    """Whether a content key names JSON: a subtype json, or a +json one, parameters aside."""
    bare = media_type.split(";")[0].strip().lower()
    return "*" not in bare and (bare.endswith("/json") or bare.endswith("+json"))


def documented_answer(operation):
    """The answer to an operation as its document gives it: the status of its first success
    response (2XX, else default; a range as its first status), with the example (else {}) of
    its first JSON content as that content's type, else no content."""
    responses = operation.get("responses", {})
    status = next((key for key in responses if str(key).startswith("2")), "default" if "default" in responses else None)
    if status is None:
        return 200, None, None
    content = responses[status].get("content", {})
    code = int(status) if str(status).isdigit() else 200
    media_type = next((name for name in content if is_json(name)), None)
    if media_type is None:
        return code, None, None
    return code, media_type, json.dumps(content[media_type].get("example", {})).encode()


class Recorder(http.server.BaseHTTPRequestHandler):
    requests = []
    answer = EMPTY_OBJECT

    def record(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        Recorder.requests.append({"method": self.command, "path": self.path,
                                  "type": self.headers.get("Content-Type", ""), "body": body})
        status, content_type, content = Recorder.answer
        self.send_response(status)
        if content_type is not None:
            self.send_header("Content-Type", content_type)
        # An answer to HEAD has no content, and a 204 not even a length.
        if self.command != "HEAD" and status != 204:
            self.send_header("Content-Length", str(len(content or b"")))
        self.end_headers()
        if self.command != "HEAD" and content:
            self.wfile.write(content)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = do_HEAD = record

    def log_message(self, *arguments):
        pass


class RecordingServer:
    def __enter__(self):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.port = self.server.server_address[1]
        return self

    def __exit__(self, *exception):
        self.server.shutdown()
        self.server.server_close()

    def send(self, sent_by, text, folder, answer=EMPTY_OBJECT):
        """Runs the example's text ("cURL" or "fetch") in the folder, the server giving the
        answer; gives the one request the server received meanwhile, with under "read" the value
        a fetch text read as JSON (None when it read none), or, when the run failed (a fetch
        text throwing too) or sent another count of requests, a message saying so."""
        command = (["bash", "-c", text] if sent_by == "cURL"
                   else ["node", "-e", "(async () => {\n" + text + PRINT_READ + "\n})();"])
        Recorder.answer = answer
        # curl would send the requests through a proxy the environment names.
        direct = {name: value for name, value in os.environ.items() if "proxy" not in name.lower()}
        Recorder.requests.clear()
        run = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=TIMEOUT_SECONDS,
                             env=direct)
        requests = list(Recorder.requests)
        if run.returncode != 0 or len(requests) != 1:
            return None, f"exit {run.returncode}, {len(requests)} requests: {run.stderr[-2000:]}"
        read = run.stdout.strip() if sent_by == "fetch" else ""
        return {**requests[0], "read": json.loads(read) if read else None}, None
