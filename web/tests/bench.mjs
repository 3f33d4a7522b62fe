// Figures of the browser page in Debian's headless Chromium, for bench/run.sh: its size, the time
// from navigation to its first frame against an empty page with one canvas of the same size, the
// time one click takes to be handled and redrawn, and the CPU the browser uses while three lamps
// flash. Only reports; it never fails on a figure. Usage: node bench.mjs [idle seconds]
import { readFileSync, mkdtempSync, writeFileSync, rmSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { chromiumExecutable, launch, pagePath, pageUrl } from './browser.mjs';
import { clickControl, probe } from './trainer.mjs';

const idleSeconds = Number(process.argv[2] || 30);
const runs = Number(process.env.PAGE_RUNS || 15);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };

// Size, and what the module and the fonts take of it.
const page = readFileSync(pagePath, 'utf8');
const fonts = [...page.matchAll(/base64,([A-Za-z0-9+/=]+)\) format\("woff2"\)/g)].reduce((n, m) => n + m[1].length, 0);
const wasm = (page.match(/const WASM_BASE64 = '([A-Za-z0-9+/=]*)'/) || ['', ''])[1].length;
console.log(`page size ${(Buffer.byteLength(page) / 1024).toFixed(1)} KiB (module ${(wasm / 1024).toFixed(1)} KiB and fonts ${(fonts / 1024).toFixed(1)} KiB in base64), target < 250 KB`);

// Navigation to the first frame that shows the page ready, in a fresh context each run.
const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-bench-'));
const empty = path.join(dir, 'empty.html');
writeFileSync(empty, '<!DOCTYPE html><html><head><meta charset="utf-8"><title>empty</title><link rel="icon" href="data:,"></head>' +
  '<body style="margin:0"><canvas width="1352" height="600"></canvas>' +
  '<script>document.documentElement.dataset.ready = "1";</script></body></html>');
const firstFrame = () => {
  const poll = () => {
    if (document.documentElement.dataset.ready === '1') window.__firstFrame = performance.now();
    else requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
};
const browser = await launch();
async function navigation(url) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  await context.addInitScript(firstFrame);
  const p = await context.newPage();
  await p.goto(url);
  await p.waitForFunction(() => window.__firstFrame !== undefined);
  const t = await p.evaluate(() => window.__firstFrame);
  await context.close();
  return t;
}
const times = { page: [], empty: [] };
for (let i = 0; i < runs; ++i) {
  times.page.push(await navigation(pageUrl));
  times.empty.push(await navigation(pathToFileURL(empty).href));
}
const tp = median(times.page), te = median(times.empty);
console.log(`navigation to first frame, median of ${runs}: page ${tp.toFixed(1)} ms, empty page with one canvas ${te.toFixed(1)} ms, ratio ${(tp / te).toFixed(2)} (target <= 1.2)`);

// One click on a departure option: the event handled (core, controls, timers) and the changed areas
// painted, then with the canvas flushed to pixels.
{
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  const p = await context.newPage();
  await p.goto(pageUrl);
  await p.waitForFunction(() => document.documentElement.dataset.ready === '1');
  await clickControl(p, 'Route1(1)');
  await clickControl(p, 'Route2(1)');
  // The page's clock is coarse (0.1 ms): a mean over many clicks, alternating two departures.
  const r = await p.evaluate((n) => {
    const a = document.querySelector('#Route3-1 input'), b = document.querySelector('#Route3-3 input');
    const ctx = document.getElementById('scheme').getContext('2d');
    let t0 = performance.now();
    for (let i = 0; i < n; ++i) (i % 2 ? a : b).click();
    const handled = (performance.now() - t0) / n;
    t0 = performance.now();
    for (let i = 0; i < n; ++i) {
      (i % 2 ? a : b).click();
      ctx.getImageData(0, 0, 1, 1);
    }
    return { handled, flushed: (performance.now() - t0) / n };
  }, 2000);
  console.log(`one click handled and redrawn, mean of 2000: ${r.handled.toFixed(3)} ms, with the canvas flushed to pixels ${r.flushed.toFixed(3)} ms (target < 2 ms)`);
  await context.close();
}
await browser.close();

// CPU of all the browser's processes over a while: three lamps flashing, and idle at start-up.
function cpuTicks(profile) {
  let ticks = 0;
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(profile)) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch { /* gone */ }
  }
  return ticks;
}
// The least any page pays for changing a canvas three times a second: three small squares of one
// canvas of the same size, each flipped once a second.
const floor = path.join(dir, 'floor.html');
writeFileSync(floor, '<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="icon" href="data:,"></head><body style="margin:0">' +
  '<canvas id="c" width="1352" height="600"></canvas><script>const ctx = document.getElementById("c").getContext("2d"); let on = false;' +
  'for (let i = 0; i < 3; ++i) setTimeout(() => setInterval(() => { on = !on; ctx.fillStyle = on ? "#ff0" : "#444"; ctx.fillRect(100 + 30 * i, 100, 25, 25); }, 1000), i * 150);' +
  'document.documentElement.dataset.ready = "1";</script></body></html>');
async function cpuWhile(setUp, url = pageUrl) {
  const profile = mkdtempSync(path.join(dir, 'profile-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumExecutable(), args, headless: true, viewport: { width: 1352, height: 600 } });
  const p = context.pages()[0] || await context.newPage();
  await p.goto(url);
  await p.waitForFunction(() => document.documentElement.dataset.ready === '1');
  await setUp(p);
  await p.waitForTimeout(2000);
  const t0 = Date.now(), c0 = cpuTicks(profile);
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const c1 = cpuTicks(profile), t1 = Date.now();
  await context.close();
  return ((c1 - c0) / 100) / ((t1 - t0) / 1000) * 100;  // clock ticks of 1/100 s
}
const flashing = await cpuWhile(async (p) => {
  await clickControl(p, 'Route1(1)');
  await clickControl(p, 'Route2(1)');
  await clickControl(p, 'Route3(1)');
  const on = (await probe(p)).timers.filter((t) => t.on).length;
  if (on !== 3) console.log(`(the route flashes ${on} lamps)`);
});
const idle = await cpuWhile(async () => {});
const least = await cpuWhile(async () => {}, pathToFileURL(floor).href);
console.log(`CPU of the browser over ${idleSeconds} s: ${flashing.toFixed(2)} % of one core while three lamps flash (target < 0.5 %), ` +
  `${idle.toFixed(2)} % idle at start-up, ${least.toFixed(2)} % for a bare canvas changed three times a second`);
rmSync(dir, { recursive: true, force: true });
