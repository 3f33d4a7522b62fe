import { launch } from './browser.mjs';
import { pathToFileURL } from 'node:url';
const browser = await launch();
const files = process.argv.slice(2);
const rows = files.map(() => []);
for (let i = 0; i < 20; ++i) for (let j = 0; j < files.length; ++j) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  const p = await context.newPage();
  await p.goto(pathToFileURL(files[j]).href);
  await p.waitForFunction(() => window.__t && window.__t.length >= 8);
  rows[j].push(await p.evaluate(() => window.__t));
  await context.close();
}
const med = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
files.forEach((f, j) => console.log(f.split('/').pop().padEnd(24), rows[j][0].map((_, k) => rows[j][0][k][0] + ' ' + med(rows[j].map((r) => r[k][1])).toFixed(1)).join('  ')));
await browser.close();
