// The page's start-up and its conversation with the module: the schema the page carries is the
// one its module gives, record for record; a desktop's start-up waits on no storage of the tab.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openTrainer, pageUrl } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

test('the schema embedded in the page is the module\'s own', async () => {
  const { context, page, problems } = await openTrainer(browser);
  try {
    const { embedded, own } = await page.evaluate(() => {
      const { core, schema } = window.lumenar;
      const text = new TextDecoder().decode(new Uint8Array(core.memory.buffer, core.schema(), core.schema_size()));
      return { embedded: schema, own: JSON.parse(text) };
    });
    assert.deepEqual(embedded, own);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The tab's storage answers its first question only after a round trip to the browser: a start-up
// on a desktop, where no hint to turn the device can show, does not ask it.
test('start-up on a desktop leaves the tab\'s storage alone', async () => {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  try {
    await context.addInitScript(() => {
      window.__storageAsked = 0;
      const d = Object.getOwnPropertyDescriptor(window, 'sessionStorage') || Object.getOwnPropertyDescriptor(Window.prototype, 'sessionStorage');
      Object.defineProperty(window, 'sessionStorage', { get() { window.__storageAsked++; return d.get.call(window); }, configurable: true });
    });
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1' || document.documentElement.dataset.failed);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.failed), undefined);
    assert.equal(await page.evaluate(() => window.__storageAsked), 0);
  } finally {
    await context.close();
  }
});
