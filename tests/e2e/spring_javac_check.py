"""Generates the Spring project of each fixture under spring/ with `zarvane generate server
spring` and compiles every generated Java file with javac --release 17 against Debian's
Spring, Jackson, Jakarta validation and JUnit 5 jars, plus the two Spring Boot stubs under
spring/stubs, which Debian does not ship. javac is the judge: a generated file it refuses
fails the test, and so does a missing javac or jar.

Usage: spring_javac_check.py ZARVANE_BINARY
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "spring")
JARS = [
    "/usr/share/java/" + name
    for name in (
        "spring3-web.jar",
        "spring3-context.jar",
        "spring3-core.jar",
        "spring3-beans.jar",
        "jackson-annotations.jar",
        "jakarta-validation-api.jar",
        "junit-jupiter-api.jar",
        "apiguardian-api.jar",
    )
]

# Fixture, and files the project must hold (relative to the output folder).
CASES = [
    ("pets.yaml", ["src/main/java/com/example/pets/Application.java",
                   "src/main/java/com/example/pets/shared/dto/Pet.java",
                   "src/main/java/com/example/pets/pets/ListPets200ResponseDTO.java",
                   "src/main/java/com/example/pets/pets/PetsController.java",
                   "src/main/java/com/example/pets/pets/PetsService.java",
                   "src/main/java/com/example/pets/pets/PetsServiceImpl.java",
                   "src/test/java/com/example/pets/pets/PetsControllerTest.java"]),
    ("hostile.yaml", ["src/main/java/com/example/pets/Application.java",
                      "src/main/java/com/example/pets/class1/ClassController.java",
                      "src/main/java/com/example/pets/class1/ClassServiceImpl.java",
                      "src/main/java/com/example/pets/_2ndTagV2/_2ndTagV2Controller.java"]),
]


def fail(message):
    print(message)
    sys.exit(1)


def compile_project(output, classes):
    sources = sorted(glob.glob(os.path.join(output, "src", "**", "*.java"), recursive=True))
    sources += sorted(glob.glob(os.path.join(FIXTURES, "stubs", "**", "*.java"), recursive=True))
    command = ["javac", "--release", "17", "-encoding", "US-ASCII", "-Werror", "-Xlint:-options",
               "-proc:none", "-d", classes, "-cp", ":".join(JARS)] + sources
    return subprocess.run(command, capture_output=True, text=True)


def main():
    zarvane = sys.argv[1]
    if shutil.which("javac") is None:
        fail("javac is missing: scripts/setup.sh installs openjdk-17-jdk-headless")
    missing = [jar for jar in JARS if not os.path.isfile(jar)]
    if missing:
        fail("missing jars (scripts/setup.sh installs them): " + ", ".join(missing))
    failures = 0
    for fixture, expected in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            output = os.path.join(scratch, "out")
            run = subprocess.run([zarvane, "generate", "server", "spring", "-o", output, "--package-name",
                                  "com.example.pets", os.path.join(FIXTURES, fixture)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{fixture}: generate failed ({run.returncode}):\n{run.stdout}{run.stderr}")
                failures += 1
                continue
            absent = [path for path in expected if not os.path.isfile(os.path.join(output, path))]
            if absent:
                print(f"{fixture}: not generated: {absent}")
                failures += 1
            classes = os.path.join(scratch, "classes")
            os.mkdir(classes)
            result = compile_project(output, classes)
            if result.returncode != 0:
                print(f"{fixture}: javac refused the generated sources:\n{result.stdout}{result.stderr}")
                failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
