// The page as built (the module optimised, the faces handed over as bytes) shows every pixel the
// page built plainly shows (the compiler's module, the faces as data: URLs in the style sheet,
// build/web/lumenar-trainer-plain.html), through start-up, routes, the display options, the
// knowledge check and the guide, at device scales 1 and 2.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { launch, pagePath, pageUrl, stopClock } from './browser.mjs';
import { decodePng, differingPixels } from './png.mjs';
import { clickControl } from './trainer.mjs';

const plainPath = process.env.LUMENAR_PLAIN_PAGE || path.join(path.dirname(pagePath), 'lumenar-trainer-plain.html');

// Each state: the controls clicked from start-up, in order.
const STATES = [
  ['start-up', []],
  ['1 -> II -> 3', ['Route1(1)', 'Route2(1)', 'Route3(3)']],
  ['2 -> III, hollow lamps, no designations', ['Route1(2)', 'Route2(2)', 'Option0', 'Option1']],
  ['knowledge check', ['QuizToggle']],
  ['guide', ['Guide']],
];

let browser;
before(async () => {
  assert.ok(existsSync(plainPath), `${plainPath} is missing: cmake --build --preset web`);
  browser = await launch();
});
after(async () => { await browser?.close(); });

async function pictureOf(url, clicks, scale) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 }, deviceScaleFactor: scale });
  const page = await context.newPage();
  await stopClock(page);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
  for (const name of clicks) await clickControl(page, name);
  const image = decodePng(await page.screenshot({ type: 'png' }));
  await context.close();
  return image;
}

for (const scale of [1, 2])
  for (const [name, clicks] of STATES)
    test(`${name} at ${scale * 100} %: the same pixels as the plain page`, async () => {
      const built = await pictureOf(pageUrl, clicks, scale);
      const plain = await pictureOf(pathToFileURL(plainPath).href, clicks, scale);
      assert.equal(built.width, plain.width);
      assert.equal(built.height, plain.height);
      const differ = differingPixels(built, plain);
      assert.equal(differ, 0, `${differ} pixels differ`);
    });
