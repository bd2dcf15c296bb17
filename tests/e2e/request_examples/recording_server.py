"""A server on 127.0.0.1 that records the requests it receives and answers each with an
empty JSON object, and the means to send an example request's cURL text (by bash with the
real curl) or fetch text (by node's own fetch) to it.

  with RecordingServer() as server:
      request, failure = server.send("cURL", example["curl"], folder)
"""
import http.server
import os
import subprocess
import threading

# A request is given this long; a server that never answers must not hold the test.
TIMEOUT_SECONDS = 60


class Recorder(http.server.BaseHTTPRequestHandler):
    requests = []

    def record(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        Recorder.requests.append({"method": self.command, "path": self.path,
                                  "type": self.headers.get("Content-Type", ""), "body": body})
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = record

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

    def send(self, sent_by, text, folder):
        """Runs the example's text ("cURL" or "fetch") in the folder; gives the one request
        the server received meanwhile, or, when the run failed or sent another count of
        requests, a message saying so."""
        command = (["bash", "-c", text] if sent_by == "cURL"
                   else ["node", "-e", "(async () => {\n" + text + "\n})();"])
        # curl would send the requests through a proxy the environment names.
        direct = {name: value for name, value in os.environ.items() if "proxy" not in name.lower()}
        Recorder.requests.clear()
        run = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=TIMEOUT_SECONDS,
                             env=direct)
        requests = list(Recorder.requests)
        if run.returncode != 0 or len(requests) != 1:
            return None, f"exit {run.returncode}, {len(requests)} requests: {run.stderr[-2000:]}"
        return requests[0], None
