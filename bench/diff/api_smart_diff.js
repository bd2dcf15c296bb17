// Compares two JSON documents with the npm package api-smart-diff (its folder in ASD) and
// prints the list of differences it finds as JSON, for the benches that time it as a whole
// process beside `zarvane diff`.
//   ASD=folder node bench/diff/api_smart_diff.js SOURCE DESTINATION
const fs = require("fs");
const { apiCompare } = require(process.env.ASD);

const [before, after] = process.argv.slice(2).map((file) => JSON.parse(fs.readFileSync(file, "utf8")));
const { diffs } = apiCompare(before, after);
process.stdout.write(JSON.stringify(diffs));
