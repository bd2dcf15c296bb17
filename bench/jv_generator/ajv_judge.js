// Judges sample values with ajv, an independent validator: Ajv2020, after the schemas' 3.0
// keywords are converted (a 3.1 document's "nullable" too), formats checked by
// ajv-formats; formats ajv does not know pass, and so do those named in CUSTOM_FORMATS
// (comma-separated), which a description declares for its own use whatever ajv means by them. Prints {"schemas": N, "valid": M, "values": V,
// "invalid": I, "failures": {name: message}}: the schemas all of whose values ajv accepts, the
// values judged, those ajv refuses, and the first refused value of each schema.
//   node ajv_judge.js DOCUMENT VALUES_FILE
// VALUES_FILE holds {"values": {schema name: [values]}}; a name starting with "/" is a JSON
// Pointer to a schema anywhere in the document (a property's, a body's). Packages come from the folder of
// published documents that ZARVANE_PUBLISHED names (the Python benches set it), else from the
// tests' independent readers under tests/yaml_readers (scripts/setup.sh installs them).
const fs = require("fs");
const path = require("path");

const modules = process.env.ZARVANE_PUBLISHED
  ? path.join(process.env.ZARVANE_PUBLISHED, "node_modules")
  : path.join(__dirname, "..", "..", "tests", "yaml_readers", "node_modules");
const load = (name) => require(path.join(modules, name));
const [documentPath, valuesPath] = process.argv.slice(2);
const document = JSON.parse(fs.readFileSync(documentPath, "utf8"));
const { values } = JSON.parse(fs.readFileSync(valuesPath, "utf8"));
const modern = String(document.openapi).startsWith("3.1");

// 3.0: "nullable: true" admits null beside the stated type (and enum); boolean exclusive
// bounds become the numeric ones of 2020-12. (ajv's draft-04 build reads every "id" member,
// examples' too, as a schema id and refuses GitHub's description.)
function to2020(value) {
  if (Array.isArray(value)) return value.forEach(to2020);
  if (value === null || typeof value !== "object") return;
  if (value.nullable === true) {
    if (typeof value.type === "string") value.type = [value.type, "null"];
    if (Array.isArray(value.enum) && !value.enum.includes(null)) value.enum.push(null);
  }
  if (typeof value.nullable === "boolean") delete value.nullable;
  for (const [flag, bound] of [["exclusiveMinimum", "minimum"], ["exclusiveMaximum", "maximum"]]) {
    if (typeof value[flag] === "boolean") {
      if (value[flag] && bound in value) (value[flag] = value[bound]), delete value[bound];
      else delete value[flag];
    }
  }
  Object.values(value).forEach(to2020);
}
// 3.0: a "$ref" object is a reference, and whatever stands beside it is ignored.
function referencesAlone(value) {
  if (value === null || typeof value !== "object") return;
  if (!Array.isArray(value) && typeof value.$ref === "string") {
    for (const key of Object.keys(value)) if (key !== "$ref") delete value[key];
  }
  Object.values(value).forEach(referencesAlone);
}
// The program reads "nullable" in a 3.1 document as in a 3.0 one (ajv would refuse it, or
// read it as its own keyword).
to2020(document.components);
if (!modern) referencesAlone(document);

const Ajv = load("ajv/dist/2020").default;
const ajv = new Ajv({ strict: false, validateSchema: false, allErrors: false, logger: false });
load("ajv-formats").default(ajv);
for (const name of (process.env.CUSTOM_FORMATS || "").split(",").filter(Boolean)) ajv.addFormat(name, true);
ajv.addSchema({ ...document, $id: "doc", $schema: undefined }, "doc");

const pointerToken = (name) => name.replaceAll("~", "~0").replaceAll("/", "~1");
const failures = {};
let valid = 0;
let judged = 0;
let invalid = 0;
for (const [name, list] of Object.entries(values)) {
  let validate;
  try {
    const pointer = name.startsWith("/") ? name : "/components/schemas/" + pointerToken(name);
    validate = ajv.compile({ $ref: "doc#" + pointer.split("/").map(encodeURIComponent).join("/") });
  } catch (error) {
    failures[name] = "ajv cannot compile: " + error.message;
    continue;
  }
  const refused = list.map((value) => !validate(value));
  judged += list.length;
  invalid += refused.filter(Boolean).length;
  const bad = refused.indexOf(true);
  if (bad < 0) {
    valid += 1;
  } else {
    validate(list[bad]);
    failures[name] = `value ${bad}: ${ajv.errorsText(validate.errors)} in ${JSON.stringify(list[bad]).slice(0, 300)}`;
  }
}
console.log(JSON.stringify({ schemas: Object.keys(values).length, valid, values: judged, invalid, failures }));
