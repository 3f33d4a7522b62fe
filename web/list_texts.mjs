// Runs the core's text list module (texts_dump.cpp) and writes what it lists, for the build to
// subset the fonts to. Usage: node list_texts.mjs texts.wasm out.tsv
import { readFileSync, writeFileSync } from 'node:fs';

const [wasmPath, outPath] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(wasmPath));
// The library may name the system interface for output it never makes here; any call is a fault.
const none = new Proxy({}, { get: (_, name) => () => { throw new Error(`the text list called ${String(name)}`); } });
const imports = {};
for (const { module: name } of WebAssembly.Module.imports(module)) imports[name] = none;
const { exports } = new WebAssembly.Instance(module, imports);
exports.__wasm_call_ctors();
const at = exports.texts();
const list = new TextDecoder('utf-8', { fatal: true }).decode(new Uint8Array(exports.memory.buffer, at, exports.texts_size()));
if (!list.includes('mono-bold\t')) throw new Error('the text list holds no text of the information panel');
writeFileSync(outPath, list);
