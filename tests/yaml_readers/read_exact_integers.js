// Prints, for each YAML file named on the command line, how js-yaml and `yaml` (both YAML 1.2
// readers) read it, as a JSON array of {"js-yaml": value, "yaml": value}. Integers come out
// as {"int": "digits"} with every digit (both readers are asked for BigInts), every other
// number as {"float": "text"}, so that an integer that became a float, or lost digits on the
// way, shows as a difference. A reader that refuses a file gives {"error": "first line"}.
const fs = require('fs');
const jsYaml = require('js-yaml');
const yaml = require('yaml');

// js-yaml's own integer rule, constructing a BigInt instead of a lossy number.
const bigIntType = new jsYaml.Type('tag:yaml.org,2002:int', {
  kind: 'scalar',
  resolve: jsYaml.types.int.resolve,
  construct: (text) => {
    const digits = text.replace(/_/g, '');
    return /^[-+]?[0-9]+$/.test(digits) ? BigInt(digits.replace(/^\+/, '')) : BigInt(jsYaml.types.int.construct(text));
  },
});
const exactSchema = jsYaml.DEFAULT_SCHEMA.extend({implicit: [bigIntType]});

const tagged = (value) => {
  if (typeof value === 'bigint') return {int: value.toString()};
  if (typeof value === 'number') return {float: String(value)};
  if (Array.isArray(value)) return value.map(tagged);
  if (value !== null && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, tagged(item)]));
  }
  return value;
};

const attempt = (read) => {
  try {
    return tagged(read());
  } catch (error) {
    return {error: error.message.split('\n')[0]};
  }
};

process.stdout.write(JSON.stringify(process.argv.slice(2).map((path) => {
  const text = fs.readFileSync(path, 'utf8');
  return {
    'js-yaml': attempt(() => jsYaml.load(text, {schema: exactSchema})),
    'yaml': attempt(() => yaml.parse(text, {intAsBigInt: true})),
  };
})));
