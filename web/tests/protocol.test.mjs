// The page's start-up and its conversation with the module: the schema the page carries is the
// one its module gives, record for record; start-up asks the module for one view; the start the
// page carries, shown before the module runs, is the module's own.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openTrainer, pageUrl } from './browser.mjs';
import { differingPixels } from './png.mjs';
import { duplicateIds, HOLD_MODULE, screenshot } from './trainer.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

test('the schema embedded in the page is the module\'s own', async () => {
  const { context, page, problems } = await openTrainer(browser);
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
        // Given a compiled module, the instance alone; given bytes, the module and the instance.
        const result = await instantiate.apply(WebAssembly, args);
        const instance = result instanceof WebAssembly.Instance ? result : result.instance;
        const exports = {};
        for (const [name, value] of Object.entries(instance.exports)) {
          exports[name] = typeof value !== 'function' ? value : (...a) => {
            calls[name] = (calls[name] || 0) + 1;
            return value(...a);
          };
        }
        return result instanceof WebAssembly.Instance ? { exports } : { module: result.module, instance: { exports } };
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

// What the page shows besides its pixels: its elements, each with its attributes, its own text
// and its computed style (the start the page carries places its elements by a style sheet, the
// module's start by their style objects; inert only while it carries it), and the state of every
// input.
function shownElements(page) {
  return page.evaluate(() => {
    const ownText = (el) => [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join('');
    const elements = [...document.querySelectorAll('#root, #root *')].map((el) => {
      const cs = getComputedStyle(el);
      // An input's checked and value attributes are its defaults, which the carried markup sets
      // (and keeps from being restored on reloading); what it holds now is compared with the
      // inputs.
      const attributes = [...el.attributes].filter((a) => !['style', 'inert', 'checked', 'value', 'autocomplete'].includes(a.name) && !a.name.startsWith('data-carried'))
        .map((a) => [a.name, a.value]);
      return { tag: el.tagName, attributes, text: ownText(el), style: [...cs].filter((p) => p !== 'interactivity').map((p) => p + ': ' + cs.getPropertyValue(p)) };
    });
    const inputs = [...document.querySelectorAll('#root input')].map((i) => [i.closest('[id]').id, i.checked, i.disabled, i.value, i.tabIndex]);
    return { elements, inputs, fullscreen: document.getElementById('fullscreen').hidden };
  });
}

test('the start the page carries is shown before the module runs, as the module shows it, and takes no input', async () => {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  try {
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(m.text()); });
    await context.addInitScript(HOLD_MODULE, true);
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.shownWithModule !== undefined || document.documentElement.dataset.failed);
    assert.equal(await page.evaluate(() => window.shownWithModule), false, 'shown before the module was instantiated');
    // The frame that shows the start begun, and the one after it: the module's work holds back no
    // frame on its way to the screen.
    assert.ok(await page.evaluate(() => window.framesBeforeModule) >= 2, 'the module asked for once the frame after the first began');
    const carried = { image: await screenshot(page), elements: await shownElements(page) };
    // A click on a route's start and a key, before the module answers: nothing happens.
    const option = await page.locator('#Route1-1').boundingBox();
    await page.mouse.click(option.x + option.width / 2, option.y + option.height / 2);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    await page.mouse.move(0, 0);
    await page.evaluate(() => window.releaseModule());
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1' || document.documentElement.dataset.failed);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.failed), undefined);
    const own = { image: await screenshot(page), elements: await shownElements(page) };
    assert.deepEqual(own.elements, carried.elements);
    assert.deepEqual(await duplicateIds(page), [], 'the carried elements gave way to the module\'s');
    assert.deepEqual(await page.evaluate(() => [document.querySelectorAll('[data-carried], [data-carried-style]').length,
      document.getElementById('carried-style') !== null]), [0, false], 'nothing of the carried start left, its style sheet neither');
    const differ = differingPixels(own.image, carried.image);
    assert.equal(differ, 0, `${differ} pixels of the module's start differ from the start the page carried`);
    const { controls } = await page.evaluate(() => window.lumenar.view());
    assert.equal(controls['Route1(1)'].selected, false, 'the click before the module answered was not taken');
    assert.equal(controls['Route1(0)'].selected, true);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a window resized while the page shows the start it carries is fitted anew once the module answers', async () => {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  const fresh = await openTrainer(browser, { width: 1000, height: 480 });
  try {
    const page = await context.newPage();
    await context.addInitScript(HOLD_MODULE, true);
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.shownWithModule !== undefined || document.documentElement.dataset.failed);
    await page.setViewportSize({ width: 1000, height: 480 });
    await page.evaluate(() => window.releaseModule());
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1' || document.documentElement.dataset.failed);
    const [resized, opened] = [await screenshot(page), await screenshot(fresh.page)];
    const differ = differingPixels(opened, resized);
    assert.equal(differ, 0, `${differ} pixels differ from the page opened at that size`);
    assert.deepEqual(fresh.problems, []);
  } finally {
    await context.close();
    await fresh.context.close();
  }
});
