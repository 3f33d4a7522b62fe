import { launch } from './browser.mjs';
import { traced, navigationOf } from './trace.mjs';
import { pathToFileURL } from 'node:url';
const browser = await launch();
const files = process.argv.slice(2);
const rows = files.map(() => []);
for (let i = 0; i < 12; ++i) for (let j = 0; j < files.length; ++j) {
  const url = pathToFileURL(files[j]).href;
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  const p = await context.newPage();
  const events = await traced(p, async () => { await p.goto(url); await p.waitForTimeout(300); });
  await context.close();
  const nav = navigationOf(events, url);
  const main = events.filter((e) => e.pid === nav.pid && e.tid === nav.tid && e.ph === 'X' && e.ts >= nav.start);
  const first = (n) => main.filter((e) => e.name === n).sort((a, b) => a.ts - b.ts)[0];
  const t = (e) => e ? (e.ts - nav.start) / 1000 : NaN;
  const d = (e) => e ? e.dur / 1000 : NaN;
  const commitNav = main.filter((e) => e.name === 'DocumentLoader::CommitNavigation').sort((a, b) => b.dur - a.dur)[0];
  rows[j].push({ commitNav: t(commitNav), commitNavDur: d(commitNav), append: d(first('DecodedDataDocumentParser::AppendBytes')), finished: d(first('DocumentLoader::BodyLoadingFinished')),
    parse: t(first('ParseHTML')), evaluate: t(first('EvaluateScript')), compile: d(first('v8.compile')) });
}
const med = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
files.forEach((f, j) => console.log(f.split('/').pop().padEnd(24), Object.keys(rows[j][0]).map((k) => k + ' ' + med(rows[j].map((r) => r[k])).toFixed(1)).join('  ')));
await browser.close();
