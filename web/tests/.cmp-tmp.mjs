import { readFileSync, readdirSync } from 'node:fs';
import { decodePng } from './png.mjs';
const [a, b] = process.argv.slice(2);
let bad = 0;
for (const f of readdirSync(a).filter((x) => x.endsWith('.png'))) {
  const x = decodePng(readFileSync(`${a}/${f}`)), y = decodePng(readFileSync(`${b}/${f}`));
  let diff = 0;
  if (x.width !== y.width || x.height !== y.height) diff = -1;
  else for (let j = 0; j < x.height; ++j) for (let i = 0; i < x.width; ++i) if (x.at(i, j) !== y.at(i, j)) ++diff;
  console.log(`${f}: ${x.width}x${x.height} differing pixels ${diff}`);
  if (diff) ++bad;
}
process.exit(bad ? 1 : 0);
