#!/usr/bin/env bash
# Has one fuzz target read each of its seeds once, without fuzzing (a ctest entry of the test
# build, where the targets are linked with fuzz/replay_main.cpp).
#   scripts/replay_seeds.sh PATH/fuzz_NAME
set -euo pipefail
target=$(realpath "${1:?usage: scripts/replay_seeds.sh PATH/fuzz_NAME}")
cd "$(dirname "$0")/.."
# Not read through a process substitution, whose failure would go unnoticed.
folders=$(scripts/fuzz_seeds.sh "$(basename "$target")")
mapfile -t seed_folders <<<"$folders"
find "${seed_folders[@]}" -type f -print0 | xargs -0 "$target"
