// The page's start-up and its conversation with the module: the schema the page carries is the
// one its module gives, record for record.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openTrainer } from './browser.mjs';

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
