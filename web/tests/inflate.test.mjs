// The page's inflating of its module (inflate.js), against Node's zlib deflating: every kind of
// block, copies that overlap what they write, and streams cut short or of another kind refused.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { constants, deflateRawSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const inflate = new Function(`${readFileSync(path.join(here, '..', 'inflate.js'), 'utf8')}\nreturn inflate;`)();

// The same numbers from every run: a linear congruential generator from `seed`.
function numbersFrom(seed) {
  return () => (seed = (seed * 1103515245 + 12345) >>> 0);
}

// Bytes that look like a module: runs, repeats near and far, and noise.
function sample(size) {
  const bytes = new Uint8Array(size);
  const next = numbersFrom(12345);
  for (let i = 0; i < size; ++i) {
    const n = next();
    bytes[i] = i % 700 < 300 ? (i * 7) & 0xff : i % 700 < 500 ? bytes[Math.max(0, i - 4)] : n >>> 24;
  }
  return bytes;
}

// Words of a small vocabulary: copies of every short length, from near and far.
function words(count) {
  const vocabulary = ['НД', 'НII', 'светофор', 'маршрут', 'прием', 'отправление', 'зеленый', 'желтый', 'мигающий', 'I', 'II', '3'];
  const next = numbersFrom(7);
  let text = '';
  for (let i = 0; i < count; ++i) {
    const n = next();
    text += vocabulary[(n >>> 8) % vocabulary.length] + (n & 1 ? ' ' : ', ');
  }
  return new TextEncoder().encode(text);
}

// Bytes so unevenly frequent (as the Fibonacci numbers) that their codes reach the longest
// DEFLATE allows, 15 bits.
function longestCodes() {
  const fibonacci = [1, 1];
  while (fibonacci.length < 24) fibonacci.push(fibonacci.at(-1) + fibonacci.at(-2));
  const bytes = [];
  fibonacci.forEach((f, s) => { for (let i = 0; i < f; ++i) bytes.push(s * 10 + 1); });
  const next = numbersFrom(3);
  for (let i = bytes.length - 1; i > 0; --i) {
    const j = next() % (i + 1);
    [bytes[i], bytes[j]] = [bytes[j], bytes[i]];
  }
  return new Uint8Array(bytes);
}

test('inflates what zlib deflates, block by block as zlib writes them', () => {
  const cases = [
    { name: 'short copies from near and far', data: words(20000), options: { level: 9 } },
    { name: 'codes of 15 bits', data: longestCodes(), options: { level: 9, strategy: constants.Z_HUFFMAN_ONLY } },
    { name: 'stored blocks', data: sample(70000), options: { level: 0 } },
    { name: 'a fixed block', data: new TextEncoder().encode('светофор светофор светофор НД НД НД'), options: { level: 1 } },
    { name: 'dynamic blocks', data: sample(200000), options: { level: 9, memLevel: 9 } },
    { name: 'one byte repeated (copies overlapping what they write)', data: new Uint8Array(5000).fill(7), options: { level: 9 } },
    { name: 'fixed blocks only', data: sample(30000), options: { level: 6, strategy: constants.Z_FIXED } },
    { name: 'nothing', data: new Uint8Array(0), options: {} },
  ];
  for (const { name, data, options } of cases) {
    const deflated = new Uint8Array(deflateRawSync(data, options));
    assert.deepEqual(inflate(deflated, data.length), data, name);
  }
});

// DEFLATE has no checksum of its own; what a changed byte would make of the module is the
// browser's to refuse as it compiles it.
test('refuses a stream cut short, not DEFLATE, or of another size', () => {
  const data = sample(20000);
  const deflated = new Uint8Array(deflateRawSync(data, { level: 9 }));
  const cases = {
    'cut short': deflated.subarray(0, deflated.length >> 1),
    'a reserved block type': new Uint8Array([0x07, 0, 0, 0]),
  };
  for (const [name, damaged] of Object.entries(cases))
    assert.throws(() => inflate(damaged, data.length), /damaged/, name);
  for (const size of [data.length - 1, data.length + 1])
    assert.throws(() => inflate(deflated, size), /damaged/, `a size of ${size} for ${data.length} bytes`);
});
