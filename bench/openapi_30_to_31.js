// Writes an OpenAPI 3.0 JSON document as 3.1: the version, and every schema's "nullable"
// turned into a "null" type, exclusive bounds into their numeric form.
//   node openapi_30_to_31.js IN OUT
const fs = require("fs");
const [input, output] = process.argv.slice(2);
const document = JSON.parse(fs.readFileSync(input, "utf8"));

function convert(value) {
  if (Array.isArray(value)) return value.forEach(convert);
  if (value === null || typeof value !== "object") return;
  if ("nullable" in value && typeof value.nullable === "boolean") {
    if (value.nullable && typeof value.type === "string") value.type = [value.type, "null"];
    delete value.nullable;
  }
  for (const [flag, bound] of [["exclusiveMinimum", "minimum"], ["exclusiveMaximum", "maximum"]]) {
    if (typeof value[flag] === "boolean") {
      if (value[flag] && bound in value) value[flag] = value[bound], delete value[bound];
      else delete value[flag];
    }
  }
  Object.values(value).forEach(convert);
}

convert(document.paths);
convert(document.components);
document.openapi = "3.1.0";
fs.writeFileSync(output, JSON.stringify(document, null, 2));
