"""Judges the Jakarta validation constraints of generated Java sources, two ways.

Textually: every annotation of jakarta.validation.constraints (as the file imports it) must
stand on a type the Jakarta Validation specification lists for that constraint: @Pattern and
@Email on character sequences, @Size on character sequences, collections, maps and arrays,
@Min and @Max on integral numbers, BigInteger and BigDecimal, @NotNull on anything, and so
on. The sources are read by a small Java tokenizer; the annotated type is the one that
follows the run of annotations (a record component's, a parameter's, a method's result, or a
type argument's).

At run time: Hibernate Validator (Debian's libhibernate-validator-java) validates a
default-constructed instance of every record and the arguments and result of every method of
every controller, as Spring does for a @Validated controller, so that a constraint that cannot
check its type raises UnexpectedTypeException; request bodies given as JSON texts can be read
by Jackson into a handler's argument, written back and validated, as Spring would. Debian ships the validator for the javax
namespace only: the sources are compiled again with their jakarta.validation names read as
javax.validation, whose built-in constraints apply to the same types.

Usage: spring_constraints.py PROJECT_FOLDER [--run]   (prints the misplaced constraints and, with
--run, what the validator refused)
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
VALIDATE_ALL = os.path.join(HERE, "spring", "validation", "ValidateAll.java")
ROUND_TRIP = os.path.join(HERE, "spring", "validation", "RoundTrip.java")
STUBS = os.path.join(HERE, "spring", "stubs")

_CHARACTER_SEQUENCES = {"String", "CharSequence", "StringBuilder", "StringBuffer"}
_INTEGRAL = {"BigDecimal", "BigInteger", "byte", "short", "int", "long", "Byte", "Short", "Integer", "Long"}
_SIGNED = _INTEGRAL | {"float", "double", "Float", "Double"}
_SIZED = _CHARACTER_SEQUENCES | {"Collection", "List", "Set", "SortedSet", "Map", "SortedMap", "array"}
_TEMPORAL = {"Date", "Calendar", "Instant", "LocalDate", "LocalDateTime", "LocalTime", "MonthDay", "OffsetDateTime",
             "OffsetTime", "Year", "YearMonth", "ZonedDateTime", "HijrahDate", "JapaneseDate", "MinguoDate",
             "ThaiBuddhistDate"}
# The types each built-in constraint applies to; None where any type will do.
ALLOWED_TYPES = {
    "Null": None, "NotNull": None,
    "AssertTrue": {"boolean", "Boolean"}, "AssertFalse": {"boolean", "Boolean"},
    "Min": _INTEGRAL, "Max": _INTEGRAL,
    "DecimalMin": _INTEGRAL | _CHARACTER_SEQUENCES, "DecimalMax": _INTEGRAL | _CHARACTER_SEQUENCES,
    "Digits": _INTEGRAL | _CHARACTER_SEQUENCES,
    "Negative": _SIGNED, "NegativeOrZero": _SIGNED, "Positive": _SIGNED, "PositiveOrZero": _SIGNED,
    "Size": _SIZED, "NotEmpty": _SIZED,
    "Pattern": _CHARACTER_SEQUENCES, "Email": _CHARACTER_SEQUENCES, "NotBlank": _CHARACTER_SEQUENCES,
    "Past": _TEMPORAL, "PastOrPresent": _TEMPORAL, "Future": _TEMPORAL, "FutureOrPresent": _TEMPORAL,
}
CONSTRAINTS_PACKAGE = "jakarta.validation.constraints"
MODIFIERS = {"public", "protected", "private", "static", "final", "abstract", "default", "synchronized"}

_TOKEN = re.compile(r"""
    (?P<space>\s+|//[^\n]*|/\*.*?\*/)
  | (?P<text>"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')
  | (?P<word>[A-Za-z_$][A-Za-z0-9_$]*)
  | (?P<number>[0-9][0-9A-Za-z_.]*)
  | (?P<mark>.)
""", re.VERBOSE | re.DOTALL)
_IDENTIFIER = re.compile(r"[A-Za-z_$][A-Za-z0-9_$]*")


def tokens(source):
    """The tokens of a Java source as (text, line), comments and spaces left out."""
    line = 1
    found = []
    for match in _TOKEN.finditer(source):
        if match.lastgroup != "space":
            found.append((match.group(), line))
        line += match.group().count("\n")
    return found


class _Reader:
    def __init__(self, source):
        self.tokens = tokens(source)
        self.at = 0
        self.constraints = {}
        self.checked = 0
        self.misplaced = []

    def peek(self, offset=0):
        index = self.at + offset
        return self.tokens[index][0] if index < len(self.tokens) else ""

    def simple_name(self):
        """Reads a name, qualified or not (java.util.List); returns its last part."""
        name = self.peek()
        self.at += 1
        while self.peek() == "." and _IDENTIFIER.fullmatch(self.peek(1)):
            name = self.peek(1)
            self.at += 2
        return name

    def annotation(self):
        """Reads "@Name(...)" at the cursor; returns the simple name and line."""
        line = self.tokens[self.at][1]
        self.at += 1
        name = self.simple_name()
        if self.peek() == "(":
            depth = 0
            while self.at < len(self.tokens):
                depth += {"(": 1, ")": -1}.get(self.peek(), 0)
                self.at += 1
                if depth == 0:
                    break
        return name, line

    def annotations(self):
        found = []
        while self.peek() == "@" and self.peek(1) != "interface":
            found.append(self.annotation())
        return found

    def type(self):
        """Reads a type (annotations in its arguments judged on the way); returns its simple name."""
        name = self.simple_name()
        if self.peek() == "<":
            self.at += 1
            while self.peek() not in (">", ""):
                self.judge(self.annotations(), inside_arguments=True)
                if self.peek() == ",":
                    self.at += 1
            self.at += 1
        while self.peek() == "[" and self.peek(1) == "]":
            name = "array"
            self.at += 2
        return name

    def judge(self, found, inside_arguments=False):
        """The annotations just read, then the type they annotate."""
        if not inside_arguments:
            while self.peek() in MODIFIERS:
                self.at += 1
        if not found:
            if inside_arguments:
                self.type()
            return
        if not inside_arguments and self.peek() in ("class", "interface", "record", "enum", "@"):
            annotated = None
        else:
            annotated = self.type()
        for name, line in found:
            if name not in self.constraints:
                continue
            self.checked += 1
            allowed = ALLOWED_TYPES.get(name, set())
            if annotated is None or (allowed is not None and annotated not in allowed):
                self.misplaced.append((line, name, annotated or "a type declaration"))

    def read(self):
        # The constraints the file names: imported one by one, or the whole package.
        for at, (text, _) in enumerate(self.tokens):
            if text != "import":
                continue
            words = []
            for word, _ in self.tokens[at + 1:]:
                if word == ";":
                    break
                words.append(word)
            imported = "".join(words)
            if imported == CONSTRAINTS_PACKAGE + ".*":
                self.constraints.update(dict.fromkeys(ALLOWED_TYPES))
            elif imported.startswith(CONSTRAINTS_PACKAGE + "."):
                self.constraints[imported.rpartition(".")[2]] = True
        while self.at < len(self.tokens):
            if self.peek() == "@" and self.peek(1) != "interface":
                self.judge(self.annotations())
            else:
                self.at += 1


def misplaced_constraints(source):
    """The constraints of a Java source that stand on a type they do not apply to, as (line,
    constraint, type), and how many constraints were looked at."""
    reader = _Reader(source)
    reader.read()
    return reader.misplaced, reader.checked


def check_sources(folder):
    """Every misplaced constraint under the folder as "path:line: @Name on Type", and the number
    of constraints looked at."""
    problems = []
    checked = 0
    for path in sorted(glob.glob(os.path.join(folder, "**", "*.java"), recursive=True)):
        with open(path, encoding="utf-8") as stream:
            misplaced, count = misplaced_constraints(stream.read())
        checked += count
        problems += [f"{os.path.relpath(path, folder)}:{line}: @{name} on {annotated}"
                     for line, name, annotated in misplaced]
    return problems, checked


VALIDATOR_JARS = ["/usr/share/java/" + name for name in (
    "hibernate-validator.jar", "geronimo-validation-1.1-spec.jar", "classmate.jar", "jboss-logging.jar")]
SPRING_JARS = ["/usr/share/java/" + name for name in (
    "spring3-web.jar", "spring3-context.jar", "spring3-core.jar", "spring3-beans.jar", "jackson-annotations.jar",
    "jackson-core.jar", "jackson-databind.jar", "junit-jupiter-api.jar", "apiguardian-api.jar")]


_ARGUMENTS = r'\((?:[^()"]|"(?:[^"\\]|\\.)*")*\)'
_ANNOTATION = rf"@(\w+){_ARGUMENTS}"
_REPEATED = re.compile(rf"{_ANNOTATION}(?:\s+@\1{_ARGUMENTS})+")


def javax_source(text):
    """The source with its jakarta.validation names read as javax.validation, whose constraints
    are not repeatable: a run of one constraint on one element becomes its List, as the Java
    compiler makes of a repeated jakarta one; a @Valid on a type argument, which javax's does
    not take, is left out."""
    text = re.sub(r"\bjakarta\.validation\b", "javax.validation", text)
    # Its validator cascades through a collection's @Valid alone, and takes none on a type argument.
    text = re.sub(r"(List<|Map<String, )@Valid ", r"\1", text)
    return _REPEATED.sub(lambda run: "@{}.List({{{}}})".format(
        run.group(1), ", ".join(match.group(0) for match in re.finditer(_ANNOTATION, run.group(0)))), text)


def missing_validator_jars():
    return [jar for jar in VALIDATOR_JARS + SPRING_JARS if not os.path.isfile(jar)]


def run_validator(*projects, round_trips=()):
    """Validates every record and controller of generated projects (their src/main/java, whose
    classes must not meet) with Hibernate Validator, and runs the round trips, a list of
    (controller class, method, JSON text), through RoundTrip.java. Returns (failures, lines,
    answers): the failures as "Class: error", the lines the run printed, one a class, and the
    round trips' answers: the JSON Jackson writes back and the paths of the violations, or the
    error."""
    roots = [os.path.join(project, "src", "main", "java") for project in projects]
    generated = [(root, path) for root in roots
                 for path in sorted(glob.glob(os.path.join(root, "**", "*.java"), recursive=True))]
    with tempfile.TemporaryDirectory() as scratch:
        sources = []
        for root, path in generated:
            copy = os.path.join(scratch, "src", os.path.relpath(path, root))
            os.makedirs(os.path.dirname(copy), exist_ok=True)
            with open(path, encoding="utf-8") as stream:
                text = stream.read()
            with open(copy, "w", encoding="utf-8") as stream:
                stream.write(javax_source(text))
            sources.append(copy)
        sources += sorted(glob.glob(os.path.join(STUBS, "**", "*.java"), recursive=True))
        sources += [VALIDATE_ALL, ROUND_TRIP]
        classes = os.path.join(scratch, "classes")
        os.mkdir(classes)
        list_file = os.path.join(scratch, "sources.txt")
        with open(list_file, "w", encoding="utf-8") as stream:
            stream.write("\n".join(sources))
        classpath = ":".join(VALIDATOR_JARS + SPRING_JARS)
        compiled = subprocess.run(["javac", "--release", "17", "-encoding", "US-ASCII", "-nowarn", "-proc:none",
                                   "-d", classes, "-cp", classpath, "@" + list_file], capture_output=True, text=True)
        if compiled.returncode != 0:
            return [f"javac refused the sources read as javax.validation:\n{compiled.stdout}{compiled.stderr}"], [], []
        with open(list_file, "w", encoding="utf-8") as stream:
            stream.write("\n".join(os.path.relpath(path, root)[:-5].replace(os.sep, ".") for root, path in generated))
        run = subprocess.run(["java", "-cp", ":".join([classes, classpath]), "ValidateAll", list_file],
                             capture_output=True, text=True)
        answers = []
        if round_trips:
            cases_file = os.path.join(scratch, "round_trips.txt")
            with open(cases_file, "w", encoding="utf-8") as stream:
                stream.write("".join(f"{type_name}\n{method}\n{text}\n" for type_name, method, text in round_trips))
            trips = subprocess.run(["java", "-cp", ":".join([classes, classpath]), "RoundTrip", cases_file],
                                   capture_output=True, text=True)
            answers = trips.stdout.splitlines()
            answers += [f"error: the round trips ended with {trips.returncode}: {trips.stderr}"] * (
                len(round_trips) - len(answers))
    lines = run.stdout.splitlines()
    failures = [line for line in lines if not line.startswith("ok ")]
    if run.returncode != 0:
        failures.append(f"the validator run ended with {run.returncode}:\n{run.stderr}")
    return failures, lines, answers


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    problems, checked = check_sources(sys.argv[1])
    print(f"{checked} constraints, {len(problems)} misplaced")
    for problem in problems:
        print(problem)
    failures = []
    if "--run" in sys.argv[2:]:
        failures, lines, _ = run_validator(sys.argv[1])
        print(f"validator: {len(lines) - len(failures)} classes validated, {len(failures)} failures")
        for failure in failures:
            print(failure)
    sys.exit(1 if problems or failures else 0)


if __name__ == "__main__":
    main()
