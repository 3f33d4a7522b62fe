// Debian's Chromium, headless, driven by playwright-core: no browser of its own is downloaded.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pagePath = process.env.LUMENAR_PAGE || path.resolve(here, '../../build/web/lumenar-trainer.html');
export const pageUrl = pathToFileURL(pagePath).href;
// The tests' build of the page's module (lumenar_web_test): the page's own calls and the probe of
// the model that the tests read (trainer.mjs), which the page's own module lacks.
export const testModulePath = path.join(path.dirname(pagePath), 'web', 'lumenar_web_test');

export function chromiumExecutable() {
  if (process.env.LUMENAR_CHROMIUM) return process.env.LUMENAR_CHROMIUM;
  for (const name of ['chromium', 'chromium-headless-shell']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH: install Debian\'s package chromium');
}

// Pictures are compared to the pixel, so each screenshot must show the page's state alone. By
// default Chromium rasters again only the changed rectangle of a tile, and at the anti-aliased
// edges of the options' and check boxes' round borders, which lie on half pixels, that leaves
// pixels one grey level apart from a whole tile's raster: which one a screenshot shows then
// depends on what the compositor happened to raster since the page loaded. The tests raster
// tiles whole; the benchmarks measure the browser as it comes (`partialRaster`).
export async function launch({ partialRaster = false } = {}) {
  if (!existsSync(pagePath)) throw new Error(`${pagePath} is missing: cmake --preset web && cmake --build --preset web`);
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--hide-scrollbars'];
  if (!partialRaster) args.push('--disable-partial-raster');
  // Chromium's sandbox needs a user namespace that root in a container does not get.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumExecutable(), args, headless: true });
}

// The page's clock stopped before it loads, at `at` (ms since 1970): its time moves only when the
// test moves it, so that no timer ticks but those a test asks for, however long the machine takes.
export async function stopClock(page, at = 10000) {
  await page.clock.install({ time: at - 10000 });
  await page.clock.pauseAt(at);
}

// An init script: the page instantiates the module given (in base64) in place of its own.
const MODULE_INSTEAD = (base64) => {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (source, imports) => instantiate.call(WebAssembly, bytes, imports);
};
let testModuleBase64 = null;

// A page of the trainer opened from file://, every request that is not the page itself or a data:
// URL refused and recorded, console errors and page errors recorded. It runs the tests' build of
// its module unless `testModule` is false. `clock`: stopped (true), or stopped at a moment. `init`:
// a script every page of the context runs before the page's own.
export async function openTrainer(browser, { width = 1352, height = 600, scale = 1, clock = false, touch = false, timezoneId,
  testModule: probed = true, init } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, timezoneId });
  if (init) await context.addInitScript(init);
  if (probed) {
    if (!existsSync(testModulePath)) throw new Error(`${testModulePath} is missing: cmake --build --preset web`);
    testModuleBase64 ??= readFileSync(testModulePath).toString('base64');
    await context.addInitScript(MODULE_INSTEAD, testModuleBase64);
  }
  const problems = [];
  const page = await openAgain(context, problems, { clock });
  return { context, page, problems };
}

// A trainer opened for one test (openTrainer): at the test's end its context is closed, and no
// request left any of its pages and nothing was logged.
export async function openForTest(t, browser, options) {
  const opened = await openTrainer(browser, options);
  t.after(async () => {
    await opened.context.close();
    assert.deepEqual(opened.problems, [], 'requests or console messages');
  });
  return opened;
}

// Another page of the trainer in the same browser context (as a tab opened anew), from the page's
// file or a copy of it at `url`, its requests and messages recorded as openTrainer's.
export async function openAgain(context, problems, { url = pageUrl, clock = false } = {}) {
  const page = await context.newPage();
  await page.route('**/*', (route) => {
    const asked = route.request().url();
    if (asked === url || asked.startsWith('data:')) return route.continue();
    problems.push(`request: ${asked}`);
    return route.abort();
  });
  page.on('request', (r) => {
    const asked = r.url();
    if (asked !== url && !asked.startsWith('data:')) problems.push(`request seen: ${asked}`);
  });
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  if (clock) await stopClock(page, clock === true ? undefined : clock);
  await page.goto(url);
  await pageReady(page);
  return page;
}

// The page started (after a load or a reload); a page that failed to start fails the test.
export async function pageReady(page) {
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1' || document.documentElement.dataset.failed);
  const failed = await page.evaluate(() => document.documentElement.dataset.failed);
  if (failed) throw new Error(`the page failed to start: ${failed}`);
}
