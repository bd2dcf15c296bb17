"""Runs every command line the README's usage sections show and checks its exit status.

The usage sections run from "## Lint" to "## The configuration file". In their ```sh
blocks, lines starting with "zarvane " are run with the built binary, and "cp " lines are
run as the commands before them need; "# exit status N" at the end of a line gives the
status the README promises (0 when absent). They run in a scratch folder holding a copy of
examples/, with /tmp/ in the lines pointing into that folder. Where a ```text block follows
a ```sh block, it is what the block's last command prints on standard output, blanks at
the ends of lines and of the output aside: a line "..." stands for any lines, and
"/path/to/" for the scratch folder.

The configuration file the README shows under "## The configuration file" must be, as PyYAML
reads it, examples/zarvane.yaml, and is given as written to `format`, `lint` and `diff`:
each takes it, and `format` writes the members of an OpenAPI document in the recommended
order its `extends` names.

Usage: readme_commands_check.py ZARVANE_BINARY SOURCE_DIR
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

import yaml

STATUS = re.compile(r"#\s*exit status (\d+)\s*$")


def usage_command_lines(readme):
    """The command lines in order, each with the output the README shows for it, or None."""
    text = readme[readme.index("\n## Lint"):readme.index("\n## The configuration file")]
    lines = []
    for block, shown in re.findall(r"```sh\n(.*?)```(?:\s*```text\n(.*?)```)?", text, re.S):
        for line in block.splitlines():
            stripped = line.strip()
            if stripped.startswith(("zarvane ", "cp ")):
                lines.append([stripped, None])
        if shown and lines:
            lines[-1][1] = shown
    return lines


def shown_output_matches(shown, printed, scratch):
    """Whether printed is the shown text, where "..." stands for any lines."""
    pattern = ""
    for line in shown.replace("/path/to/", scratch + "/").splitlines():
        pattern += r"(?:.*\n)*?" if line.strip() == "..." else re.escape(line.rstrip()) + r"\n"
    printed = "".join(line.rstrip() + "\n" for line in printed.rstrip().splitlines())
    return re.fullmatch(pattern, printed) is not None


# The recommended order of an OpenAPI document's top-level members and of its info.
RECOMMENDED = {"": ["openapi", "info", "jsonSchemaDialect", "servers", "paths", "webhooks", "components", "security",
                    "tags", "externalDocs"],
               "info": ["title", "summary", "description", "version", "termsOfService", "contact", "license"]}


def configuration_failures(binary, readme, scratch):
    """Where the README's configuration file is not examples/zarvane.yaml, or a command refuses it."""
    section = readme[readme.index("\n## The configuration file"):]
    shown = re.search(r"```yaml\n(.*?)```", section, re.S).group(1)
    config = os.path.join(scratch, "readme-config.yaml")
    with open(config, "w", encoding="utf-8") as out:
        out.write(shown)
    with open(os.path.join(scratch, "examples", "zarvane.yaml"), encoding="utf-8") as example:
        if yaml.safe_load(example) != yaml.safe_load(shown):
            return ["the README's configuration file is not examples/zarvane.yaml"]
    failures = []
    petstore, written = os.path.join(scratch, "examples", "petstore.yaml"), os.path.join(scratch, "formatted.json")
    for words, statuses in [(["format", "--config", config, "--output", written, petstore], {0}),
                            (["lint", "--config", config, petstore], {0, 1}),
                            (["diff", "--config", config, petstore, petstore], {0})]:
        result = subprocess.run([binary] + words, cwd=scratch, capture_output=True, text=True, timeout=300)
        if result.returncode not in statuses or "Invalid configuration" in result.stdout + result.stderr:
            failures.append(f"{words[0]} with the README's configuration: exit status {result.returncode}\n"
                            f"{result.stdout[-2000:]}{result.stderr[-2000:]}")
    if failures:
        return failures
    with open(written, encoding="utf-8") as formatted:
        document = json.load(formatted)
    for member, order in RECOMMENDED.items():
        keys = list(document[member] if member else document)
        if keys != [key for key in order if key in keys]:
            failures.append(f"format with the README's configuration writes {member or 'the document'} as {keys}")
    return failures


def main():
    binary, source_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    with open(os.path.join(source_dir, "README.md"), encoding="utf-8") as readme:
        text = readme.read()
    lines = usage_command_lines(text)
    if not any(line.startswith("zarvane ") for line, _ in lines):
        print("no zarvane command lines found in the README's usage sections")
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(source_dir, "examples"), os.path.join(scratch, "examples"))
        for line, shown in lines:
            match = STATUS.search(line)
            expected = int(match.group(1)) if match else 0
            command = STATUS.sub("", line).replace("/tmp/", scratch + "/")
            words = shlex.split(command, comments=True)
            if words[0] == "zarvane":
                words[0] = binary
            result = subprocess.run(words, cwd=scratch, capture_output=True, text=True, timeout=300)
            failed = result.returncode != expected
            print(f"{'FAILED' if failed else 'ok'}: {line} (exit status {result.returncode}, README says {expected})")
            if shown is not None and not shown_output_matches(shown, result.stdout, scratch):
                failed = True
                print(f"FAILED: {line} prints\n{result.stdout}which is not what the README shows:\n{shown}")
            if failed:
                failures += 1
                print(result.stdout[-2000:], result.stderr[-2000:], sep="\n")
        for failure in configuration_failures(binary, text, scratch):
            print(f"FAILED: {failure}")
            failures += 1
    print(f"{len(lines) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
