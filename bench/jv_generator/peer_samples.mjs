// Samples for every component schema of an OpenAPI document with another sampler, for
// compare_samplers.sh: prints the milliseconds of each timed pass (one value per schema,
// after the document is read and parsed) as JSON, and writes VALUES_PER_SCHEMA values of
// each schema to the values file in the form bench_sample_values writtenValues reads.
//   node peer_samples.mjs openapi-sampler|json-schema-faker DOCUMENT VALUES_FILE PASSES
// The packages are resolved from the folder of published documents that ZARVANE_PUBLISHED
// names (compare_samplers.py sets it).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const VALUES_PER_SCHEMA = 5;
const [tool, documentPath, valuesPath, passesText] = process.argv.slice(2);
const peers = process.env.ZARVANE_PUBLISHED;
const require = createRequire(path.join(peers, 'package.json'));
const document = JSON.parse(fs.readFileSync(documentPath, 'utf8'));
const names = Object.keys(document.components?.schemas ?? {});
const pointerToken = (name) => name.replaceAll('~', '~0').replaceAll('/', '~1');

async function makeSampler() {
  if (tool === 'openapi-sampler') {
    const sampler = require('openapi-sampler');
    return (name) => sampler.sample(document.components.schemas[name], { skipReadOnly: false, skipWriteOnly: false }, document);
  }
  // An import-only package: loaded by the path of its entry point.
  const entry = path.join(peers, 'node_modules', 'json-schema-faker', 'dist', 'index.js');
  const jsf = await import(pathToFileURL(entry).href);
  // A root that holds the components, so that the document's "#/components/..." references
  // resolve; formats jsf does not know are written as plain strings.
  const generator = jsf.createGeneratorSync({ failOnInvalidTypes: false, maxDefaultItems: 10 });
  return (name) =>
    generator.generate({ $ref: `#/components/schemas/${pointerToken(name)}`, components: document.components });
}

const sample = await makeSampler();
const passes = [];
for (let pass = 0; pass < Number(passesText); ++pass) {
  const start = process.hrtime.bigint();
  for (const name of names) {
    try {
      sample(name);
    } catch {
      // counted by the validity pass below
    }
  }
  passes.push(Number(process.hrtime.bigint() - start) / 1e6);
}

const written = { values: {}, errors: {} };
for (const name of names) {
  try {
    const values = [];
    for (let i = 0; i < VALUES_PER_SCHEMA; ++i) values.push(sample(name));
    // JSON has no undefined: a sampler that gives it has given no value.
    if (values.some((value) => value === undefined)) throw new Error('undefined value');
    written.values[name] = values;
  } catch (error) {
    written.errors[name] = String(error?.message ?? error).split('\n')[0];
  }
}
fs.writeFileSync(valuesPath, JSON.stringify(written));
console.log(JSON.stringify({ tool, schemas: names.length, passes }));
