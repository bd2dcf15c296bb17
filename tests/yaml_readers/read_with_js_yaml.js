// Prints the YAML file named by the first argument as JSON, as js-yaml (a YAML 1.2 reader)
// reads it. A date comes out as its ISO text and a number as a number, so a string the
// writer left unquoted shows as a difference.
const fs = require('fs');
const yaml = require('js-yaml');

process.stdout.write(JSON.stringify(yaml.load(fs.readFileSync(process.argv[2], 'utf8'))));
