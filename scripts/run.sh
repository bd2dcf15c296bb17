#!/usr/bin/env bash
# Quick start: set up, build the release binary, run the main job on the bundled example
# (the translatable texts of a small OpenAPI document, keyed by JSON Pointer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
build/release/src/cli/zarvane --version
build/release/src/cli/zarvane i18n examples/petstore.yaml
