// Figures of the browser page in Debian's headless Chromium, for bench/run.sh: its size; the time
// from navigation to the presented frame that shows it, against an empty page that paints one
// rectangle and against its static twin, with the main thread's CPU (all from the trace); the
// frames presented per lamp change while lamps flash and while nothing changes; the time one click
// takes to be handled and redrawn; and the CPU the browser uses while three lamps flash, against
// a blank page. Only reports; it never fails on a figure.
// Usage: node bench.mjs [idle seconds]; PAGE_RUNS=n start-up runs of each page (20).
import { readFileSync, mkdtempSync, writeFileSync, rmSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { chromiumExecutable, launch, pagePath, pageUrl } from './browser.mjs';
import { clickControl } from './trainer.mjs';
import { framesOf, presented, startUp, traced } from './trace.mjs';
import { writeTwin } from './twin.mjs';

const idleSeconds = Number(process.argv[2] || 30);
const runs = Number(process.env.PAGE_RUNS || 20);
const settleMs = Number(process.env.PAGE_SETTLE_MS || 1000);
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (s.length - 1) * q, lo = Math.floor(at), hi = Math.ceil(at);
  return s[lo] + (s[hi] - s[lo]) * (at - lo);
};
const median = (xs) => quantile(xs, 0.5);

// Size, and what the module and the fonts take of it.
const page = readFileSync(pagePath, 'utf8');
// The module and the faces sit in the page's block of data (the faces in the style sheet of a plain page).
const embedded = JSON.parse((page.match(/<script type="application\/json" id="embedded">([^<]*)<\/script>/) || ['', '{}'])[1]);
const fonts = (embedded.faces || []).reduce((n, f) => n + f.woff2.length, 0) +
  [...page.matchAll(/base64,([A-Za-z0-9+/=]+)\) format\("woff2"\)/g)].reduce((n, m) => n + m[1].length, 0);
const wasm = (embedded.module || '').length;
console.log(`page size ${(Buffer.byteLength(page) / 1024).toFixed(1)} KiB (module ${(wasm / 1024).toFixed(1)} KiB and fonts ${(fonts / 1024).toFixed(1)} KiB in base64), target < 400 KB`);

// Start-up: from navigation to the presented frame that shows the scheme and the controls, read
// from Chromium's trace, with nothing evaluated in a page until its trace is taken. Against an
// empty page that paints one rectangle and against the page's static twin (twin.mjs: the same
// document, faces and first picture, no WebAssembly). Runs interleaved, each in a fresh context;
// ratios paired within a run.
const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-bench-'));
const empty = path.join(dir, 'empty.html');
writeFileSync(empty, '<!DOCTYPE html><html><head><meta charset="utf-8"><title>empty</title><link rel="icon" href="data:,"></head>' +
  '<body style="margin:0"><canvas id="c" width="1352" height="600"></canvas><script>' +
  'const ctx = document.getElementById("c").getContext("2d", { alpha: false }); ctx.fillStyle = "#efefef"; ctx.fillRect(0, 0, 1352, 600);' +
  'document.documentElement.dataset.ready = "1"; performance.mark("lumenar-shown"); performance.mark("lumenar-ready");</script></body></html>');
const browser = await launch({ partialRaster: true });
const twin = await writeTwin(browser, pageUrl, path.join(dir, 'twin.html'));
const pages = { trainer: pageUrl, twin: pathToFileURL(twin).href, empty: pathToFileURL(empty).href };
// PAGE_BASELINE=another build of the page: measured in the same runs, to weigh a change, and
// against a twin of its own.
if (process.env.PAGE_BASELINE) {
  pages.baseline = pathToFileURL(path.resolve(process.env.PAGE_BASELINE)).href;
  pages['base-twin'] = pathToFileURL(await writeTwin(browser, pages.baseline, path.join(dir, 'baseline-twin.html'))).href;
}
async function startUpOf(url) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  const p = await context.newPage();
  const events = await traced(p, async () => {
    await p.goto(url);
    await p.waitForTimeout(settleMs);
  });
  const r = startUp(events, url);
  await context.close();
  if (!r) throw new Error(`${url}: no presented frame after it was ready within ${settleMs} ms of its load`);
  return r;
}
const kinds = Object.keys(pages);
const runsOf = Object.fromEntries(kinds.map((k) => [k, []]));
// PAGE_ONLY=frames: the frames while lamps flash and at rest alone.
const startUpRuns = process.env.PAGE_ONLY === 'frames' ? 0 : runs;
for (let i = 0; i < startUpRuns; ++i)
  for (let j = 0; j < kinds.length; ++j) {
    const kind = kinds[(i + j) % kinds.length];
    runsOf[kind].push(await startUpOf(pages[kind]));
  }
