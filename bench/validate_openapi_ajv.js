// The same work as bench_validate_openapi's endToEnd on node: compile the OpenAPI 3.0
// document schema with ajv (draft-04 build, formats not checked), read and validate.
//   node validate_openapi_ajv.js SCHEMA DOCUMENT
const fs = require("fs");
const Ajv = require("ajv-draft-04");

const [schemaPath, documentPath] = process.argv.slice(2);
const started = process.hrtime.bigint();
const elapsed = () => Number(process.hrtime.bigint() - started) / 1e6;

const ajv = new Ajv({ strict: false, validateFormats: false, allErrors: false });
const validate = ajv.compile(JSON.parse(fs.readFileSync(schemaPath, "utf8")));
const compiled = elapsed();
const document = JSON.parse(fs.readFileSync(documentPath, "utf8"));
const read = elapsed();
const valid = validate(document);
const done = elapsed();
console.log(
  `ajv: compile ${compiled.toFixed(1)} ms, read ${(read - compiled).toFixed(1)} ms, ` +
    `validate ${(done - read).toFixed(1)} ms, valid ${valid}`
);
