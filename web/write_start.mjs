// Builds the page's start once, at build time, for the page to carry: the page's own code runs in
// Node on the module and on a document of the page's body (start_dom.mjs), as it runs in the
// browser, and what it built is written out as markup of the root and a style sheet. The answers
// the page needs before its module runs (its tables and the first picture) are kept, record by
// record, read by the page's own reading of the records; the page shows the start from them
// while the module compiles (protocol.js, carriedCore).
//
// Reads on standard input, as JSON: { wasm: the module's path, page: the page's template, parts:
// the texts of the script's parts that define its functions, schema, metrics: the faces' }.
// Writes on standard output, as JSON: { answers, page: the template with the start in its root,
// style }.
import { readFileSync } from 'node:fs';

import { startDocument, writeStart } from './start_dom.mjs';

const input = JSON.parse(readFileSync(0, 'utf8'));
const { exports } = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(input.wasm)), {});
exports.__wasm_call_ctors();

const { document, given } = startDocument(input.page);
// Of the browser's window, the start asks only whether it is held in the hand (no).
const window = { matchMedia: () => ({ matches: false }) };
// The timers the start starts are the session's, which the page's module runs: none runs here.
const noTimer = () => 0;

// The page's parts in a scope of their own, as in the page, with the few names they need of it.
const page = new Function('SCHEMA', 'FACE_METRICS', 'document', 'window', 'setTimeout', 'clearTimeout',
  `'use strict';\n${input.parts.join('\n')}
  return {
    attach(exports, listener) {
      core = watched(exports);
      decoder = new TextDecoder('utf-8', { fatal: true });
      readSchema();
      onRecord = listener;
    },
    readStatic, makeTimers, buildControls, apply, read, root,
  };`)(input.schema, input.metrics, document, window, noTimer, noTimer);

// Each call the page makes before its module runs, with what it was given, what it returned and
// the records read from its answer, each as its name and its fields' values.
const answers = [];
let recordingCalls = true;
const ABI = new Set(['out_data', 'out_size', 'failure', 'failure_size']);
const recording = {};
for (const [name, value] of Object.entries(exports)) {
  recording[name] = typeof value !== 'function' || ABI.has(name) ? value : (...args) => {
    if (!recordingCalls) return value(...args);
    const answer = [name, args, null, []];
    answers.push(answer);
    answer[2] = value(...args);
    return answer[2];
  };
}
page.attach(recording, (name, record) => {
  if (recordingCalls) answers.at(-1)[3].push([name, ...Object.values(record)]);
});

// The page's start as it shows it before its module runs: its tables, then the first picture.
// Between them, here only, the start's elements built as the module's start and view show them.
page.readStatic();
recordingCalls = false;
page.makeTimers();
page.buildControls();
recording.start();
page.apply('start');
recordingCalls = true;
page.read('paint_list', 'primitive');

const { markup, style } = writeStart(page.root, given);
const [from, to] = page.root.span;
process.stdout.write(JSON.stringify({ answers, page: input.page.slice(0, from) + markup + input.page.slice(to), style }));
