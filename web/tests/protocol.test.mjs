// The page's start-up and its conversation with the module: the schema the page carries is the
// one its module gives, record for record, and start-up asks the module for one view.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openTrainer, pageUrl } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

test('the schema embedded in the page is the module\'s own', async () => {
  const { context, page, problems } = await openTrainer(browser, { testModule: false });
  try {
    const { embedded, own } = await page.evaluate(() => {
      const { core, schema } = window.lumenar;
      // The text first, then the memory: building it may grow the memory, detaching its old buffer.
      const at = core.schema(), size = core.schema_size();
      const text = new TextDecoder().decode(new Uint8Array(core.memory.buffer, at, size));
      return { embedded: schema, own: JSON.parse(text) };
    });
    assert.deepEqual(embedded, own);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the page\'s own module has no probe of the model, and its schema none of the probe\'s records; the tests\' build has both', async () => {
  const probes = async (testModule) => {
    const { context, page } = await openTrainer(browser, { testModule });
    try {
      return await page.evaluate(() => {
        const { core, schema } = window.lumenar;
        const at = core.schema(), size = core.schema_size();
        const own = JSON.parse(new TextDecoder().decode(new Uint8Array(core.memory.buffer, at, size)));
        return { exported: typeof core.probe, embedded: Object.keys(schema.records).filter((r) => r.startsWith('probe')),
          own: Object.keys(own.records).filter((r) => r.startsWith('probe')) };
      });
    } finally {
      await context.close();
    }
  };
  assert.deepEqual(await probes(false), { exported: 'undefined', embedded: [], own: [] });
  assert.deepEqual(await probes(true), { exported: 'function', embedded: [], own: ['probeSegment', 'probeLamp', 'probeTimer'] });
});

// The calls the page makes of its module from its start to its ready mark, counted by name: the
// module's exports handed to the page through a counting stand-in.
async function callsAtReady() {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  try {
    const page = await context.newPage();
    await page.addInitScript(() => {
      const calls = {};
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = async (...args) => {
        const { module, instance } = await instantiate.apply(WebAssembly, args);
        const exports = {};
        for (const [name, value] of Object.entries(instance.exports)) {
          exports[name] = typeof value !== 'function' ? value : (...a) => {
            calls[name] = (calls[name] || 0) + 1;
            return value(...a);
          };
        }
        return { module, instance: { exports } };
      };
      const mark = performance.mark.bind(performance);
      performance.mark = (name, ...rest) => {
        if (name === 'lumenar-ready') window.callsAtReady = { ...calls };
        return mark(name, ...rest);
      };
    });
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.callsAtReady || document.documentElement.dataset.failed);
    return await page.evaluate(() => ({ calls: window.callsAtReady, failed: document.documentElement.dataset.failed }));
  } finally {
    await context.close();
  }
}

test('start-up asks the module for one start, one view and not its schema', async () => {
  const { calls, failed } = await callsAtReady();
  assert.equal(failed, undefined);
  assert.equal(calls.start, 1);
  assert.equal(calls.schema, undefined, 'the schema comes with the page');
  assert.equal(calls.view, 1);
});
