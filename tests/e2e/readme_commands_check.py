"""Runs every command line the README's usage sections show and checks its exit status.

The usage sections run from "## Lint" to "## The configuration file". In their ```sh
blocks, lines starting with "zarvane " are run with the built binary, and "cp " lines are
run as the commands before them need; "# exit status N" at the end of a line gives the
status the README promises (0 when absent). They run in a scratch folder holding a copy of
examples/, with /tmp/ in the lines pointing into that folder. Where a ```text block follows
a ```sh block, it is what the block's last command prints on standard output, blanks at
the ends of lines and of the output aside: a line "..." stands for any lines, and
"/path/to/" for the scratch folder.

The README's way to take a description's new operations while keeping filled-in handlers
(the ```sh block that makes a "generated" branch) is run as written, through sh, in a scratch
folder of its own: its lines up to "# For each new revision" once, then, after a handler is
filled in and committed on the work branch, `npm install` run in the work folder (from npm's
cache where it holds the packages) and a build's folder made beside it, the rest once for a
revision that adds an operation of a new tag and once for one that adds an operation beside
the filled-in handler. Every line must end with status 0; the generated branch then holds the
files the run's record lists and nothing else, and the work branch the filled-in handler, the
new operation's route, nothing the build made and nothing uncommitted but the
package-lock.json npm wrote. The same block is run for the documentation site (`generate doc html` in
place of the server's command): a line of an operation's page edited and committed on the work
branch, then a revision that adds a response to that operation and one that changes its summary
must each merge without conflict, the page keeping the edit and showing the change.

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


FILLED_IN = "res.status(200).json({ id: req.params['pet_id'], name: 'Rex' });"


def generated_branch_block(readme):
    """The README's generated-branch block: its lines run once, and those run for each revision."""
    block = next(block for block in re.findall(r"```sh\n(.*?)```", readme, re.S) if "--initial-branch" in block)
    first, each = block.split("# For each new revision", 1)
    return first, each.split("\n", 1)[1]


class GeneratedBranch:
    """A scratch folder holding a copy of examples/ and a `zarvane` on the PATH, where lines of the
    README's block run through sh as a user runs them, and git commits as a user."""

    def __init__(self, binary, source_dir, scratch):
        self.scratch = scratch
        self.document = os.path.join(scratch, "examples", "petstore.yaml")
        self.failures = []
        shutil.copytree(os.path.join(source_dir, "examples"), os.path.join(scratch, "examples"))
        tools = os.path.join(scratch, "tools")
        os.mkdir(tools)
        os.symlink(binary, os.path.join(tools, "zarvane"))
        self.environment = dict(os.environ, PATH=tools + os.pathsep + os.environ["PATH"],
                                GIT_AUTHOR_NAME="A user", GIT_AUTHOR_EMAIL="user@example.com",
                                GIT_COMMITTER_NAME="A user", GIT_COMMITTER_EMAIL="user@example.com")

    def run_lines(self, lines, stage):
        """Runs the lines in turn; at the first that fails, records it and gives False."""
        for line in lines.replace("/tmp/", self.scratch + "/").splitlines():
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            result = subprocess.run(["sh", "-c", line], cwd=self.scratch, env=self.environment, capture_output=True,
                                    text=True, timeout=300)
            if result.returncode != 0:
                self.failures.append(f"{stage}: {line} ends with status {result.returncode}\n"
                                     f"{result.stdout[-2000:]}{result.stderr[-2000:]}")
                return False
        return True

    def git(self, project, *words):
        return subprocess.run(["git", "-C", project] + list(words), env=self.environment, capture_output=True,
                              text=True, check=True).stdout

    def read_document(self):
        with open(self.document, encoding="utf-8") as source:
            return yaml.safe_load(source)

    def write_document(self, document):
        with open(self.document, "w", encoding="utf-8") as out:
            yaml.safe_dump(document, out, sort_keys=False)


