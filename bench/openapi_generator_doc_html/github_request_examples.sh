#!/usr/bin/env bash
# Pastes the example request of every operation of GitHub's REST description into bash and
# node (see tests/e2e/request_examples/check_request_examples.py) and prints the counts.
# The description comes from npm @octokit/openapi (bench/jv/github_description.sh) unless
# GITHUB_DESCRIPTION names a copy of it.
#   bench/openapi_generator_doc_html/github_request_examples.sh   (builds the tool in build/test)
set -euo pipefail
cd "$(dirname "$0")/../.."
document=${GITHUB_DESCRIPTION:-$(bench/jv/github_description.sh)}
cmake --build build/test --target write_request_examples -j "${ZARVANE_JOBS:-2}" >/dev/null
# The formats GitHub's description uses beyond the built-in ones.
python3 tests/e2e/request_examples/check_request_examples.py build/test/tests/e2e/write_request_examples \
  "$document" timestamp:string repo.nwo:string binary:string
