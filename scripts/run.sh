#!/usr/bin/env bash
# Quick start: set up, build the release binary, run the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
build/release/src/cli/zarvane --version
