#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent and quiet
# when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  libfmt-dev nlohmann-json3-dev libutfcpp-dev
  libhunspell-dev hunspell-en-us libmd4c-dev
  libcli11-dev libboost-url1.81-dev libboost1.81-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-yaml  # independent readers that judge the text we write
  python3-jsonschema  # an independent validator that judges sample values
  libxml2-utils  # xmllint, which judges the XML reports
  openjdk-17-jdk-headless  # javac, which judges the Java source we write
  chromium  # opens the HTML reports headless, as a reader would
  libspring-web-java libspring-context-java libjackson2-annotations-java  # what generated Spring code uses
  libjackson2-databind-java  # reads and writes the generated records in the Spring check
  libjakarta-validation-api-java junit5
  libhibernate-validator-java  # validates the generated Spring code at run time, as Spring would
  unicode-data json-schema-test-suite  # Unicode classes of patterns; the published validator tests
  git  # runs the README's regeneration on a branch of generated commits
  time  # GNU time, which measures a run's peak memory
  lld  # links the sanitized test build
)
# Node.js may come from elsewhere (NodeSource's package bundles npm and conflicts with
# Debian's); only what is missing is asked of Debian.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# js-yaml, the YAML 1.2 reader the tests check written YAML with, at the locked version.
readers="$(dirname "$0")/../tests/yaml_readers"
if [ ! -f "$readers/node_modules/.package-lock.json" ] ||
   [ "$readers/package-lock.json" -nt "$readers/node_modules/.package-lock.json" ]; then
  (cd "$readers" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

# Fetches the packages of a package.json made from LIST by the command after MARKER (reading
# LIST on its standard input) into npm's cache, so that the end-to-end tests' "npm install
# --prefer-offline" finds them there. Done again only when LIST changes, as every build and
# test run passes through here.
prime_npm_cache() {
  local list="$1" primed="$2"
  shift 2
  if [ ! -f "$primed" ] || [ "$list" -nt "$primed" ]; then
    local primer
    primer="$(mktemp -d)"
    "$@" <"$list" >"$primer/package.json"
    (cd "$primer" && npm install --prefer-offline --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null)
    rm -rf "$primer"
    mkdir -p "$(dirname "$primed")"
    touch "$primed"
  fi
}

build="$(dirname "$0")/../build"
# The packages a generated Express server installs. A documentation site's packages are not
# primed here: ctest's doc_site_packages entry installs them once a run, filling npm's cache as
# a primer would, and a primer's install of them took as much again (some 30 s of CPU).
prime_npm_cache "$(dirname "$0")/../src/openapi_generator_server_express/resources/package_json.jinja" \
  "$build/express_packages.primed" \
  sed 's/{{ toJsonLiteral(name) }}/"cache-primer"/; s/{{ toJsonLiteral(version) }}/"0.0.0"/'
