// Runs the page's module once as the page starts it and writes its answers, record by record, for
// the build to carry in the page: the page shows the start from them while the module compiles
// (protocol.js, carriedCore). The answers are read by the page's own reading of the records.
// Usage: node write_start.mjs module.wasm schema.json protocol.js out.json
import { readFileSync, writeFileSync } from 'node:fs';

const [wasmPath, schemaPath, protocolPath, outPath] = process.argv.slice(2);
const { exports } = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(wasmPath)), {});
exports.__wasm_call_ctors();

// The page's part that reads the module's records, in a scope of its own as in the page.
const protocol = new Function('SCHEMA', 'document', readFileSync(protocolPath, 'utf8') + `
  return {
    attach(exports, listener) {
      core = watched(exports);
      decoder = new TextDecoder('utf-8', { fatal: true });
      readSchema();
      onRecord = listener;
    },
    read, readUpdate, readViewAnswer,
  };`)(JSON.parse(readFileSync(schemaPath, 'utf8')), { documentElement: { dataset: {} } });

// Each call the page makes, with what it was given, what it returned and the records read from
// its answer, each as its name and its fields' values.
const answers = [];
const ABI = new Set(['out_data', 'out_size', 'failure', 'failure_size']);
const recording = {};
for (const [name, value] of Object.entries(exports)) {
  recording[name] = typeof value !== 'function' || ABI.has(name) ? value : (...args) => {
    const answer = [name, args, null, []];
    answers.push(answer);
    answer[2] = value(...args);
    return answer[2];
  };
}
protocol.attach(recording, (name, record) => answers.at(-1)[3].push([name, ...Object.values(record)]));

// The page's start-up, call for call: the tables, the start, its view, the first picture.
protocol.read('layout', 'layout');
protocol.read('palette', 'palette');
protocol.read('fonts', 'font');
protocol.read('controls', 'control');
recording.start();
protocol.readUpdate('start');
recording.view();
protocol.readViewAnswer();
protocol.read('paint_list', 'primitive');

writeFileSync(outPath, JSON.stringify(answers));
