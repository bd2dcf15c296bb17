// Prints the YAML file named by the first argument as JSON, as js-yaml (a YAML 1.2 reader)
// reads it. A date comes out as its ISO text and a number as a number, so a string the
// writer left unquoted shows as a difference. Given several files, prints one JSON array
// holding for each {"value": ...} or, where js-yaml refuses the file, {"error": "..."}.
const fs = require('fs');
const yaml = require('js-yaml');

const read = (path) => yaml.load(fs.readFileSync(path, 'utf8'));
const paths = process.argv.slice(2);
if (paths.length === 1) {
  process.stdout.write(JSON.stringify(read(paths[0])));
} else {
  process.stdout.write(JSON.stringify(paths.map((path) => {
    try {
      return {value: read(path)};
    } catch (error) {
      return {error: error.message.split('\n')[0]};
    }
  })));
}
