#!/usr/bin/env python3
"""Generates the fetch client, the Express server and the Spring project of GitHub's REST
description and checks that each works as generated: the client compiles with tsc --strict,
the server installs, builds and starts on a loopback port, and one request per operation is
sent to it; the Spring project compiles with javac (bench/spring/javac_github.sh). Prints how
many of the document's operations the server answers with their own route (the fixed body
naming that route), and the time of each step. Not a ctest: it takes minutes.

Usage: bench/generate/github_generated_code.py [ZARVANE_BINARY] [OUTPUT_DIR]   (default build/github-generated-code)
"""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
METHODS = ("get", "put", "post", "delete", "options", "head", "patch", "trace")


def step(name, command, cwd=None, timeout=900):
    started = time.monotonic()
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        sys.exit(f"{name} failed ({result.returncode}):\n{result.stdout[-4000:]}\n{result.stderr[-4000:]}")
    print(f"{name}: {time.monotonic() - started:.1f} s", flush=True)
    return result


def template_shape(path):
    """A path template with every parameter as ":"."""
    return re.sub(r"\{[^{}]+\}", ":", path)


def route_shape(route):
    """An Express route with every parameter as ":" and its literal text as the template wrote it."""
    return urllib.parse.unquote(re.sub(r"\\(.)", r"\1", re.sub(r"(?<!\\):\w+", ":", route)))


def operations(document):
    """(method, path template) of every operation the Express server routes: those with a tag."""
    for path, item in document["paths"].items():
        for method in METHODS:
            operation = item.get(method)
            if operation is not None and operation.get("tags"):
                yield method, path


def free_loopback_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def answered_by_own_route(port, method, path):
    url = f"http://127.0.0.1:{port}" + re.sub(r"\{[^{}]+\}", "1", urllib.parse.quote(path, safe="/{}'()*+:$,;=@!"))
    request = urllib.request.Request(url, method=method.upper(), data=b"{}" if method in ("post", "put", "patch") else None,
                                     headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=10) as response:
            body = response.read().decode()
    except (urllib.error.URLError, OSError):
        return False
    if method == "head":
        return True
    try:
        answer = json.loads(body)
    except ValueError:
        return False
    return answer.get("status") == "ok" and route_shape(answer.get("id", "")) == template_shape(path)


def main():
    zarvane = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(REPO, "build/release/src/cli/zarvane")
    scratch = sys.argv[2] if len(sys.argv) > 2 else os.path.join(REPO, "build/github-generated-code")
    description = subprocess.run([os.path.join(REPO, "bench/jv/github_description.sh")], capture_output=True,
                                 text=True, check=True).stdout.strip()
    config = os.path.join(REPO, "bench/github_config.yaml")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    client, server = os.path.join(scratch, "client"), os.path.join(scratch, "server")

    step("generate client fetch", [zarvane, "generate", "client", "fetch", "-c", config, "-o", client, description])
    step("generate server express", [zarvane, "generate", "server", "express", "-c", config, "-o", server, description])
    step("npm install (server)", ["npm", "install", "--prefer-offline", "--no-audit", "--no-fund", "--loglevel=error"],
         cwd=server)
    step("npm run build (server)", ["npm", "run", "build"], cwd=server)
    tsc = os.path.join(server, "node_modules", ".bin", "tsc")
    sources = [os.path.join(client, "src", name) for name in sorted(os.listdir(os.path.join(client, "src")))]
    step("tsc --strict (client)", [tsc, "--strict", "--noEmit", "--target", "ES2020", "--lib", "ES2020,DOM",
                                   "--module", "commonjs", *sources])

    with open(description, encoding="utf-8") as stream:
        routed = list(operations(json.load(stream)))
    port = free_loopback_port()
    process = subprocess.Popen(["node", "dist/server.js"], cwd=server, env={**os.environ, "PORT": str(port)},
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        first = process.stdout.readline()
        if first != f"Server is running on port {port}\n":
            sys.exit(f"the server started with {first!r}")
        started = time.monotonic()
        missed = [f"{method.upper()} {path}" for method, path in routed
                  if not answered_by_own_route(port, method, path)]
        print(f"requests: {time.monotonic() - started:.1f} s")
    finally:
        process.terminate()
        process.wait(timeout=20)
    print(f"routes answered: {len(routed) - len(missed)} of {len(routed)}")
    for miss in missed[:20]:
        print(f"  not answered by its route: {miss}")

    spring = subprocess.run([os.path.join(REPO, "bench/spring/javac_github.sh"), zarvane,
                             os.path.join(scratch, "spring")], capture_output=True, text=True)
    print(spring.stdout.strip())
    if spring.returncode != 0:
        sys.exit(f"spring failed:\n{spring.stderr[-4000:]}")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
