// Runs the page's module once and writes the schema of its records (its schema() text), for the
// build to embed in the page beside the module: the page then reads its records by it from the
// start, and the module builds the text only for this. Usage: node write_schema.mjs module.wasm out.json
import { readFileSync, writeFileSync } from 'node:fs';

const [wasmPath, outPath] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(wasmPath));
// The page hands its module its clock and nothing else (an import more fails here); the schema
// reads no clock.
const imports = { env: { local_time: () => { throw new Error('the schema read the clock'); } } };
const { exports } = new WebAssembly.Instance(module, imports);
exports.__wasm_call_ctors();
// The text first, then the memory: building it may grow the memory, which detaches its old buffer.
const at = exports.schema(), size = exports.schema_size();
const text = new TextDecoder('utf-8', { fatal: true }).decode(new Uint8Array(exports.memory.buffer, at, size));
const schema = JSON.parse(text);
if (!schema.records?.update || !schema.enums?.EventKind || !schema.counts?.controls) throw new Error('the module\'s schema lacks its records, enums or counts');
writeFileSync(outPath, text);
