"""Runs every command line the README's usage sections show and checks its exit status.

The usage sections run from "## Lint" to "## The configuration file". In their ```sh
blocks, lines starting with "zarvane " are run with the built binary, and "cp " lines are
run as the commands before them need; "# exit status N" at the end of a line gives the
status the README promises (0 when absent). They run in a scratch folder holding a copy of
examples/, with /tmp/ in the lines pointing into that folder. Where a ```text block follows
a ```sh block, it is what the block's last command prints on standard output, blanks at
the ends of lines and of the output aside: a line "..." stands for any lines, and
"/path/to/" for the scratch folder.

Usage: readme_commands_check.py ZARVANE_BINARY SOURCE_DIR
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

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


def main():
    binary, source_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    with open(os.path.join(source_dir, "README.md"), encoding="utf-8") as readme:
        lines = usage_command_lines(readme.read())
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
    print(f"{len(lines) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
