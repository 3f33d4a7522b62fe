// The static twin the benchmark measures start-up against (twin.mjs) shows exactly the trainer's
// page at start-up: every pixel the same, or its start-up would not be a fair baseline.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { launch, pageUrl } from './browser.mjs';
import { decodePng, differingPixels } from './png.mjs';
import { writeTwin } from './twin.mjs';

let browser, dir;
before(async () => {
  browser = await launch();
  dir = mkdtempSync(path.join(tmpdir(), 'lumenar-twin-'));
});
after(async () => {
  await browser?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

async function shown(url) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(m.text().slice(0, 200)); });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
  const image = decodePng(await page.screenshot({ type: 'png' }));
  await context.close();
  return { image, problems };
}

test('the static twin shows every pixel of the page at start-up', async () => {
  const twin = await writeTwin(browser, pageUrl, path.join(dir, 'twin.html'));
  const [a, b] = [await shown(pageUrl), await shown(pathToFileURL(twin).href)];
  assert.deepEqual(b.problems, []);
  assert.equal(a.image.width, b.image.width);
  assert.equal(a.image.height, b.image.height);
  const differ = differingPixels(a.image, b.image);
  assert.equal(differ, 0, `${differ} pixels of the twin's picture differ from the page's`);
});