def regeneration_branch_failures(binary, readme, source_dir):
    """Where the README's generated-branch procedure, run as written, does not keep a
    filled-in handler through two revisions or takes what the build makes into a commit."""
    first, each = generated_branch_block(readme)
    with tempfile.TemporaryDirectory() as scratch:
        branch = GeneratedBranch(binary, source_dir, scratch)
        failures = branch.failures
        project = os.path.join(scratch, "petstore-server")
        routes = os.path.join(project, "src", "modules", "pets", "routes.ts")

        def git(*words):
            return branch.git(project, *words)

        if not branch.run_lines(first, "set-up"):
            return failures
        with open(routes, encoding="utf-8") as handlers:
            text = handlers.read()
        placeholder = "res.json({ status: 'ok', id: '/pets/:pet_id' });"
        if placeholder not in text:
            return [f"no handler to fill in: {placeholder} is not in {routes}"]
        with open(routes, "w", encoding="utf-8") as handlers:
            handlers.write(text.replace(placeholder, FILLED_IN))
        git("commit", "--quiet", "--all", "--message=Filled in")
        # What `npm install && npm run build` leaves beside the project's own files: npm's
        # package-lock.json is the user's to commit or not.
        npm = subprocess.run(["npm", "install", "--prefer-offline", "--no-audit", "--no-fund", "--loglevel=error"],
                             cwd=project, env=branch.environment, capture_output=True, text=True, timeout=600)
        if npm.returncode != 0:
            return [f"npm install in the work folder ends with status {npm.returncode}\n{npm.stderr[-2000:]}"]
        os.makedirs(os.path.join(project, "dist"))
        with open(os.path.join(project, "dist", "server.js"), "w", encoding="utf-8") as out:
            out.write("built\n")
        petstore = branch.read_document()
        owners = {"get": {"operationId": "listOwners", "tags": ["owners"], "responses": {"200": {"description": "ok"}}}}
        remove = {"operationId": "removePet", "tags": ["pets"], "responses": {"204": {"description": "gone"}}}
        for name, change, route in [("an operation of a new tag", lambda paths: paths.update({"/owners": owners}),
                                     ("owners", "app.get('/owners'")),
                                    ("an operation beside the handler",
                                     lambda paths: paths["/pets/{pet_id}"].update({"delete": remove}),
                                     ("pets", "app.delete('/pets/:pet_id'"))]:
            change(petstore["paths"])
            branch.write_document(petstore)
            if not branch.run_lines(each, name):
                return failures
            with open(os.path.join(project, "src", "modules", route[0], "routes.ts"), encoding="utf-8") as served:
                if route[1] not in served.read():
                    failures.append(f"{name}: the work branch does not serve {route[1]}")
            with open(routes, encoding="utf-8") as handlers:
                if FILLED_IN not in handlers.read():
                    failures.append(f"{name}: the work branch lost the filled-in handler")
            if git("status", "--porcelain") != "?? package-lock.json\n":
                failures.append(f"{name}: the work branch holds what is not committed:\n{git('status', '--porcelain')}")
            record = git("show", "generated:.zarvane-generated").splitlines()[1:]
            listed = {line.split(" ", 1)[1] for line in record} | {".zarvane-generated"}
            committed = set(git("ls-tree", "-r", "--name-only", "generated").splitlines())
            if committed != listed:
                failures.append(f"{name}: the generated branch holds {sorted(committed - listed)} the run did not "
                                f"write, and lacks {sorted(listed - committed)}")
            built = [path for path in git("ls-files").splitlines() if path.startswith(("node_modules/", "dist/"))]
            if built:
                failures.append(f"{name}: the commits hold what the build made: {built}")
    return failures


# A line of an operation's page as the generator writes it, and as a user rewrote it.
GENERATED_LINE = '<Fragment slot="description"><p>The id of the pet to retrieve.</p></Fragment>'
EDITED_LINE = '<Fragment slot="description"><p>The id the store gave the pet when it came in.</p></Fragment>'


def site_merge_failures(binary, readme, source_dir):
    """Where the README's block, run for the documentation site (its command in place of the
    server's), does not merge a user's edit of an operation's page with regenerations that
    change other parts of that page: a response added, then the summary changed. git merge
    ends with status 1 on a conflict, which fails the block's line."""
    first, each = (lines.replace("generate server express", "generate doc html").replace("petstore-server",
                                                                                          "petstore-site")
                   for lines in generated_branch_block(readme))
    with tempfile.TemporaryDirectory() as scratch:
        branch = GeneratedBranch(binary, source_dir, scratch)
        project = os.path.join(scratch, "petstore-site")
        page = os.path.join(project, "src", "components", "operations", "ShowPetById.astro")
        if not branch.run_lines(first, "site set-up"):
            return branch.failures
        with open(page, encoding="utf-8") as source:
            text = source.read()
        if GENERATED_LINE not in text:
            return [f"no line to edit: {GENERATED_LINE} is not in {page}"]
        with open(page, "w", encoding="utf-8") as out:
            out.write(text.replace(GENERATED_LINE, EDITED_LINE))
        branch.git(project, "commit", "--quiet", "--all", "--message=Edited")
        petstore = branch.read_document()
        operation = petstore["paths"]["/pets/{pet_id}"]["get"]
        for name, change, shown in [
                ("a response added to the edited page", lambda: operation["responses"].update(
                    {"404": {"description": "No such pet."}}), '<Response status="404">'),
                ("the edited page's summary changed", lambda: operation.update(summary="One pet"),
                 'summary="One pet"')]:
            change()
            branch.write_document(petstore)
            if not branch.run_lines(each, f"site: {name}"):
                return branch.failures
            with open(page, encoding="utf-8") as merged:
                text = merged.read()
            if EDITED_LINE not in text or shown not in text:
                branch.failures.append(f"site: {name}: the merged page lost the user's edit or lacks {shown}:\n{text}")
            if branch.git(project, "status", "--porcelain"):
                branch.failures.append(f"site: {name}: the work branch holds what is not committed")
    return branch.failures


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
        for failure in (configuration_failures(binary, text, scratch)
                        + regeneration_branch_failures(binary, text, source_dir)
                        + site_merge_failures(binary, text, source_dir)):
            print(f"FAILED: {failure}")
            failures += 1
    print(f"{len(lines) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
