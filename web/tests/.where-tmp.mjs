import { readFileSync } from 'node:fs';
import { decodePng } from './png.mjs';
const [a, b] = process.argv.slice(2);
const x = decodePng(readFileSync(a)), y = decodePng(readFileSync(b));
const pts = [];
for (let j = 0; j < x.height; ++j) for (let i = 0; i < x.width; ++i) if (x.at(i, j) !== y.at(i, j)) pts.push([i, j, x.at(i,j).toString(16), y.at(i,j).toString(16)]);
console.log(pts.slice(0, 30).map(p => p.join(',')).join(' '));