if (startUpRuns) {
  const spread = (xs) => `${median(xs).toFixed(2)} [${quantile(xs, 0.1).toFixed(2)}–${quantile(xs, 0.9).toFixed(2)}]`;
  console.log(`start-up to the presented frame showing the page, ${runs} interleaved runs, median [10th–90th percentile], ms:`);
  for (const kind of kinds) {
    const r = runsOf[kind];
    console.log(`  ${kind.padEnd(9)} on screen ${spread(r.map((x) => x.screen))}   shown ${spread(r.map((x) => x.shown))}   taking input ${spread(r.map((x) => x.ready))}   ` +
      `main-thread CPU ${spread(r.map((x) => x.cpu))}, busy ${spread(r.map((x) => x.busy))}`);
  }
  const paired = (a, b, field) => runsOf[a].map((x, i) => x[field] / runsOf[b][i][field]);
  console.log(`  ratio trainer / twin: on screen ${spread(paired('trainer', 'twin', 'screen'))}, main-thread CPU ${spread(paired('trainer', 'twin', 'cpu'))} (target <= 1.2)`);
  console.log(`  ratio trainer / empty: on screen ${spread(paired('trainer', 'empty', 'screen'))}; twin / empty ${spread(paired('twin', 'empty', 'screen'))}`);
  if (pages.baseline) {
    console.log(`  ratio trainer / baseline: on screen ${spread(paired('trainer', 'baseline', 'screen'))}, main-thread CPU ${spread(paired('trainer', 'baseline', 'cpu'))}; ` +
      `earlier by ${spread(runsOf.baseline.map((x, i) => x.screen - runsOf.trainer[i].screen))} ms`);
  }
  // Taking input against being on screen: a page that takes input only after its first frame
  // keeps a student waiting by the difference.
  for (const kind of ['trainer', 'baseline'].filter((k) => pages[k]))
    console.log(`  ${kind} taking input / on screen ${spread(runsOf[kind].map((x) => x.ready / x.screen))}`);
  if (pages.baseline)
    console.log(`  ratio baseline / its own twin: on screen ${spread(paired('baseline', 'base-twin', 'screen'))}; its twin / the trainer's twin ${spread(paired('base-twin', 'twin', 'screen'))}`);
  // PAGE_RAW=file: every run's figures, for medians taken over several sessions.
  if (process.env.PAGE_RAW) writeFileSync(process.env.PAGE_RAW, JSON.stringify(runsOf));
  const differences = runsOf.trainer.map((x, i) => x.screen - runsOf.twin[i].screen);
  console.log(`  trainer later than its twin by ${spread(differences)} ms`);
}
// PAGE_ONLY=startup: the start-up figures alone.
if (process.env.PAGE_ONLY === 'startup') {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
  process.exit(0);
}

// Flashing: presented frames per lamp change (each flashing timer's tick changes one lamp), and
// none while nothing changes, from the trace of a while.
async function framesWhile(setUp, seconds) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  const p = await context.newPage();
  await p.goto(pageUrl);
  await p.waitForFunction(() => document.documentElement.dataset.ready === '1');
  await setUp(p);
  await p.waitForTimeout(1500);
  // A mark at the start tells the page's renderer and the moment from which to count.
  const events = await traced(p, async () => {
    await p.evaluate(() => performance.mark('bench-measure'));
    await p.waitForTimeout(seconds * 1000);
  });
  const mark = events.find((e) => e.name === 'bench-measure');
  const frames = framesOf(events, mark.pid).filter(presented).filter((f) => f.begin >= mark.ts);
  const ticks = events.filter((e) => e.pid === mark.pid && e.name === 'TimerFire' && e.ts >= mark.ts).length;
  await context.close();
  return { frames: frames.length, ticks };
}
{
  const seconds = Math.min(idleSeconds, 20);
  const flashing = await framesWhile(async (p) => {
    await clickControl(p, 'Route1(1)');
    await clickControl(p, 'Route2(1)');
    await clickControl(p, 'Route3(1)');
  }, seconds);
  const rest = await framesWhile(async () => {}, seconds);
  console.log(`flashing, 1 -> II -> 1 over ${seconds} s: ${flashing.frames} frames presented for ${flashing.ticks} timer ticks, each a lamp change ` +
    `(${(flashing.frames / Math.max(1, flashing.ticks)).toFixed(2)} a change, target <= 1); at rest ${rest.frames} frames for ${rest.ticks} timer ticks (target 0)`);
}
if (process.env.PAGE_ONLY === 'frames') {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
  process.exit(0);
}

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
});
const idle = await cpuWhile(async () => {});
const blank = await cpuWhile(async () => {}, pathToFileURL(empty).href);
const least = await cpuWhile(async () => {}, pathToFileURL(floor).href);
console.log(`CPU of the browser over ${idleSeconds} s: ${flashing.toFixed(2)} % of one core while three lamps flash (target < 0.5 %), ` +
  `${idle.toFixed(2)} % idle at start-up, ${blank.toFixed(2)} % for a blank page (the flashing ${(flashing - blank).toFixed(2)} % over it), ` +
  `${least.toFixed(2)} % for a bare canvas changed three times a second`);
rmSync(dir, { recursive: true, force: true });
