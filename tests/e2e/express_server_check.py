"""Generates the Express server for a Pets document, installs it with npm, builds it with
its own TypeScript compiler and serves it on a loopback port: the routes answer with their
fixed bodies, other paths with the application's fallback, and SIGTERM closes the server
cleanly. Node.js and npm must be installed (scripts/setup.sh); the npm cache serves the
packages when it holds them.

Usage: express_server_check.py ZARVANE_BINARY
"""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "express_pets.yaml")

EXPECTED_FILES = {
    "package.json",
    "tsconfig.json",
    "src/app.ts",
    "src/server.ts",
    "src/modules/index.ts",
    "src/modules/pets/index.ts",
    "src/modules/pets/routes.ts",
    "src/modules/pet_store/index.ts",
    "src/modules/pet_store/routes.ts",
    "src/modules/default_/index.ts",
    "src/modules/default_/routes.ts",
    "src/modules/_2nd_floor/index.ts",
    "src/modules/_2nd_floor/routes.ts",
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
    with urllib.request.urlopen(req, timeout=10) as response:
        return response.status, response.headers.get("Content-Type", ""), response.read().decode()


def check_answers(port):
    for method, path, body, expected in [
        ("GET", "/pets/7", None, {"status": "ok", "id": "/pets/:petId"}),
        ("POST", "/pets", {"name": "Rex"}, {"status": "ok", "id": "/pets"}),
        ("GET", "/stores/3/o'clock", None, {"status": "ok", "id": "/stores/:storeId/o'clock"}),
    ]:
        status, content_type, text = request(port, method, path, body)
        if status != 200 or not content_type.startswith("application/json") or json.loads(text) != expected:
            fail(f"{method} {path} answered {status} {content_type} {text!r}, expected {expected}")
    status, _, text = request(port, "GET", "/health")
    if status != 200 or text != "Hello World":
        fail(f"GET /health answered {status} {text!r}")


def serve(project):
    port = free_loopback_port()
    server = subprocess.Popen(["node", "dist/server.js"], cwd=project, env={**os.environ, "PORT": str(port)},
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        first = server.stdout.readline()
        if first != f"Server is running on port {port}\n":
            fail(f"server started with {first!r}; stderr: {server.stderr.read()}")
        check_answers(port)
        server.send_signal(signal.SIGTERM)
        out, err = server.communicate(timeout=20)
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()
    if server.returncode != 0 or out != "SIGTERM signal received: closing HTTP server\nHTTP server closed\n":
        fail(f"server ended with {server.returncode}, output {out!r}, stderr {err!r}")


def main():
    binary = os.path.abspath(sys.argv[1])
    for tool in ("node", "npm"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing; scripts/setup.sh installs it")
    with tempfile.TemporaryDirectory(prefix="zarvane-express-") as work:
        project = os.path.join(work, "out")
        run([binary, "generate", "server", "express", FIXTURE, "-o", project, "--package-name", "pets-server"],
            work, 60)
        if listed_files(project) != EXPECTED_FILES:
            fail(f"generated {sorted(listed_files(project))}")
        package = json.load(open(os.path.join(project, "package.json")))
        if package["name"] != "pets-server" or package["version"] != "0.1.0":
            fail(f"package.json names {package['name']!r} {package['version']!r}")
        run(["npm", "install", "--prefer-offline", "--no-audit", "--no-fund", "--loglevel=error"], project, 300)
        run(["npm", "run", "build"], project, 120)
        serve(project)


if __name__ == "__main__":
    main()
