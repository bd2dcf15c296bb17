// The same work as bench_validate_openapi's endToEnd on node: compile an OpenAPI document
// schema with ajv (the draft-04 build for 3.0, the 2020-12 build for 3.1; formats not
// checked), read the document and validate it.
//   node validate_openapi_ajv.js SCHEMA DOCUMENT
const fs = require("fs");

const [schemaPath, documentPath] = process.argv.slice(2);
const started = process.hrtime.bigint();
const elapsed = () => Number(process.hrtime.bigint() - started) / 1e6;

const schema = JSON.parse(fs.readFileSync(schemaPath, "utf8"));
const Ajv = schema.$schema.includes("2020-12") ? require("ajv/dist/2020") : require("ajv-draft-04");
const ajv = new Ajv({ strict: false, validateFormats: false, allErrors: false });
const validate = ajv.compile(schema);
const compiled = elapsed();
const document = JSON.parse(fs.readFileSync(documentPath, "utf8"));
const read = elapsed();
const valid = validate(document);
const done = elapsed();
console.log(
  `ajv: compile ${compiled.toFixed(1)} ms, read ${(read - compiled).toFixed(1)} ms, ` +
    `validate ${(done - read).toFixed(1)} ms, valid ${valid}`
);
