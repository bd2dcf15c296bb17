// Prints what a TAP 14 parser (node-tap's own, in strict mode) makes of the stream in the
// file named by the first argument, as JSON: the version, the plan, every test point with
// its parsed YAML diagnostics, every line it could not take as TAP, and its verdict.
const fs = require('fs');
const { Parser } = require('tap-parser');

const seen = { version: null, plan: null, tests: [], extra: [], complete: null };
const parser = new Parser({ strict: true }, (results) => {
  seen.complete = { ok: results.ok, count: results.count, fail: results.fail };
  process.stdout.write(JSON.stringify(seen));
});
parser.on('version', (version) => { seen.version = version; });
parser.on('plan', (plan) => { seen.plan = plan; });
parser.on('assert', (point) => { seen.tests.push({ ok: point.ok, name: point.name, diag: point.diag }); });
parser.on('extra', (line) => { seen.extra.push(line); });
parser.on('parseError', (error) => { seen.extra.push(error); });
parser.end(fs.readFileSync(process.argv[2]));
