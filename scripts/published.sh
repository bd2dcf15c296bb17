#!/usr/bin/env bash
# The one folder for the published documents and the peer tools that the benches, the fuzz
# seeds and the fault scripts use: npm packages at the versions below, never copied into the
# tree. It is the folder ZARVANE_PUBLISHED names, else build/published in the tree. Installs
# those of the named packages that are missing there and prints the folder's absolute path;
# the packages lie in its node_modules.
#   scripts/published.sh PACKAGE...
#   e.g. "$(scripts/published.sh @octokit/openapi)/node_modules/@octokit/openapi/generated/api.github.com.json"
set -euo pipefail

# What npm installs for each name a caller may ask for (the name the package lies under).
declare -A specs=(
  [@octokit/openapi]=@octokit/openapi@23.0.2  # GitHub's REST description
  [octokit-openapi-22]=octokit-openapi-22@npm:@octokit/openapi@22.0.0  # its release before
  [@readme/oas-examples]=@readme/oas-examples@8.2.2
  [ajv]=ajv@8.20.0
  [ajv-draft-04]=ajv-draft-04@1.0.0
  [ajv-formats]=ajv-formats@3.0.1
  [@redocly/cli]=@redocly/cli@2.77.0
  [@stoplight/spectral-cli]=@stoplight/spectral-cli@6.16.3
  [openapi-format]=openapi-format@1.33.6
  [@hey-api/openapi-ts]=@hey-api/openapi-ts@0.99.0
  [typescript]=typescript@5.9.3  # the compiler API that @hey-api/openapi-ts loads
  [openapi-sampler]=openapi-sampler@1.7.9
  [json-schema-faker]=json-schema-faker@0.6.3
  [api-smart-diff]=api-smart-diff@1.0.6
)

folder=$(realpath -m "${ZARVANE_PUBLISHED:-$(dirname "$0")/../build/published}")
for name in "$@"; do
  [[ -v specs[$name] ]] || { echo "scripts/published.sh names no version of $name: add it there" >&2; exit 2; }
done
mkdir -p "$folder"
# Two scripts may ask at once; npm must not install into the same folder twice at a time.
exec 9>"$folder/.lock"
flock 9

# The specs of the packages named that are absent or at another version (one node process
# reads them all: the machine may be loaded).
wanted=()
for name in "$@"; do wanted+=("${specs[$name]}"); done
absent=$(node -e '
  const fs = require("fs");
  const [modules, ...wanted] = process.argv.slice(1);
  for (const spec of wanted) {
    const name = spec.slice(0, spec.indexOf("@", 1));
    const version = spec.slice(spec.lastIndexOf("@") + 1);
    try {
      if (JSON.parse(fs.readFileSync(`${modules}/${name}/package.json`, "utf8")).version === version) continue;
    } catch {}
    console.log(spec);
  }' "$folder/node_modules" "${wanted[@]}")
mapfile -t missing < <(printf '%s' "$absent")
if ((${#missing[@]})); then
  echo "installing ${missing[*]} into $folder" >&2
  npm install --save-exact --no-audit --no-fund --loglevel=error --prefix "$folder" "${missing[@]}" >&2 ||
    { echo "could not install ${missing[*]} with npm into $folder" >&2; exit 2; }
fi
echo "$folder"
