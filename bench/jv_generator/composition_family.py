#!/usr/bin/python3
"""Times `generate data` and `generate doc html` on the whole family of layered fans of
alternatives, each shape beside the baseline binary in the same run.

A GET answers the schema L0C0. Each level i below DEPTH holds WIDTH components LiCk, each
choosing (oneOf or anyOf) among WIDTH alternatives, alternative j reaching the next level's
L(i+1)Cj; the last level's components end the fan. The text grows by WIDTH alternatives a
component while the paths from L0C0 to the last level grow WIDTH-fold: work done once per
schema stays in proportion to the text, work done once per path does not end.

A shape is KEYWORD-ALTERNATIVE-THROUGH-MEMBER-KIND:
- KEYWORD: oneOf or anyOf;
- ALTERNATIVE: ref, each alternative a `$ref` to the next level's component; or inline, each
  a schema written in place (titled) that reaches the next level's component;
- THROUGH: direct, a schema's own keywords stand beside what it reaches (`oneOf` beside the
  member, `$ref` beside the inline alternative's keywords); or allof, they are joined in an
  `allOf` ([own keywords, what it reaches]);
- MEMBER: none; beside, each component requires a member of its own beside its choice; or
  inside (inline alternatives only), each alternative requires a member beside its reach;
- KIND: apart, the members' names (and the last level's components) differ, so a value fits
  exactly one alternative where a member tells them apart; or alike, every member is named
  `own` and the last level's components are `{type: object}`, so alternatives accept the
  same values and a oneOf has no value (`generate data` must refuse, with reason and place).
  Without members, oneOf alternatives above the last level are alike whatever the KIND.

Each shape runs at every WIDTH:DEPTH point of the grid (smallest path count first); a command
that runs past TIMEOUT seconds for a binary is not run at that shape's larger points. For
every shape one line per command gives, for the new binary and the baseline, the worst wall
time (and its point), the largest peak resident memory, the largest site (site only) and the
exit statuses (for `generate data`, 1 is a refusal: the start of its message is printed with
--reasons). --points prints every run as well.

    composition_family.py --baseline BINARY [--grid 4:2,12:8,...]
                          [--shapes oneOf-ref-direct-beside-apart,...|--match TEXT]
                          [--commands data,site] [--timeout 30] [--points] [--reasons] BINARY

e.g. composition_family.py --baseline OLD_BINARY build/release/src/cli/zarvane
     composition_family.py --baseline OLD_BINARY --match oneOf-inline --grid 12:5,16:4 --points \
         build/release/src/cli/zarvane
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "generate"))
from allof_fan import run  # noqa: E402  (one way to time a run for every fan bench)

DEFAULT_GRID = "4:2,16:3,4:8,12:4,16:4,12:5,8:6,16:5,12:7,12:8,16:8"


def shapes():
    """Every shape of the family, by name."""
    names = []
    for keyword in ("oneOf", "anyOf"):
        for alternative in ("ref", "inline"):
            for through in ("direct", "allof"):
                for member in ("none", "beside") + (("inside",) if alternative == "inline" else ()):
                    for kind in ("apart", "alike"):
                        names.append(f"{keyword}-{alternative}-{through}-{member}-{kind}")
    return names


def fan_document(shape, width, depth):
    """The fan of that shape as a JSON-ready OpenAPI 3.1 document."""
    keyword, alternative, through, member, kind = shape.split("-")

    def required(name):
        return {"type": "object", "required": [name], "properties": {name: {"type": "string", "maxLength": 4}}}

    def joined(own, reached):
        if through == "allof":
            return {"allOf": ([own] if own else []) + [reached]}
        return {**(own or {}), **reached}

    def named(apart_name):
        return apart_name if kind == "apart" else "own"

    def choice_alternative(level, j):
        reach = {"$ref": f"#/components/schemas/L{level + 1}C{j}"}
        if alternative == "ref":
            return reach
        own = required(named(f"l{level}a{j}")) if member == "inside" else None
        return {"title": f"alternative {j}", **joined(own, reach)}

    def component(level, k):
        if level == depth:
            return required(f"l{level}c{k}") if kind == "apart" else {"type": "object"}
        own = required(named(f"l{level}c{k}")) if member == "beside" else None
        return joined(own, {keyword: [choice_alternative(level, j) for j in range(width)]})

    schemas = {f"L{level}C{k}": component(level, k) for level in range(depth + 1) for k in range(width)}
    answer = {"description": "The fan.",
              "content": {"application/json": {"schema": {"$ref": "#/components/schemas/L0C0"}}}}
    return {"openapi": "3.1.0", "info": {"title": f"{shape} fan", "version": "1"},
            "servers": [{"url": "https://example.com"}],
            "paths": {"/fan": {"get": {"operationId": "getFan", "responses": {"200": answer}}}},
            "components": {"schemas": schemas}}


def site_bytes(site):
    return sum(os.path.getsize(os.path.join(folder, name)) for folder, _, names in os.walk(site) for name in names)


def measure(binary, command, timeout, work):
    """One run: wall time, peak MB, exit status (None when stopped), site bytes, first line
    of standard error."""
    shutil.rmtree(os.path.join(work, "site"), ignore_errors=True)
    arguments = {"data": ["generate", "data", "fan.json", "-p", "/components/schemas/L0C0", "-n", "10",
                          "-o", "values.json"],
                 "site": ["generate", "doc", "html", "fan.json", "-o", "site"]}[command]
    with open(os.path.join(work, "stderr.txt"), "w+", encoding="utf-8") as errors:
        took, peak, status = run([binary] + arguments, timeout, work, stderr=errors)
        errors.seek(0)
        first = errors.readline().strip()
    size = site_bytes(os.path.join(work, "site")) if command == "site" and status is not None else 0
    return took, peak, status, size, first


class Worst:
    """What one binary did on one shape and command over the grid's points."""

    def __init__(self):
        self.took, self.point, self.peak, self.size, self.statuses, self.reason = 0.0, "-", 0.0, 0, set(), ""
        self.stopped = False

    def add(self, point, took, peak, status, size, first):
        if took >= self.took:
            self.took, self.point = took, point
        self.peak, self.size = max(self.peak, peak), max(self.size, size)
        self.statuses.add("stopped" if status is None else str(status))
        self.stopped = self.stopped or status is None
        if status and not self.reason:
            self.reason = first

    def text(self, command):
        statuses = ",".join(sorted(self.statuses)) or "-"
        site = f"{self.size / 1024:>8.0f}" if command == "site" else f"{'-':>8}"
        return f"{self.took:>7.2f} {self.point:>5} {self.peak:>6.0f} {site} {statuses:>9}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--grid", default=DEFAULT_GRID, help="WIDTH:DEPTH,...")
    parser.add_argument("--shapes", help="comma-separated shape names (default: every shape)")
    parser.add_argument("--match", default="", help="only the shapes whose name holds this text")
    parser.add_argument("--commands", default="data,site")
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--points", action="store_true", help="print every run")
    parser.add_argument("--reasons", action="store_true", help="print the start of each refusal")
    arguments = parser.parse_args()
    grid = sorted(((int(w), int(d)) for w, d in (point.split(":") for point in arguments.grid.split(","))),
                  key=lambda point: (point[0] ** point[1], point))
    chosen = arguments.shapes.split(",") if arguments.shapes else [s for s in shapes() if arguments.match in s]
    binaries = {"new": os.path.abspath(arguments.binary), "base": os.path.abspath(arguments.baseline)}
    print(f"grid (width:depth) {' '.join(f'{w}:{d}' for w, d in grid)}; timeout {arguments.timeout:.0f} s")
    print(f"{'shape':34} {'cmd':4} | {'new s':>7} {'at':>5} {'MB':>6} {'site KB':>8} {'status':>9} | "
          f"{'base s':>7} {'at':>5} {'MB':>6} {'site KB':>8} {'status':>9}")
    with tempfile.TemporaryDirectory() as work:
        for shape in chosen:
            for command in arguments.commands.split(","):
                worst = {name: Worst() for name in binaries}
                for width, depth in grid:
                    text = json.dumps(fan_document(shape, width, depth), separators=(",", ":"))
                    with open(os.path.join(work, "fan.json"), "w", encoding="utf-8") as file:
                        file.write(text)
                    for name, binary in binaries.items():
                        if worst[name].stopped:
                            continue
                        result = measure(binary, command, arguments.timeout, work)
                        worst[name].add(f"{width}:{depth}", *result)
                        if arguments.points:
                            took, peak, status, size, first = result
                            print(f"  {name:4} {shape} {command} {width}:{depth} {len(text)} B {took:.2f} s "
                                  f"{peak:.0f} MB {size / 1024:.0f} KB status {status} {first[:70]}", flush=True)
                new, base = worst["new"], worst["base"]
                print(f"{shape:34} {command:4} | {new.text(command)} | {base.text(command)}", flush=True)
                if arguments.reasons and (new.reason or base.reason):
                    print(f"  new: {new.reason[:110]}\n  base: {base.reason[:110]}")


if __name__ == "__main__":
    main()
