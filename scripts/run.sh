#!/usr/bin/env bash
# Quick start: set up, build the release binary, run the main job on the bundled example:
# lint a small OpenAPI document with the recommended rules and show the report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
build/release/src/cli/zarvane --version
# The stylish report of a clean document is empty; say so, as the exit status does.
build/release/src/cli/zarvane lint examples/petstore.yaml && echo "lint: no problems in examples/petstore.yaml"
