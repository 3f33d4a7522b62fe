// The browser page in Debian's headless Chromium, opened from file://: what the desktop window's
// test checks, on the page's real pixels and DOM. Expectations come from the core itself through
// the page's hooks (its probe of the model, its view of the controls); nothing of the rules is
// written again here.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, openForTest, openTrainer, pagePath, pageUrl } from './browser.mjs';
import {
  answerAnyByCore, centreOf, checkScheme, clickControl, clickScheme, coreView, distance, hex, infoText, isEnabled, listedTexts, pixelOf,
  placement, playRound, probe, routeButtons, screenshot, tap, chooseAspect, aspectChoices, schemeFaults, schemeGround,
} from './trainer.mjs';
import { decodePng } from './png.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Opens a fresh trainer; at the end of the test, no request left the page and nothing was logged.
async function trainer(t, options) {
  return (await openForTest(t, browser, options)).page;
}

const domId = (name) => '#' + name.replace('(', '-').replace(')', '');
// Longer than the page's double-click interval, after which a button that changed its meaning
// under its own click takes a click again.
const DOUBLE_CLICK_WAIT = 600;

describe('start-up', () => {
  test('the controls stand where the core\'s table puts them, with its captions and fonts', async (t) => {
    const page = await trainer(t);
    assert.equal(await page.title(), 'Луменар - Тренажер');
    const table = await page.evaluate(() => window.lumenar.read('controls', 'control').map((c) => (
      { id: c.id, name: c.name, container: c.container, box: [c.box.left, c.box.top, c.box.width, c.box.height], caption: c.caption, place: c.place })));
    assert.equal(table.length, 53, 'the demonstration\'s 22 controls, the knowledge check\'s 30 and the guide\'s button');
    const byId = new Map(table.map((r) => [r.id, r]));
    const originOf = (row) => {
      if (row.container === 0) return [0, 0];
      const parent = byId.get(row.container);
      const o = originOf(parent);
      return [o[0] + parent.box[0], o[1] + parent.box[1]];
    };
    const checkPlaces = async (label) => {
      const shown = (await coreView(page)).controls;
      for (const row of table) {
        // A control the core has not shown yet has no element; every one it shows has its own.
        const el = page.locator(domId(row.name));
        assert.ok(!shown[row.name].visible || await el.count() === 1, `${label}: ${row.name} shown`);
        const r = await el.count() ? await el.boundingBox() : null;
        if (!r) continue;  // not shown now
        const [x, y] = originOf(row);
        assert.deepEqual([r.x, r.y, r.width, r.height].map(Math.round),
          [(x + row.box[0]) / 15, (y + row.box[1]) / 15, row.box[2] / 15, row.box[3] / 15].map(Math.round), `${label}: ${row.name}`);
      }
    };
    // Start-up builds only what the demonstration shows: no element of a control it hides, no dialog.
    const atStart = (await coreView(page)).controls;
    for (const row of table)
      if (!atStart[row.name].visible) assert.equal(await page.locator(domId(row.name)).count(), 0, `built at start-up: ${row.name}`);
    assert.equal(await page.locator('dialog').count(), 0, 'a dialog built at start-up');
    await checkPlaces('demonstration');
    for (const name of ['Route1(1)', 'Route2(0)', 'Route3(2)', 'Option0', 'Command1', 'Routes', 'RouteC'])
      assert.equal((await page.locator(domId(name) + (name.startsWith('Route') && !name.includes('(') || name === 'Options' ? ' > legend' : '')).innerText()).trim(),
        table.find((r) => r.name === name).caption.trim(), name);
    await clickControl(page, 'QuizToggle');
    await checkPlaces('knowledge check');
    // However late an element was built, it stands among its container's at the place the core
    // gives it, the table's order among equals (the order a screen reader reads them and Tab
    // visits them), the signals after the heading.
    const order = await page.evaluate((rows) => {
      const out = [];
      for (const row of rows) {
        const el = document.getElementById(row.name.replace('(', '-').replace(')', ''));
        if (el) out.push({ name: row.name, container: row.container, place: row.place, at: [...el.parentElement.children].indexOf(el) });
      }
      const heading = document.getElementById('Heading');
      return { out, signalsAfterHeading: heading.nextElementSibling?.id === 'signals' };
    }, table);
    for (const container of new Set(order.out.map((o) => o.container))) {
      const within = order.out.filter((o) => o.container === container);
      assert.deepEqual([...within].sort((a, b) => a.at - b.at).map((o) => o.name), [...within].sort((a, b) => a.place - b.place).map((o) => o.name), `the order within ${container}`);
    }
    assert.ok(order.signalsAfterHeading, 'the signals after the heading');
  });

  test('start-up on a desktop leaves the tab\'s storage alone, whose first use waits on the browser, and reads the kept check once', async (t) => {
    const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
    t.after(() => context.close());
    await context.addInitScript(() => {
      window.storageUses = [];
      for (const name of ['sessionStorage', 'localStorage']) {
        // Chromium defines the storages on the window itself.
        const d = Object.getOwnPropertyDescriptor(window, name) ?? Object.getOwnPropertyDescriptor(Window.prototype, name);
        Object.defineProperty(window, name, { get() { window.storageUses.push(name); return d.get.call(window); }, configurable: true });
      }
      const getItem = Storage.prototype.getItem;
      Storage.prototype.getItem = function (key) {
        window.storageUses.push('read');
        return getItem.call(this, key);
      };
    });
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
    const uses = await page.evaluate(() => window.storageUses);
    assert.ok(!uses.includes('sessionStorage'), `the tab's storage untouched: ${uses}`);
    assert.equal(uses.filter((u) => u === 'read').length, 1, `the check kept read once: ${uses}`);
  });

  test('opens as the window does: focus on "Нет", the later steps disabled, the first prompt', async (t) => {
    const page = await trainer(t);
    const view = await coreView(page);
    assert.equal(await page.evaluate(() => document.activeElement.closest('label')?.id), 'Route1-0');
    assert.equal(await infoText(page), view.controls.Info.text);
    assert.equal(await page.locator('#Heading').textContent(), view.controls.Heading.text);
    assert.equal(await page.$eval('#RouteB', (e) => e.disabled), true);
    assert.equal(await page.locator('#Route3-1 input').isDisabled(), true);
    assert.equal(await page.locator('#Route3-0 input').isChecked(), true);
    for (const name of routeButtons.reception) assert.equal(await page.locator(domId(name) + ' input').isChecked(), false);
    await checkScheme(page, 'start-up');
  });
});

describe('captions', () => {
  // The embedded faces measure the same everywhere, so every caption fits its control as in the
  // window; Info may cut a long text at its bottom edge, never at its sides, and the check's panel
// scrolls its own.
  async function overflowing(page) {
    return page.evaluate(() => {
      const out = [];
      // A signal's stand-in shows no text: its words are for a screen reader alone.
      for (const el of document.querySelectorAll('#root .control:not(.chooser)')) {
        const box = el.getBoundingClientRect();
        const caption = el.matches('label') ? el.querySelector('span') : el.matches('fieldset') ? el.querySelector('legend') : el;
        const range = document.createRange();
        range.selectNodeContents(caption);
        const r = range.getBoundingClientRect();
        const cut = el.id === 'Info' || el.classList.contains('panel') ? false : r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5;
        if (r.width && (r.left < box.left - 0.5 || r.right > box.right + 0.5 || cut))
          out.push(`${el.id}: its text spans ${r.left.toFixed(1)}..${r.right.toFixed(1)} x ${r.top.toFixed(1)}..${r.bottom.toFixed(1)}, ` +
            `its box ${box.left}..${box.right} x ${box.top}..${box.bottom}`);
      }
      return out;
    });
  }

  test('every caption fits its control, at start-up, with "Сброс" and with the about text', async (t) => {
    const page = await trainer(t);
    assert.deepEqual(await overflowing(page), [], 'at start-up');
    await clickControl(page, 'Route1(2)');
    await clickControl(page, 'Route2(2)');
    await clickControl(page, 'Route3(2)');
    assert.deepEqual(await overflowing(page), [], 'through route');
    await clickControl(page, 'Command1');
    assert.deepEqual(await overflowing(page), [], 'about text');
  });

  test('in the knowledge check too, with "Повторить ошибки" at its widest count', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    assert.deepEqual(await overflowing(page), [], 'the check on');
    await playRound(page, Array.from({ length: 20 }, (_, i) => i + 1));
    assert.equal((await coreView(page)).controls.QuizMistakes.text, 'Повторить ошибки: 20 заданий');
    assert.deepEqual(await overflowing(page), [], 'the summary of a round of 24 with 20 tasks wrong');
  });

  // Both faces align a label's text as the core presents it (the student's labels read from the
  // right, up to their fields, as in the window).
  test('every label\'s text stands where the core aligns it and every field takes what the core keeps, in the demonstration and in the check', async (t) => {
    const page = await trainer(t);
    const misplaced = () => page.evaluate(() => {
      const { Alignment, ControlKind } = window.lumenar.schema.enums;
      const out = [];
      for (const c of window.lumenar.read('controls', 'control')) {
        const el = document.getElementById(c.name.replace('(', '-').replace(')', ''));
        if (c.kind === ControlKind.TextField && el && el.maxLength !== c.maxLength)
          out.push(`${c.name}: takes ${el.maxLength} characters, the core keeps ${c.maxLength}`);
        if (c.kind !== ControlKind.Label || !el || el.classList.contains('hidden') || !el.textContent.trim()) continue;
        const style = getComputedStyle(el);
        const box = el.getBoundingClientRect();
        const left = box.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
        const right = box.right - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight);
        const range = document.createRange();
        range.selectNodeContents(el);
        const r = range.getBoundingClientRect();
        if (r.width >= right - left - 1) continue;  // the text fills its box: no alignment to see
        const off = c.align === Alignment.Right ? right - r.right
          : c.align === Alignment.Centre ? (r.left + r.right - left - right) / 2 : r.left - left;
        if (Math.abs(off) > 1) out.push(`${c.name}: ${off.toFixed(1)} px from where its alignment ${c.align} puts it`);
      }
      return out;
    });
    assert.deepEqual(await misplaced(), [], 'in the demonstration');
    await page.evaluate(() => window.lumenar.deliver('QuizToggle'));
    assert.deepEqual(await misplaced(), [], 'in the check');
  });
});

describe('routes', () => {
  test('every route of the dialogue: segments, lamps and Info as the core has them', async (t) => {
    const page = await trainer(t);
    const seen = [];
    const shown = new Set();
    const check = async (label) => {
      const model = await checkScheme(page, label);
      const view = await coreView(page);
      shown.add(view.controls.Info.text);
      assert.equal(await infoText(page), view.controls.Info.text, `${label}: Info`);
      for (const [name, c] of Object.entries(view.controls)) {
        const input = page.locator(domId(name) + ' > input');
        if (await input.count()) {
          assert.equal(await input.isChecked(), c.selected, `${label}: ${name} selected`);
          assert.equal(await input.isEnabled(), c.enabled, `${label}: ${name} enabled`);
        }
      }
      assert.equal((await page.locator('#Route1-0').innerText()).trim(), view.controls['Route1(0)'].text.trim());
      for (let i = 0; i < 6; ++i) {
        await clickScheme(page, centreOf(model.clickAreas[i]));  // what each signal's aspect means now
        shown.add(await infoText(page));
      }
      return model;
    };
    for (const start of routeButtons.start) {
      for (let r = 0; r < routeButtons.reception.length; ++r) {
        for (let d = 0; d < routeButtons.departure.length; ++d) {
          await clickControl(page, 'Route1(0)');  // "Сброс" or "Нет": back to the start
          await clickControl(page, start);
          await check(`${start}`);
          const reception = routeButtons.reception[r];
          if (!(await isEnabled(page, reception))) continue;
          await clickControl(page, reception);
          const model = await check(`${start} ${reception}`);
          assert.ok(model.segments.some((s) => s.route), 'a reception route is highlighted');
          const departure = routeButtons.departure[d];
          if (!(await isEnabled(page, departure))) continue;
          await clickControl(page, departure);
          await check(`${start} ${reception} ${departure}`);
          seen.push(`${start} ${reception} ${departure}`);
        }
      }
    }
    assert.ok(seen.length >= 12, `through routes tried: ${seen.join(', ')}`);
    const listed = listedTexts().get('mono-bold');
    assert.deepEqual([...shown].filter((text) => !listed.has(text)), [], 'texts shown in Info that the fonts were not made for');
  });

  test('a click on a lamp falls through to its click area; a designation explains its signal', async (t) => {
    const page = await trainer(t);
    const model = await probe(page);
    await clickControl(page, 'Route1(1)');
    await clickControl(page, 'Route2(0)');
    const info = await infoText(page);
    // The lamp of Н (signal 1) nearest its mast lies inside the click area of Н.
    const lamp = model.lamps[7];
    await clickScheme(page, centreOf(lamp.box));
    const explained = await infoText(page);
    assert.notEqual(explained, info, 'the click on the lamp reached its area');
    assert.equal(explained, (await coreView(page)).controls.Info.text);
    await clickControl(page, 'Route1(0)');
    const a = model.clickAreas[1];
    await clickScheme(page, { x: a.left + 30, y: a.top + 30 });
    const freePart = await infoText(page);
    await clickScheme(page, centreOf(model.designations[2]));
    assert.notEqual(await infoText(page), freePart, 'the designation НД explains its signal');
  });

  test('disabled and hidden elements deliver nothing', async (t) => {
    const page = await trainer(t);
    const model = await probe(page);
    const before = JSON.stringify(await coreView(page));
    for (const name of [...routeButtons.reception, 'Route3(1)', 'Route3(2)', 'Route3(3)']) {
      await clickControl(page, name);
      assert.equal(JSON.stringify(await coreView(page)), before, `${name} is disabled and changed the state`);
    }
    // The core's one entry point delivers nothing to them either (the page does not even send them).
    const direct = (events) => page.evaluate((list) => list.map(([kind, a, b]) => window.lumenar.deliver(kind, a, b)), events);
    assert.deepEqual(await direct([['Route2', 0], ['Route2', 1], ['Route3', 1], ['Route3', 3]]), [false, false, false, false]);
    assert.equal(JSON.stringify(await coreView(page)), before, 'the bridge delivered to a disabled option');
    await clickControl(page, 'Option3');  // Info hidden, designations and lamp areas disabled
    const hidden = JSON.stringify(await coreView(page));
    await clickScheme(page, centreOf(model.designations[0]));
    await clickScheme(page, centreOf(model.clickAreas[0]));
    await clickControl(page, 'Command1');
    assert.equal(JSON.stringify(await coreView(page)), hidden, 'a disabled designation, area or button delivered a click');
    assert.deepEqual(await direct([['Designation', 0], ['Lamps', 0], ['Command1']]), [false, false, false]);
    // Nor does a press and a release on them.
    const d = centreOf(model.designations[0]), a = centreOf(model.clickAreas[0]);
    const clicked = await page.evaluate((points) => points.map(({ x, y }) => {
      const { core, records } = window.lumenar;
      core.press(x, y);
      core.release(x, y);
      const r = records('release');
      return r.take('update').delivered;
    }), [d, a]);
    assert.deepEqual(clicked, [false, false]);
    assert.equal(JSON.stringify(await coreView(page)), hidden, 'the bridge delivered a click to a disabled element');
    assert.equal(await page.locator('#Info').isVisible(), false);
    assert.equal(await page.locator('#Command1').isDisabled(), true);
  });
});

describe('keyboard', () => {
  async function focusedName(page) {
    return page.evaluate(() => {
      const el = document.activeElement;
      return (el.closest('label') || el).id;
    });
  }
  async function coreNext(page, from, forward) {
    return page.evaluate(([f, fw]) => {
      const { core, read } = window.lumenar;
      const names = [];
      for (const c of read('controls', 'control')) names[c.id] = c.name;
      const id = names.indexOf(f);
      const next = core.next_focus(id, fw ? 1 : 0);
      return names[next].replace('(', '-').replace(')', '');
    }, [from, forward]);
  }

  test('Tab goes round the stops as the core orders them, one stop per option group', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'Route1(2)');  // start 2: the reception opens
    const visited = [];
    let at = await focusedName(page);
    for (let i = 0; i < 8; ++i) {
      const name = at.replace(/^(Route\d)-(\d)$/, '$1($2)');
      const want = await coreNext(page, name, true);
      await page.keyboard.press('Tab');
      if (await page.evaluate(() => document.activeElement.id === 'fullscreen' || document.activeElement === document.body)) {
        // Past the last stop the page hands the focus to its own full-screen control, then the browser.
        break;
      }
      at = await focusedName(page);
      assert.equal(at, want, `Tab from ${name}`);
      visited.push(at);
    }
    assert.ok(visited.includes('Route2-0') || visited.includes('Route2-1') || visited.includes('Route2-2'), `the reception is a stop: ${visited}`);
    assert.ok(!visited.some((v) => ['Routes', 'RouteB', 'RouteC', 'Options', 'Info', 'Copy', 'Heading'].includes(v)), `no frame or label: ${visited}`);
    // Shift+Tab comes back.
    const from = await focusedName(page);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedName(page), await coreNext(page, from.replace(/^(Route\d)-(\d)$/, '$1($2)'), false));
  });

  test('arrow keys select the next enabled option in screen order; Space activates', async (t) => {
    const page = await trainer(t);
    assert.equal(await focusedName(page), 'Route1-0');
    // Space on the selected "Нет" clicks it again, as on the desktop: the reset's prompt.
    const first = await infoText(page);
    await page.keyboard.press('Space');
    const info = await infoText(page);
    assert.notEqual(info, first, 'Space on the selected option delivered its click');
    assert.equal(info, (await coreView(page)).controls.Info.text);
    await page.keyboard.press('ArrowDown');
    const moved = await focusedName(page);
    assert.notEqual(moved, 'Route1-0');
    assert.equal(await page.locator('#' + moved + ' input').isChecked(), true);
    assert.equal((await coreView(page)).controls[moved.replace(/-(\d)$/, '($1)')].selected, true);
    assert.notEqual(await infoText(page), info, 'the arrow key set the route start');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focusedName(page), 'Route1-0');
    // Space on "Сброс": a reset.
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown');  // a reception track: "Нет" becomes "Сброс"
    assert.equal((await coreView(page)).controls['Route1(0)'].enabled, true);
    await page.locator('#Route1-0 input').focus();
    const set = await infoText(page);
    await page.keyboard.press('Space');
    assert.notEqual(await infoText(page), set, 'Space on "Сброс" reset the route');
    assert.equal(await infoText(page), (await coreView(page)).controls.Info.text);
    // Space on "Инфо" shows the about text.
    await page.locator('#Command1').focus();
    await page.keyboard.press('Space');
    assert.equal(await infoText(page), (await coreView(page)).controls.Info.text);
    assert.ok((await infoText(page)).length > 100, 'the about text');
  });
});

describe('tooltips', () => {
  // The rest is the page's clock's, which moves only when the test moves it.
  test('over a designation and over a lamp click area, after a rest, as the core words them', async (t) => {
    const page = await trainer(t, { clock: true });
    const model = await probe(page);
    const view = await coreView(page);
    const r = await page.evaluate(() => { const b = document.getElementById('root').getBoundingClientRect(); return { left: b.left, top: b.top }; });
    const hover = async (at) => page.mouse.move(r.left + at.x / 15, r.top + at.y / 15);
    const tooltip = page.locator('#tooltip');
    const rest = async () => {
      await page.clock.runFor(699);
      assert.equal(await tooltip.isHidden(), true, 'no tooltip before the rest is over');
      await page.clock.runFor(1);
      await tooltip.waitFor({ state: 'visible' });
    };
    await hover(centreOf(model.designations[3]));
    await rest();
    assert.equal(await tooltip.textContent(), view.signals[3].designationTip);
    await hover(centreOf(model.clickAreas[4]));
    assert.equal(await tooltip.isHidden(), true, 'the mouse moved on: the tooltip hidden at once');
    await rest();
    assert.equal(await tooltip.textContent(), view.signals[4].areaTip);
    await hover({ x: 600, y: 600 });
    assert.equal(await tooltip.isHidden(), true);
  });
});

describe('display options', () => {
  test('hollow lamps, hidden frog marks and designations, hidden Info with greyed designations', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'Route1(1)');
    await clickControl(page, 'Route2(1)');
    const model = await probe(page);
    const place = await placement(page);
    const darkest = (image, box) => {
      let min = 255;
      const p0 = pixelOf({ x: box.left, y: box.top }, place), p1 = pixelOf({ x: box.left + box.width, y: box.top + box.height }, place);
      for (let y = p0.y + 2; y < p1.y - 2; ++y)
        for (let x = p0.x + 2; x < p1.x - 2; ++x) min = Math.min(min, image.at(x, y) & 255);
      return min;
    };
    let image = await screenshot(page);
    const marks = darkest(image, model.junctions[0]);
    const designation = darkest(image, model.designations[0]);
    assert.ok(marks < 100 && designation < 100, 'frog marks and designations are drawn at first');

    await clickControl(page, 'Option0');
    const hollow = await checkScheme(page, 'lamps hollow');
    assert.ok(hollow.lamps.every((l) => !l.filled));
    await clickControl(page, 'Option1');
    await clickControl(page, 'Option2');
    image = await screenshot(page);
    assert.ok(darkest(image, model.junctions[0]) > 200, 'frog mark hidden');
    assert.ok(darkest(image, model.designations[0]) > 200, 'designation hidden');
    for (const name of ['Option0', 'Option1', 'Option2']) await clickControl(page, name);
    await checkScheme(page, 'all shown again');
    image = await screenshot(page);
    assert.ok(darkest(image, model.junctions[0]) < 100, 'frog mark back');

    await clickControl(page, 'Option3');
    assert.equal(await page.locator('#Info').isVisible(), false);
    image = await screenshot(page);
    const grey = darkest(image, model.designations[0]);
    assert.ok(grey > 120 && grey < 230, `a disabled designation is greyed (darkest ${grey})`);
    await clickControl(page, 'Route1(0)');
    await clickControl(page, 'Option3');
    assert.equal(await page.locator('#Info').isVisible(), true);
    assert.equal(await infoText(page), (await coreView(page)).controls.Info.text, 'Info shows the latest text');
  });
});

describe('flashing', () => {
  // The page's timers under a clock the test moves. Each running timer's lamp changes exactly at
  // every full period counted from the timer's last start (the core counts the starts), and no
  // lamp changes at any other moment.
  class Timeline {
    constructor(page) { this.page = page; this.now = 0; this.origins = new Map(); this.starts = []; }
    async begin() { this.now = await this.page.evaluate(() => Date.now()); }
    async snapshot() { return probe(this.page); }
    // After an event at the current time: timers whose start count moved start anew now.
    async noteEvent() {
      const m = await this.snapshot();
      m.timers.forEach((t, i) => {
        if (!t.on) this.origins.delete(i);
        else if (t.starts !== this.starts[i] || !this.origins.has(i)) this.origins.set(i, this.now);
        this.starts[i] = t.starts;
      });
      return m;
    }
    async advanceTo(time) {
      await this.page.clock.runFor(time - this.now);
      this.now = time;
    }
    // Runs the clock to `until`, checking every moment at which some timer is due.
    async runUntil(until) {
      for (;;) {
        let due = Infinity;
        for (const origin of this.origins.values()) {
          const next = origin + Math.floor((this.now - origin) / 1000 + 1) * 1000;
          due = Math.min(due, next);
        }
        if (due > until) break;
        await this.advanceTo(due - 1);
        const justBefore = await this.snapshot();
        await this.advanceTo(due);
        const at = await this.snapshot();
        for (let i = 0; i < 7; ++i) {
          const lamp = justBefore.timers[i].lamp;
          const dueNow = this.origins.has(i) && (due - this.origins.get(i)) % 1000 === 0;
          assert.equal(at.lamps[lamp].rgb !== justBefore.lamps[lamp].rgb, dueNow,
            `Timer${i + 1} at ${due} ms (started at ${this.origins.get(i)} ms): its lamp ${dueNow ? 'must' : 'must not'} change`);
        }
        await checkScheme(this.page, `${due} ms`);
      }
      await this.advanceTo(until);
    }
  }

  test('phases of one second from each switching on, on screen', async (t) => {
    const page = await trainer(t, { clock: true });
    const line = new Timeline(page);
    await line.begin();
    const t0 = line.now;
    await line.noteEvent();
    await clickControl(page, 'Route1(1)');
    assert.ok((await line.noteEvent()).timers.every((x) => !x.on), 'nothing flashes before a reception');
    await line.advanceTo(t0 + 400);
    await clickControl(page, 'Route2(1)');  // 1 -> II: the reception flashes
    assert.ok((await line.noteEvent()).timers.some((x) => x.on), 'the reception flashes a lamp');
    await line.runUntil(t0 + 2700);
    await clickControl(page, 'Route2(1)');  // the same reception again, 300 ms into a period: its timers start anew
    assert.ok((await line.noteEvent()).timers.some((x, i) => x.on && line.origins.get(i) === t0 + 2700), 'a running timer started anew');
    await line.runUntil(t0 + 2900);
    await clickControl(page, 'Route3(1)');  // a departure 200 ms into the new period
    assert.ok((await line.noteEvent()).timers.filter((x) => x.on).length >= 2, 'the through route flashes more');
    await line.runUntil(t0 + 6200);
    await clickControl(page, 'Route1(0)');  // back to the start: nothing flashes any more
    const reset = await line.noteEvent();
    assert.ok(reset.timers.every((x) => !x.on));
    await line.advanceTo(t0 + 9000);
    assert.deepEqual((await probe(page)).lamps, reset.lamps);
    await checkScheme(page, 'after the reset');
  });
});

describe('scaling, touch, full screen', () => {
  for (const scale of [1, 1.5, 2]) {
    test(`device scale ${scale}: a sharp backing store and the scheme where the model has it`, async (t) => {
      const page = await trainer(t, { scale });
      const s = await page.evaluate(() => window.lumenar.scale());
      assert.equal(s.width, Math.round(1352 * scale));
      assert.equal(s.height, Math.round(600 * scale));
      await clickControl(page, 'Route1(2)');
      await clickControl(page, 'Route2(2)');
      await checkScheme(page, `scale ${scale}`);
    });
  }

  for (const [width, height] of [[1024, 768], [1920, 1080], [800, 1280], [2560, 1440]]) {
    test(`a ${width} x ${height} window: the whole area fitted, aspect kept, no scroll bars`, async (t) => {
      const page = await trainer(t, { width, height });
      const r = await page.locator('#root').boundingBox();
      const s = Math.min(width / 1352, height / 600);
      assert.ok(Math.abs(r.width - 1352 * s) < 0.5 && Math.abs(r.height - 600 * s) < 0.5, `${r.width} x ${r.height}`);
      assert.ok(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= width + 0.5 && r.y + r.height <= height + 0.5, 'inside the window');
      assert.ok(Math.abs(r.width - width) < 0.5 || Math.abs(r.height - height) < 0.5, 'as large as fits');
      const scrolls = await page.evaluate(() => [document.scrollingElement.scrollWidth > innerWidth, document.scrollingElement.scrollHeight > innerHeight]);
      assert.deepEqual(scrolls, [false, false]);
      await clickControl(page, 'Route1(1)');
      await clickControl(page, 'Route2(1)');
      await checkScheme(page, `${width} x ${height}`);
      const s2 = await page.evaluate(() => window.lumenar.scale());
      assert.equal(s2.width, Math.round(1352 * s));
    });
  }

  // The browser's zoom as Chromium shows it to a page: the inner size and the CSS pixel shrunk and
  // enlarged by the zoom, the window's outer size in the screen's pixels (`outer`), which the
  // driver cannot zoom, so each case gives it. A small window at 100 % and a phone (whatever it
  // says of its outer size), and a page beside a side panel of the window or a window narrower
  // than the browser allows, still fit the page; a zoomed page grows with the zoom and scrolls.
  // window (CSS px), device pixels per CSS px, outer size, held in hand -> CSS px per layout pixel
  for (const [name, width, height, scale, outer, touch, want] of [
    ['200 % of a 1352 x 600 window', 676, 300, 2, [1352, 600], false, 1],
    ['400 % of a 1352 x 600 window', 338, 150, 4, [1352, 600], false, 1],
    ['200 % of a 1920 x 1080 window', 960, 500, 2, [1920, 1080], false, 1920 / 1352],
    ['a 676 x 300 window at 100 %', 676, 300, 1, [676, 300], false, 0.5],
    ['a 676 x 300 page beside a side panel', 676, 300, 2, [1352, 300], false, 0.5],
    ['a 390 x 844 page in a window 500 wide', 390, 844, 3, [500, 844], false, 390 / 1352],
    ['a 338 x 150 page in a window 500 x 237', 338, 150, 1, [500, 237], false, 338 / 1352],
    ['a phone held sideways', 844, 390, 3, [2532, 1170], true, 844 / 1352],
  ]) {
    test(`${name}: the page at ${want.toFixed(3)} CSS pixels to the layout's, sharp, scrolled where it does not fit`, async (t) => {
      const init = `Object.defineProperty(window, 'outerWidth', { get: () => ${outer[0]} });
        Object.defineProperty(window, 'outerHeight', { get: () => ${outer[1]} });`;
      const page = await trainer(t, { width, height, scale, touch, init });
      const s = await page.evaluate(() => window.lumenar.scale());
      assert.ok(Math.abs(s.scale - want) < 1e-9, `${s.scale}`);
      assert.equal(s.width, Math.round(1352 * want * scale), 'a backing store of the device\'s pixels');
      const r = await page.locator('#root').boundingBox();
      assert.ok(Math.abs(r.width - 1352 * want) < 0.5, `${r.width}`);
      const reach = await page.evaluate(() => [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight]);
      assert.deepEqual(reach, [Math.max(width, Math.round(1352 * want)), Math.max(height, Math.round(600 * want))], 'the document as large as the page');
      // The wheel scrolls the page to its bottom right, where the last control takes a click.
      await page.mouse.move(width / 2, height / 2);
      await page.mouse.wheel(4 * width, 4 * height);
      await page.waitForFunction(() => {
        const e = document.scrollingElement;
        return scrollX === e.scrollWidth - innerWidth && scrollY === e.scrollHeight - innerHeight;
      });
      await clickControl(page, 'Command1');
      assert.match(await page.locator('#Info').textContent(), /Луменар/);
    });
  }

  test('touch: a tap is a click, on the controls and on the lamps', async (t) => {
    const opened = await openTrainer(browser, { width: 1024, height: 768, scale: 2, touch: true });
    t.after(() => opened.context.close());
    const page = opened.page;
    const box = async (name) => page.locator(domId(name)).boundingBox();
    const tapBox = async (b) => tap(page, b.x + b.width / 2, b.y + b.height / 2);
    await tapBox(await box('Route1(1)'));
    await tapBox(await box('Route2(1)'));
    assert.equal((await coreView(page)).controls['Route2(1)'].selected, true);
    const model = await probe(page);
    const before = await infoText(page);
    const r = await page.evaluate(() => { const b = document.getElementById('root').getBoundingClientRect(); return { left: b.left, top: b.top, s: b.width / 1352 }; });
    const lamp = centreOf(model.lamps[3].box);
    await tap(page, r.left + lamp.x / 15 * r.s, r.top + lamp.y / 15 * r.s);
    assert.notEqual(await infoText(page), before, 'a tap on a lamp explains its signal');
    assert.deepEqual(opened.problems, []);
  });

  // Each control's centre, tapped by a finger and clicked by the mouse, is that control's: from a
  // phone held upright (a quarter of the layout's size and less) to three times the layout. Every
  // control that takes a click is tried in the demonstration and in the knowledge check, each
  // while it is enabled in the walk through both, and the control the core was handed is named.
  const sizes = [
    [338, 150, 1], [390, 844, 3], [390, 844, 2], [844, 390, 3], [768, 1024, 2], [1024, 768, 1.5],
    [1352, 600, 1], [4056, 1800, 1],
  ];
  for (const [width, height, scale] of sizes) {
    test(`${width} x ${height} at ${scale} device pixels to the pixel: a tap and a click on a control's centre are that control's`, async (t) => {
      for (const touch of [true, false]) {
        const opened = await openTrainer(browser, { width, height, scale, touch });
        t.after(() => opened.context.close());
        const page = opened.page;
        await page.evaluate(() => {
          const core = window.lumenar.core, click = core.click;
          window.clicked = [];
          core.click = (id, ...rest) => { window.clicked.push(id); return click(id, ...rest); };
        });
        const table = await page.evaluate(() => window.lumenar.read('controls', 'control'));
        const { ControlKind } = await page.evaluate(() => window.lumenar.schema.enums);
        const takesClicks = [ControlKind.OptionButton, ControlKind.CheckBox, ControlKind.PushButton, ControlKind.SignalChooser];
        const tried = new Set();
        const faults = [];
        const press = async (c) => {
          const b = await page.locator(domId(c.name)).boundingBox();
          const x = b.x + b.width / 2, y = b.y + b.height / 2;
          if (touch) await tap(page, x, y);
          else await page.mouse.click(x, y);
        };
        // Through the table again and again: the demonstration's route steps enable each other,
        // and the check's controls come once its toggle has been pressed.
        for (let pass = 0; pass < 4; ++pass) {
          for (const c of table) {
            // A check box twice, so that "Информационное окно" is on again for "Инфо".
            const again = c.kind === ControlKind.CheckBox && pass === 1;
            if (!takesClicks.includes(c.kind) || (tried.has(c.name) && !again)) continue;
            const shown = (await coreView(page)).controls[c.name];
            if (!shown.visible || !shown.enabled) continue;
            if (c.name === 'QuizToggle' && pass < 2) continue;
            tried.add(c.name);
            await page.evaluate(() => { window.clicked = []; });
            await press(c);
            if (c.kind === ControlKind.SignalChooser) {
              const opened = await page.locator('#aspects').isVisible();
              const label = await page.locator('#aspects').getAttribute('aria-label');
              const own = await page.locator(domId(c.name)).getAttribute('aria-label');
              if (!opened || !own.startsWith(label)) faults.push(`${c.name}: the list of ${label}`);
              await page.keyboard.press('Escape');
              continue;
            }
            // A dialog is made the first time it opens.
            if (await page.locator('#question[open]').count()) await page.locator('#question-no').click();
            if (await page.locator('#guide[open]').count()) await page.keyboard.press('Escape');
            if (await page.locator('#sheet[open]').count()) await page.keyboard.press('Escape');
            const got = await page.evaluate(() => window.clicked);
            if (got.length !== 1 || got[0] !== c.id) {
              faults.push(`${c.name} took ${got.map((id) => table.find((r) => r.id === id)?.name).join(', ') || 'nothing'}`);
            }
          }
        }
        const demonstration = table.filter((c) => takesClicks.includes(c.kind) && !c.name.startsWith('Quiz')).map((c) => c.name);
        const missed = [...demonstration, 'QuizToggle', 'QuizSignal0', 'Guide'].filter((name) => !tried.has(name));
        assert.deepEqual(missed, [], 'controls the walk never reached');
        assert.deepEqual(faults, [], touch ? 'tapped' : 'clicked');
        await opened.context.close();
      }
    });
  }

  test('a touch that made no click leaves no correction for a later key\'s click', async (t) => {
    const page = await trainer(t, { width: 390, height: 844, scale: 3, touch: true });
    await page.evaluate(() => {
      const core = window.lumenar.core, click = core.click;
      window.clicked = [];
      core.click = (id, ...rest) => { window.clicked.push(id); return click(id, ...rest); };
    });
    // A finger down on "Марки стрелочных крестовин", dragged away and lifted: no click.
    const b = await page.locator('#Option1').boundingBox();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: b.x + b.width / 2, y: b.y + b.height / 2 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: b.x + b.width / 2, y: b.y - 200 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    await page.locator('#Command1').focus();
    await page.keyboard.press('Space');
    const ids = await page.evaluate(() => window.clicked);
    const names = await page.evaluate((ids) => ids.map((id) => window.lumenar.read('controls', 'control').find((c) => c.id === id).name), ids);
    assert.deepEqual(names, ['Command1'], 'Space on "Инфо" is "Инфо"');
  });

  test('a phone held upright: a hint to turn it, until it is closed for the tab\'s session', async (t) => {
    const page = await trainer(t, { width: 390, height: 844, scale: 3, touch: true });
    const hint = page.locator('#turn');
    assert.equal(await hint.isVisible(), true, 'the hint at 390 x 844');
    assert.match(await hint.textContent(), /^Поверните устройство горизонтально/);
    const colours = await hint.evaluate((e) => [getComputedStyle(e).color, getComputedStyle(e).backgroundColor, getComputedStyle(e).fontSize]);
    assert.deepEqual(colours, ['rgb(0, 0, 0)', 'rgb(239, 239, 239)', '16px'], 'black on light grey, in the browser\'s pixels');
    const [h, root, corner] = await Promise.all(['#turn', '#root', '#fullscreen'].map((s) => page.locator(s).boundingBox()));
    assert.ok(h.y + h.height <= root.y, 'above the scheme, not over it');
    assert.ok(h.y >= corner.y + corner.height, 'below the full-screen control');
    // Turned, the page is larger and the hint goes; held upright again, it comes back.
    const turn = async (width, height) => {
      await page.setViewportSize({ width, height });
      await page.waitForFunction(([w, h]) => window.lumenar.scale().scale === Math.min(w / 1352, h / 600), [width, height]);
    };
    await turn(844, 390);
    assert.equal(await hint.isVisible(), false, 'turned');
    await turn(390, 844);
    assert.equal(await hint.isVisible(), true, 'upright again');
    const b = await page.locator('#turn-close').boundingBox();
    await tap(page, b.x + b.width / 2, b.y + b.height / 2);
    assert.equal(await hint.isVisible(), false, 'closed');
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1');
    assert.equal(await hint.isVisible(), false, 'closed for the session, after a reload too');
  });

  for (const [width, height, scale, touch] of [[768, 1024, 2, true], [844, 390, 3, true], [1024, 768, 2, true], [500, 900, 1, false], [1352, 600, 1, false]]) {
    test(`no hint to turn ${width} x ${height}${touch ? ' by touch' : ' with a mouse'}: the text is large enough, turning makes it no larger, or nothing turns`, async (t) => {
      const page = await trainer(t, { width, height, scale, touch });
      assert.equal(await page.locator('#turn').isVisible(), false);
    });
  }

  test('full screen by the corner control and by F11', async (t) => {
    const page = await trainer(t);
    const button = page.locator('#fullscreen');
    assert.equal(await button.isVisible(), true);
    assert.equal(await button.getAttribute('aria-label'), 'Во весь экран');
    await button.click();
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    // The control's name follows once the browser has announced the change.
    await page.waitForFunction(() => document.getElementById('fullscreen').getAttribute('aria-label') === 'Выйти из полноэкранного режима');
  });
});

describe('printing', () => {
  // Printed with the browser's default settings (no background graphics), rendered from the PDF
  // at 192 dots to the inch: one A4 sheet in landscape, the page at the scale that fits the sheet
  // between its 10 mm margins, each option's and check box's mark printed where the screen shows
  // one, and the scheme's lamps and segments in the model's colours.
  const DPI = 192;
  const PRINT_SCALE = 0.774;
  const MARGIN_PX = 10 / 25.4 * DPI;

  // Pixels inside each option's and check box's indicator darker than its ground (#efefef where
  // disabled): its mark, #2e2e2e or #b4b4b4 where disabled.
  async function marks(page, image, place) {
    const boxes = await page.evaluate(() => {
      const root = document.getElementById('root').getBoundingClientRect();
      const s = root.width / 1352;
      return [...document.querySelectorAll('label.control:not(.hidden) > input')].map((input) => {
        const b = input.getBoundingClientRect();
        return { id: input.parentElement.id, left: (b.left - root.left) / s, top: (b.top - root.top) / s, width: b.width / s, height: b.height / s };
      });
    });
    const found = {};
    for (const b of boxes) {
      // Inside the border and its smoothing: the middle 6 of the 14 pixels, where a mark falls.
      const from = pixelOf({ x: (b.left + 4) * 15, y: (b.top + 4) * 15 }, place);
      const to = pixelOf({ x: (b.left + b.width - 4) * 15, y: (b.top + b.height - 4) * 15 }, place);
      let dark = 0;
      for (let y = from.y; y <= to.y; ++y) {
        for (let x = from.x; x <= to.x; ++x) if (((image.at(x, y) >> 8) & 255) < 0xc8) ++dark;
      }
      found[b.id] = dark > 0;
    }
    return found;
  }

  test('with the default settings: one landscape A4 sheet, options, check boxes, lamps and green segments as on screen', async (t) => {
    const page = await trainer(t, { width: 1024, height: 768, clock: true });
    for (const name of ['Route1(1)', 'Route2(1)', 'Route3(3)', 'Option1']) await clickControl(page, name);
    const model = await probe(page);
    const onScreen = await marks(page, await screenshot(page), await placement(page));
    const selected = Object.fromEntries(Object.entries((await coreView(page)).controls)
      .filter(([name]) => Object.hasOwn(onScreen, domId(name).slice(1))).map(([name, c]) => [domId(name).slice(1), c.selected]));
    assert.deepEqual(onScreen, selected, 'on screen, a mark where the core has an option selected or a box checked');
    assert.equal(Object.values(selected).filter(Boolean).length, 6, 'three options and three check boxes');
    const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-print-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    writeFileSync(path.join(dir, 'page.pdf'), await page.pdf({ preferCSSPageSize: true }));
    const info = execFileSync('pdfinfo', [path.join(dir, 'page.pdf')], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m, 'one sheet');
    assert.match(info, /^Page size:\s+841\.\d+ x 594\.\d+ pts \(A4\)$/m, 'A4 in landscape');
    execFileSync('pdftoppm', ['-r', String(DPI), '-png', '-singlefile', path.join(dir, 'page.pdf'), path.join(dir, 'sheet')]);
    const sheet = decodePng(readFileSync(path.join(dir, 'sheet.png')));
    // Where the page lies on the sheet: its light ground on the white paper.
    const paper = 0xffffff, row = Math.round(sheet.height / 4);
    let left = 0, right = sheet.width - 1, top = 0;
    while (left < right && sheet.at(left, row) === paper) ++left;
    while (right > left && sheet.at(right, row) === paper) --right;
    while (top < sheet.height && sheet.at(left + 8, top) === paper) ++top;
    const place = { k: (right - left + 1) / 1352, left, top };
    const fitted = PRINT_SCALE * DPI / 96;
    assert.ok(Math.abs(place.k - fitted) < 0.01 * fitted, `the page fills the sheet's width: ${place.k} device pixels to the layout's, not ${fitted}`);
    assert.ok(Math.abs(left - MARGIN_PX) < 2 && Math.abs(top - MARGIN_PX) < 2, `at the sheet's top left margin: ${left}, ${top}`);
    // Chromium sets the scheme's bitmap on paper up to 0.6 % shorter than the page around it:
    // up to 2.5 of the layout's pixels at the bottom.
    assert.deepEqual(schemeFaults(model, sheet, place, await schemeGround(page), 5), [], 'the printed scheme differs from the model');
    assert.deepEqual(await marks(page, sheet, place), onScreen, 'the marks printed as on screen');
    // Afterwards the scheme is fitted to the window again.
    const s = await page.evaluate(() => window.lumenar.scale());
    assert.equal(s.width, Math.round(1352 * Math.min(1024 / 1352, 768 / 600)));
  });
});

describe('knowledge check', () => {
  // Every control of the check shows what the core says: shown or hidden, enabled, its text.
  async function checkControls(page, label) {
    const view = await coreView(page);
    for (const name of ['QuizToggle', 'QuizVariantLabel', 'QuizCheck', 'QuizNext', 'QuizStatus', 'QuizInfo', 'Info', 'Command1',
      'QuizSignal0', 'QuizSignal5']) {
      const c = view.controls[name];
      const el = page.locator(domId(name));
      assert.equal(await el.isVisible(), c.visible, `${label}: ${name} shown`);
      if (!c.visible) continue;
      if (!name.startsWith('QuizSignal')) assert.equal((await el.textContent()).trim(), c.text.trim(), `${label}: ${name} text`);
      if (['QuizToggle', 'QuizCheck', 'QuizNext', 'Command1'].includes(name)) assert.equal(await el.isEnabled(), c.enabled, `${label}: ${name} enabled`);
    }
    return view;
  }

  test('a round: aspects chosen from each signal\'s list, checked, marked; a route task by the options', async (t) => {
    const page = await trainer(t);
    await checkControls(page, 'demonstration');
    await clickControl(page, 'QuizToggle');
    let view = await checkControls(page, 'check on');
    assert.equal(view.controls.QuizInfo.visible, true);
    // Which aspects: choose one for every signal, through its list; the check opens only then.
    for (let signal = 0; signal < 6; ++signal) {
      assert.equal(await page.locator('#QuizCheck').isEnabled(), false, 'not every signal has its aspect yet');
      const first = (await aspectChoices(page, signal))[0].code;
      const name = await chooseAspect(page, signal, first);
      assert.equal((await coreView(page)).signals[signal].chosen, name, `signal ${signal} has the aspect chosen from its list`);
      await checkScheme(page, `signal ${signal} chosen`);
    }
    assert.equal(await page.locator('#QuizCheck').isEnabled(), true);
    const asked = (await coreView(page)).controls.QuizInfo.text;
    await clickControl(page, 'QuizCheck');
    view = await checkControls(page, 'checked');
    assert.notEqual(view.controls.QuizInfo.text, asked, 'the check explains itself');
    await checkScheme(page, 'checked');
    // The next tasks until one asks for a route: the signals' lists close, the options answer.
    for (let i = 0; i < 30 && (await coreView(page)).controls.QuizSignal0.visible !== false; ++i) {
      if (await page.locator('#QuizNext').isEnabled()) await clickControl(page, 'QuizNext');
      else break;
      view = await checkControls(page, `task ${i + 2}`);
      if (!view.controls.QuizSignal0.visible) break;
      // Another aspects task: answer it at once through the core's list, as above.
      for (let signal = 0; signal < 6; ++signal) {
        const first = (await aspectChoices(page, signal))[0].code;
        await chooseAspect(page, signal, first);
      }
      await clickControl(page, 'QuizCheck');
    }
    view = await coreView(page);
    assert.equal(view.controls.QuizSignal0.visible, false, 'a which-route task came');
    for (const name of ['Route1(1)', 'Route2(0)', 'Route3(0)']) {
      if (await isEnabled(page, name)) await clickControl(page, name);
      await checkControls(page, `route answer ${name}`);
    }
    // The variant restarts the round, once the question is answered "Да".
    await page.locator('#QuizVariant').fill('7');
    await page.locator('#QuizVariant').press('Enter');
    await page.locator('#question-yes').click();
    await page.locator('#QuizVariant').blur();
    view = await checkControls(page, 'variant 7');
    assert.equal(await page.locator('#QuizVariant').inputValue(), '7');
    assert.equal((await coreView(page)).controls.QuizStatus.text, view.controls.QuizStatus.text);
    // Back to the demonstration.
    await clickControl(page, 'QuizToggle');
    view = await checkControls(page, 'check off');
    assert.equal(view.controls.Info.visible, true);
  });

  test('the keyboard: Tab reaches a signal\'s stand-in, Down opens its list, arrows and Enter choose', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await page.locator('#QuizSignal2').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'QuizSignal3', 'Tab goes on to the next signal');
    await page.keyboard.press('ArrowDown');
    await page.locator('#aspects').waitFor({ state: 'visible' });
    await page.keyboard.press('ArrowDown');
    const picked = await page.evaluate(() => document.activeElement.textContent);
    await page.keyboard.press('Enter');
    await page.locator('#aspects').waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'QuizSignal3', 'the focus back on the signal');
    assert.equal((await coreView(page)).signals[3].chosen, picked);
    await page.keyboard.press('Enter');
    await page.locator('#aspects').waitFor({ state: 'visible' });
    await page.keyboard.press('Escape');
    await page.locator('#aspects').waitFor({ state: 'hidden' });
    assert.equal((await coreView(page)).signals[3].chosen, picked, 'Escape chooses nothing');
  });
});

describe('a round in progress is not lost by a slip', () => {
  // The task at hand answered through the core, then checked; the next task after all but the last.
  async function answerByCore(page, tasks) {
    for (let t = 0; t < tasks; ++t) {
      await answerAnyByCore(page);
      if (!(await page.evaluate(() => window.lumenar.deliver('QuizCheck')))) throw new Error(`task ${t + 1}: the check takes no answers`);
      if (t + 1 < tasks) await page.evaluate(() => window.lumenar.deliver('QuizNext'));
    }
  }
  // What a slip must not change: the round's variant and task, its score, no question.
  async function round(page) {
    const v = await coreView(page);
    return { variant: v.quiz.variant, phase: v.quiz.phase, status: v.controls.QuizStatus.text, asked: v.question.asked };
  }
  const field = (page) => page.locator('#QuizVariant');
  const wheels = (page) => page.evaluate(() => window.wheels);

  test('the round\'s length: "8" by the arrow keys from "24" at once, then "12" mid-round asks first', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await page.locator('#QuizVariant').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('.control').id), 'QuizLength-2', 'one stop, at its selected "24"');
    assert.equal(await page.locator('#QuizLength-2 input').getAttribute('aria-describedby'), 'QuizLengthLabel');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.closest('.control').id), 'QuizLength-0', 'round from "24" to "8"');
    assert.match((await round(page)).status, /^Задание 1 из 8 /);
    await answerByCore(page, 1);
    await clickControl(page, 'QuizLength(1)');
    await page.locator('#question').waitFor({ state: 'visible' });
    await page.locator('#question-no').click();
    const kept = await round(page);
    assert.match(kept.status, /^Задание 1 из 8 /, '"Нет" keeps the round of 8');
    assert.equal((await coreView(page)).controls['QuizLength(0)'].selected, true);
    assert.equal(await page.locator('#QuizLength-0 input').isChecked(), true, 'and shows "8" selected');
    await clickControl(page, 'QuizLength(1)');
    await page.locator('#question-yes').click();
    assert.match((await round(page)).status, /^Задание 1 из 12 {3}Верно 0 из 0$/);
  });

  test('an exam round of 8: "Ответить" by mouse takes each answer with no mark or score shown, the summary lists every task', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await clickControl(page, 'QuizLength(0)');
    await clickControl(page, 'QuizExam');
    assert.equal(await page.locator('#QuizExam input').isChecked(), true);
    assert.equal(await page.locator('#QuizCheck').textContent(), 'Ответить');
    // An exam takes answers from a student named.
    await page.locator('#QuizStudent').fill('Петров Пётр');
    await page.locator('#QuizStudent').press('Enter');
    for (let task = 1; task <= 8; ++task) {
      assert.equal((await coreView(page)).controls.QuizStatus.text, `Задание ${task} из 8`, 'no score during the exam');
      await answerAnyByCore(page);
      await clickControl(page, 'QuizCheck');
      const v = await coreView(page);
      if (task < 8) {
        assert.equal(v.quiz.phase, 0, `task ${task}: on to the next one at once`);
        assert.doesNotMatch(v.controls.QuizInfo.text, /^(Верно|Неверно)/, `task ${task}: no mark`);
      }
    }
    const summary = await page.locator('#QuizInfo').textContent();
    assert.match(summary, /^Проверка знаний окончена\.\nСтудент: Петров Пётр\.\nЗачёт\.\nВерных ответов: \d+ из 29\./);
    for (let task = 1; task <= 8; ++task) assert.match(summary, new RegExp(`\\nЗадание ${task}\\. `));
    assert.match(summary, /Туров начато заново: 0\./);
    assert.match((await coreView(page)).controls.QuizStatus.text, /^Проверка окончена {3}Верно \d+ из 29$/);
    // "Разбор": the tasks again, marked and explained on the scheme; then the same summary.
    assert.equal(await page.locator('#QuizCheck').textContent(), 'Разбор');
    await page.waitForTimeout(DOUBLE_CLICK_WAIT);  // "Ответить" became "Разбор" under its own click
    await clickControl(page, 'QuizCheck');
    let v = await coreView(page);
    assert.match(v.controls.QuizStatus.text, /^Задание 1 из 8 {3}Верно \d+ из 29$/);
    assert.match(v.controls.QuizInfo.text, /^(Верно|Неверно)\. /);
    await checkScheme(page, 'task 1 reviewed');
    for (let task = 2; task <= 8; ++task) await clickControl(page, 'QuizNext');
    assert.equal(await page.locator('#QuizNext').textContent(), 'Итоги');
    await page.waitForTimeout(DOUBLE_CLICK_WAIT);
    await clickControl(page, 'QuizNext');
    v = await coreView(page);
    assert.equal(v.controls.QuizInfo.text, summary, 'the same summary');
  });

  // The meanings a what-it-means task offers now, as the core gives them: [{ text, chosen }].
  const meaningChoices = (page) => page.evaluate(() => window.lumenar.read('meaning_choices', 'meaningChoice'));

  test('what an aspect means: one signal lit, its meanings as options in the panel\'s place, picked by keys and mouse, checked', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    for (let task = 1; task <= 2; ++task) {
      await answerAnyByCore(page);
      await clickControl(page, 'QuizCheck');
      await page.locator('#QuizNext').focus();
      await page.keyboard.press('Enter');
    }
    let view = await coreView(page);
    assert.equal(view.controls.QuizMeanings.visible, true, 'the third task asks what an aspect means');
    assert.equal(await page.locator('#QuizInfo').isVisible(), false, 'the list takes the panel\'s place');
    assert.equal(await page.locator('#QuizMeaningPrompt').textContent(), view.controls.QuizMeaningPrompt.text);
    assert.match(view.controls.QuizMeaningPrompt.text, /^Что означает показание светофора (1|Н|НД|НII|НI|НIII)\?/);
    assert.equal(await page.locator('#QuizMeanings').getAttribute('role'), 'radiogroup');
    assert.equal(await page.locator('#QuizMeanings').getAttribute('aria-labelledby'), 'QuizMeaningPrompt');
    const offered = await meaningChoices(page);
    assert.deepEqual(await page.locator('#QuizMeanings label').allTextContents(), offered.map((o) => o.text));
    for (const o of offered) assert.doesNotMatch(o.text, / - /, 'no aspect\'s name gives the answer away');
    const radios = page.locator('#QuizMeanings input[type=radio]');
    assert.equal(await page.evaluate(() => document.activeElement === document.querySelector('#QuizMeanings input')), true,
      'the focus on the new task\'s first answer');
    await checkScheme(page, 'one signal lit');
    assert.equal(await page.locator('#QuizMeanings').evaluate((el) => el.scrollWidth <= el.clientWidth), true,
      'each meaning wraps within the list, none runs out of it');
    // The keyboard: the browser's arrows move the pick, each one the core's.
    await page.keyboard.press('ArrowDown');
    assert.deepEqual((await meaningChoices(page)).map((o) => o.chosen), offered.map((o, i) => i === 1));
    assert.equal(await radios.nth(1).isChecked(), true);
    // The mouse on another meaning's words.
    await page.locator('#QuizMeanings label').nth(0).locator('span').click();
    assert.deepEqual((await meaningChoices(page)).map((o) => o.chosen), offered.map((o, i) => i === 0));
    assert.equal(await radios.nth(0).isChecked(), true);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'QuizCheck', 'one Tab stop for the list');
    await page.keyboard.press('Enter');
    view = await coreView(page);
    assert.equal(view.controls.QuizMeanings.visible, false);
    assert.equal(await page.locator('#QuizInfo').isVisible(), true);
    assert.match(view.controls.QuizInfo.text, /^(Верно|Неверно)\. /);
    assert.match(view.controls.QuizInfo.text, /\nСветофор (1|Н|НД|НII|НI|НIII)\. .+ - /, 'the right text with the aspect\'s name');
    await checkScheme(page, 'the signal marked');
  });

  test('a round of meanings alone started anew at its first task: the list shows the new task\'s meanings', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await clickControl(page, 'QuizKind(0)');
    await clickControl(page, 'QuizKind(1)');
    const before = await meaningChoices(page);
    // Variant 8's first task asks the same head as variant 1's, its meanings in another order.
    await page.locator('#QuizVariant').fill('8');
    await page.locator('#QuizVariant').press('Enter');
    const after = await meaningChoices(page);
    assert.equal(after.length, before.length);
    assert.notDeepEqual(after.map((o) => o.text), before.map((o) => o.text), 'another order');
    assert.deepEqual(await page.locator('#QuizMeanings label').allTextContents(), after.map((o) => o.text));
  });

  test('the kinds\' boxes: all three checked by default, the last one on takes no click', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    const box = (i) => page.locator(`#QuizKind-${i} input`);
    for (let i = 0; i < 3; ++i) assert.equal(await box(i).isChecked(), true);
    assert.deepEqual(await page.locator('#QuizKind-0, #QuizKind-1, #QuizKind-2').allTextContents(),
      ['Какие показания?', 'Какой маршрут?', 'Что означает показание?']);
    await clickControl(page, 'QuizKind(0)');
    await clickControl(page, 'QuizKind(1)');
    assert.equal((await coreView(page)).controls.QuizMeanings.visible, true, 'a round of meanings alone');
    assert.equal(await box(2).isDisabled(), true);
    await clickControl(page, 'QuizKind(2)');
    assert.equal(await box(2).isChecked(), true);
    await clickControl(page, 'QuizKind(1)');
    assert.equal(await box(2).isDisabled(), false);
    assert.equal((await coreView(page)).controls.QuizSignal0.visible, false, 'the route task comes first now');
  });

  test('the student\'s name and group: taken when confirmed as the core keeps them, fixed during a round, on the result', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    const name = page.locator('#QuizStudent'), group = page.locator('#QuizGroup');
    assert.equal(await name.getAttribute('aria-labelledby'), 'QuizStudentLabel');
    await name.click();
    await page.keyboard.type('  Петров   Пётр ');
    assert.equal((await coreView(page)).controls.QuizStudent.text, '', 'nothing before it is confirmed');
    await page.keyboard.press('Tab');
    assert.equal((await coreView(page)).controls.QuizStudent.text, 'Петров Пётр');
    assert.equal(await name.inputValue(), 'Петров Пётр', 'the field shows what was kept');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'QuizGroup');
    await page.keyboard.type('ПС-21');
    await page.keyboard.press('Enter');
    assert.equal((await coreView(page)).controls.QuizGroup.text, 'ПС-21');
    // F1 while a name is typed takes the name first.
    await group.fill('ПС-22');
    await page.keyboard.press('F1');
    await page.locator('#guide').waitFor({ state: 'visible' });
    assert.equal((await coreView(page)).controls.QuizGroup.text, 'ПС-22');
    await page.keyboard.press('Escape');
    await page.locator('#guide').waitFor({ state: 'hidden' });
    await clickControl(page, 'QuizLength(0)');
    await answerByCore(page, 1);
    assert.equal(await name.isDisabled(), true, 'not in the middle of a round');
    await page.evaluate(() => { const L = window.lumenar; L.deliver('QuizNext'); });
    await answerByCore(page, 7);
    await page.evaluate(() => window.lumenar.deliver('QuizNext'));
    assert.match(await page.locator('#QuizInfo').textContent(), /^Проверка знаний окончена\.\nСтудент: Петров Пётр, группа ПС-22\.\n/);
    assert.equal(await name.isDisabled(), false, 'after the round');
  });

  // A printed PDF read back: its pages' count and each page's words.
  function readPdf(file) {
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    const texts = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).split('\f');
    if (texts.length && !texts.at(-1).trim()) texts.pop();
    return { info, pages: Number(/^Pages:\s+(\d+)$/m.exec(info)[1]), texts };
  }
  // What the printed sheet must show, page by page: the student and "стр. N из M" at the head of
  // each (so no page ran over into another), each task on one page.
  function printedSheetFaults(pdf, tasks, student) {
    const faults = [];
    if (pdf.pages !== pdf.texts.length) faults.push(`${pdf.pages} pages, ${pdf.texts.length} read`);
    pdf.texts.forEach((text, i) => {
      const head = text.trim().split('\n')[0];
      if (!head.includes(student) || !head.includes(`стр. ${i + 1} из ${pdf.pages}`)) faults.push(`page ${i + 1} begins "${head}"`);
    });
    for (let task = 1; task <= tasks; ++task) {
      const holding = pdf.texts.filter((text) => text.includes(`Задание ${task}. `)).length;
      if (holding !== 1) faults.push(`task ${task} on ${holding} pages`);
    }
    return faults;
  }
  // An exam played through the core's front door, one task in every `wrongEvery` answered all
  // wrong, as the window's test plays it.
  async function playExam(page, lengthOption, wrongEvery) {
    await clickControl(page, 'QuizToggle');
    assert.equal(await page.locator('#QuizResult').isDisabled(), true, 'nothing to show yet');
    await clickControl(page, `QuizLength(${lengthOption})`);
    await page.locator('#QuizStudent').fill('Петров Пётр');
    await page.keyboard.press('Enter');
    await page.locator('#QuizGroup').fill('ПС-21');
    await page.keyboard.press('Enter');
    await clickControl(page, 'QuizExam');
    const length = Number(/^Задание 1 из (\d+)/.exec((await coreView(page)).controls.QuizStatus.text)[1]);
    for (let task = 0; task < length; ++task) {
      await page.evaluate((right) => (right ? window.lumenar.core.answer_right() : window.lumenar.core.answer_wrong()),
        task % wrongEvery !== Math.floor(wrongEvery / 2));
      await page.evaluate(() => window.lumenar.deliver('QuizCheck'));
    }
    return length;
  }

  const sheets = [
    { name: 'an exam of 8, four tasks wrong, printed by "Печать"', lengthOption: 0, wrongEvery: 2, pages: 1, by: 'button' },
    { name: 'an exam of 24, six tasks wrong, printed by Ctrl+P over the sheet', lengthOption: 2, wrongEvery: 4, pages: 2, by: 'keys' },
    { name: 'an exam of 24 all wrong, on the pages the core counts', lengthOption: 2, wrongEvery: 1, pages: null, by: 'button' },
  ];
  for (const c of sheets) {
    test(`"Результат": ${c.name}; over the page with the verdict and every task, printed alone on A4 pages in portrait`, async (t) => {
      const page = await trainer(t);
      const length = await playExam(page, c.lengthOption, c.wrongEvery);
      await clickControl(page, 'QuizResult');
      await page.locator('#sheet').waitFor({ state: 'visible' });
      const text = await page.locator('#sheet-text').textContent();
      for (const line of ['Петров Пётр', 'зачёт', `Задание ${length}. `]) assert.ok(text.includes(line), line);
      assert.ok(!text.includes('Результат проверки знаний'), 'the title once, the dialog\'s');
      assert.match(text, /Начало\d\d\.\d\d\.\d{4} \d\d:\d\d/, 'the start, as the page\'s clock gave it');
      if (c.by === 'button') {
        // "Печать": the browser's print of the sheet alone (its dialog left out here).
        await page.evaluate(() => { window.prints = 0; window.print = () => { window.prints += 1; }; });
        await page.locator('#sheet-print').click();
        assert.equal(await page.evaluate(() => window.prints), 1, 'one print for one click');
      } else {
        // Ctrl+P is the browser's own print, which tells the page before it lays it out for paper.
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
      }
      const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-sheet-'));
      t.after(() => rmSync(dir, { recursive: true, force: true }));
      writeFileSync(path.join(dir, 'sheet.pdf'), await page.pdf({ preferCSSPageSize: true }));
      const pdf = readPdf(path.join(dir, 'sheet.pdf'));
      assert.match(pdf.info, /^Page size:\s+59[45](\.\d+)? x 84[12](\.\d+)? pts \(A4\)$/m, 'A4 in portrait');
      if (c.pages) assert.equal(pdf.pages, c.pages);
      assert.deepEqual(printedSheetFaults(pdf, length, 'Петров Пётр, группа ПС-21'), [], pdf.texts.join('\n----\n'));
      const printed = pdf.texts.join('\n');
      assert.ok(printed.includes('Результат проверки знаний'), printed);
      assert.ok(!printed.includes('ВЗАИМНЫЕ ЗАВИСИМОСТИ'), 'the sheet alone, not the scheme');
      const share = Number(/Верных ответов: \d+ из \d+ \((\d+) %\)/.exec(printed)?.[1]);
      assert.ok(share >= 0, printed);
      assert.match(printed, new RegExp(`^\\s*${share >= 80 ? 'Зачтено' : 'Не зачтено'}\\s*$`, 'm'), `the verdict of ${share} %`);
      assert.ok(printed.includes('не менее 80 % верных ответов') && printed.includes('Преподаватель:'), printed);
      await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
      await page.keyboard.press('Escape');
      await page.locator('#sheet').waitFor({ state: 'hidden' });
      assert.equal((await coreView(page)).sheet.open, false);
    });
  }

  test('Ctrl+P with no sheet open prints the page as the student sees it', async (t) => {
    const page = await trainer(t);
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-page-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    writeFileSync(path.join(dir, 'page.pdf'), await page.pdf({ preferCSSPageSize: true }));
    const printed = execFileSync('pdftotext', [path.join(dir, 'page.pdf'), '-'], { encoding: 'utf8' });
    assert.ok(printed.includes('ВЗАИМНЫЕ ЗАВИСИМОСТИ') && !printed.includes('Результат проверки знаний'), printed);
  });

  test('the round\'s start and end on its sheet are the page\'s clock, in its time zone', async (t) => {
    // Yekaterinburg keeps UTC+5 all the year round.
    const page = await trainer(t, { clock: Date.UTC(2027, 0, 4, 9, 15), timezoneId: 'Asia/Yekaterinburg' });
    await clickControl(page, 'QuizToggle');
    await clickControl(page, 'QuizLength(0)');
    await answerByCore(page, 1);
    await page.clock.runFor(2 * 60 * 1000);
    await page.evaluate(() => window.lumenar.deliver('QuizNext'));
    await answerByCore(page, 7);
    await page.evaluate(() => window.lumenar.deliver('QuizNext'));
    await clickControl(page, 'QuizResult');
    await page.locator('#sheet').waitFor({ state: 'visible' });
    const text = await page.locator('#sheet-text').textContent();
    assert.match(text, /Начало04\.01\.2027 14:15(?!\d)/, 'the first answer\'s moment');
    assert.match(text, /Окончание04\.01\.2027 14:17(?!\d)/, 'the last answer\'s moment');
  });

  test('the variant: no step of the arrows or the wheel counts, a number confirmed asks first, "Нет" keeps the round', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await answerByCore(page, 1);
    await page.evaluate(() => window.lumenar.deliver('QuizNext'));
    const midway = await round(page);
    assert.equal(midway.status.split(' ')[1], '2', 'the second task, one checked');
    assert.equal(midway.asked, false);
    // A notch of the wheel over the field that has no focus.
    await page.evaluate(() => {
      window.wheels = 0;
      document.addEventListener('wheel', () => { window.wheels += 1; });
    });
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'QuizVariant');
    const box = await field(page).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel(0, -100);
    await page.waitForFunction(() => window.wheels === 1);
    assert.equal(await field(page).inputValue(), String(midway.variant), 'the wheel without the focus leaves the field');
    assert.deepEqual(await round(page), midway, 'the wheel without the focus');
    // A step of the arrow keys in the field only changes what it shows.
    await field(page).focus();
    await page.keyboard.press('ArrowUp');
    assert.deepEqual(await round(page), midway, 'ArrowUp in the field');
    assert.equal(await page.locator('#question').isVisible(), false);
    // Typed and confirmed: the question, its answers captioned by the core, "Нет" focused.
    await field(page).fill('7');
    await field(page).press('Enter');
    const asked = await coreView(page);
    assert.equal(asked.question.asked, true, 'a new variant asks first');
    assert.equal(asked.quiz.variant, midway.variant);
    const dialog = page.getByRole('alertdialog', { name: asked.question.text });
    assert.equal(await dialog.isVisible(), true, 'the question shows, named by its text');
    assert.equal(await page.locator('#question-yes').textContent(), asked.question.yes);
    assert.equal(await page.locator('#question-no').textContent(), asked.question.no);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'question-no', '"Нет" has the focus');
    assert.equal(await field(page).inputValue(), '7', 'the field shows the number asked about');
    // The browser's window made smaller while it asks: the question shrinks with the page.
    const sized = async (width, height, scale) => {
      await page.setViewportSize({ width, height });
      await page.waitForFunction((s) => window.lumenar.scale().scale === s, scale);
      assert.equal(await page.locator('#question').evaluate((e) => e.style.transform), `scale(${scale})`, `at ${width} x ${height}`);
    };
    await sized(1014, 450, 0.75);
    await sized(1352, 600, 1);
    // Enter gives "Нет": the round as it was, the field shows its variant again.
    await page.keyboard.press('Enter');
    assert.deepEqual(await round(page), midway, '"Нет" keeps the round');
    assert.equal(await page.locator('#question').isVisible(), false, 'the question closes');
    assert.equal(await field(page).inputValue(), String(midway.variant), 'the field shows the round\'s variant');
    // "Да" starts the round of the number typed.
    await field(page).fill('7');
    await field(page).press('Enter');
    await page.locator('#question-yes').click();
    const started = await round(page);
    assert.equal(started.variant, 7);
    assert.equal(started.asked, false);
    assert.ok(started.status.startsWith('Задание 1 из 24'), started.status);
    assert.equal(await field(page).inputValue(), '7');
    assert.equal(await page.locator('#question').isVisible(), false);
  });

  test('a text the core reads no variant in changes nothing, and the field shows the variant again', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await answerByCore(page, 1);
    const checked = await round(page);
    for (const typed of ['1e1', '4294967297', '5.0']) {
      await field(page).fill(typed);
      await field(page).press('Enter');
      assert.deepEqual(await round(page), checked, `"${typed}" and Enter`);
      assert.equal(await field(page).inputValue(), String(checked.variant), `"${typed}" and Enter: the field`);
      await field(page).fill(typed);
      await field(page).blur();
      assert.deepEqual(await round(page), checked, `"${typed}" and the focus gone`);
      assert.equal(await field(page).inputValue(), String(checked.variant), `"${typed}" and the focus gone: the field`);
    }
  });

  test('a double click on "Итоги" leaves the summary; a later click on "Начать заново" asks first', async (t) => {
    // The page's clock stands still but where the test moves it: the two clicks of the double
    // click come at one moment, the later click a whole interval after.
    const page = await trainer(t, { clock: true });
    await clickControl(page, 'QuizToggle');
    await answerByCore(page, 24);
    assert.equal((await coreView(page)).controls.QuizNext.text, 'Итоги');
    const { QuizPhase } = await page.evaluate(() => window.lumenar.schema.enums);
    await page.locator('#QuizNext').dblclick();
    let now = await round(page);
    assert.equal(now.phase, QuizPhase.RoundOver, 'the summary');
    assert.equal(now.asked, false, 'the second click of the double click asks nothing');
    assert.equal(await page.locator('#question').isVisible(), false);
    assert.equal((await coreView(page)).controls.QuizNext.text, 'Начать заново');
    const summary = await round(page);
    await page.clock.runFor(600);
    await clickControl(page, 'QuizNext');
    assert.equal((await round(page)).asked, true, '"Начать заново" asks first');
    await page.keyboard.press('Escape');
    assert.deepEqual(await round(page), summary, 'Escape keeps the summary');
    await clickControl(page, 'QuizNext');
    await page.locator('#question-yes').click();
    now = await round(page);
    assert.equal(now.phase, QuizPhase.Answering);
    assert.ok(now.status.startsWith('Задание 1 из 24'), now.status);
  });
});

describe('the focus in the knowledge check', () => {
  // As in the window: the focus goes on from a button that its own press disables, and a new task
  // takes it to its first answer, not to the variant.
  test('after "Проверить" on the next task\'s button; after it, on the new task\'s first answer', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    for (let signal = 0; signal < 6; ++signal) {
      const [first] = await aspectChoices(page, signal);
      await chooseAspect(page, signal, first.code);
    }
    await page.locator('#QuizCheck').focus();
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'QuizNext', 'after the check');
    await page.keyboard.press('Enter');
    assert.equal((await coreView(page)).controls.QuizStatus.text.split(' ')[1], '2', 'the second task');
    // An option's focus is on its radio button, inside the element named by the control.
    assert.equal(await page.evaluate(() => document.activeElement.closest('[id]').id), 'Route1-1',
      'the first answer of a which-route task');
  });
});

describe('the check\'s toggle', () => {
  test('is pressed while the check is on, for the eye and for a screen reader', async (t) => {
    const page = await trainer(t);
    const toggle = page.locator('#QuizToggle');
    assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
    await clickControl(page, 'QuizToggle');
    assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
    const face = () => toggle.evaluate((el) => getComputedStyle(el).backgroundImage);
    const on = await face();
    await clickControl(page, 'QuizToggle');
    assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
    assert.notEqual(await face(), on, 'pressed, it looks pressed');
  });
});

describe('the check\'s panel', () => {
  // Five wrong signals give the panel more text than it shows: it is a Tab stop, the keyboard
  // scrolls it to its last line, and no route label is broken across two lines.
  test('its whole text is reachable by the keyboard; route labels never break', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    for (let signal = 1; signal < 6; ++signal) {
      const [first, second] = await aspectChoices(page, signal);
      // Whichever is not right: the closed aspect is never right on a set route.
      await chooseAspect(page, signal, first.code);
      void second;
    }
    const [pre] = await aspectChoices(page, 0);
    await chooseAspect(page, 0, pre.code);
    await clickControl(page, 'QuizCheck');
    const panel = page.locator('#QuizInfo');
    const size = await panel.evaluate((el) => ({ scroll: el.scrollHeight, client: el.clientHeight }));
    assert.ok(size.scroll > size.client, `the text (${size.scroll} px) is longer than the panel (${size.client} px)`);
    await page.locator('#QuizNext').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'QuizInfo', 'Tab reaches the panel');
    await page.keyboard.press('End');
    await page.waitForFunction(() => { const el = document.getElementById('QuizInfo'); return el.scrollTop + el.clientHeight >= el.scrollHeight - 1; });
    const text = await panel.textContent();
    assert.ok(!/[1-2] →|→ [I1-3]/.test(text), 'route labels hold no breaking space');
  });
});

describe('signals described in the knowledge check', () => {
  // In the check a signal tells a screen reader only its aspect's name, what its lamps show to
  // every student: its meaning names the track and the next signal and would give answers away.
  async function descriptions(page) {
    return page.evaluate(() => [...Array(6).keys()].map((i) => document.getElementById(`Signal${i}-meaning`).textContent));
  }

  test('in a which-route task and after an aspect is chosen, each signal is described by its aspect\'s name', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    // The names every signal's list offers: the same in every task.
    const names = [];
    for (let signal = 0; signal < 6; ++signal) names.push((await aspectChoices(page, signal)).map((c) => c.name));
    assert.ok(names.every((list) => list.length > 0), 'the first task asks for aspects');
    const check = async (label) => {
      const shown = await descriptions(page);
      const view = await coreView(page);
      // A signal whose lamps show no aspect of its head (none chosen yet) is described by nothing.
      assert.ok(shown.some((d) => d !== ''), `${label}: some signal shows an aspect`);
      shown.forEach((d, i) => {
        assert.ok(d === '' || names[i].includes(d), `${label}: signal ${view.signals[i].name} is described as "${d}", not by one of its aspects' names`);
        assert.equal(d, view.signals[i].description, `${label}: signal ${i} as the core describes it`);
      });
    };
    await chooseAspect(page, 0, (await aspectChoices(page, 0))[1].code);
    await check('an aspect chosen');
    for (let signal = 1; signal < 6; ++signal) await chooseAspect(page, signal, (await aspectChoices(page, signal))[0].code);
    await clickControl(page, 'QuizCheck');
    await check('the task checked');
    await clickControl(page, 'QuizNext');
    assert.equal((await coreView(page)).controls.QuizSignal0.visible, false, 'the second task asks for a route');
    await check('a which-route task');
    // Back in the demonstration the meaning returns (the round left, once asked).
    await clickControl(page, 'QuizToggle');
    await page.locator('#question-yes').click();
    const meanings = await descriptions(page);
    assert.ok(meanings.every((d) => d.includes(' - ')), `the demonstration describes the meanings: ${meanings.join(' | ')}`);
  });
});

describe('the guide', () => {
  // The guide's rows as the build's document has them: headings, paragraphs and items, in order.
  const documentRows = () => {
    const html = readFileSync(new URL('../../docs/guide.ru.html', import.meta.url), 'utf8');
    const body = html.slice(html.indexOf('</h1>'));
    return [...body.matchAll(/<(h2|p|li)>(.*?)<\/\1>/g)].map((m) => [m[1], m[2].replaceAll('&lt;', '<').replaceAll('&gt;', '>').replaceAll('&amp;', '&')]);
  };

  test('"Справка" and F1 open it over the page, its text scrolls by the keyboard, Escape and its button close it', async (t) => {
    const page = await trainer(t);
    const button = page.locator('#Guide');
    assert.equal(await button.textContent(), 'Справка');
    const [b, toggle] = await Promise.all([button.boundingBox(), page.locator('#QuizToggle').boundingBox()]);
    assert.ok(b.x + b.width < toggle.x && b.y === toggle.y, 'left of the check\'s toggle, in its row');
    // Its own Tab stop, after the check's toggle.
    await page.locator('#QuizToggle').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Guide');

    for (const how of ['button', 'F1']) {
      await page.locator('#Option1 input').focus();
      if (how === 'button') await clickControl(page, 'Guide');
      else await page.keyboard.press('F1');
      const dialog = page.locator('#guide');
      await dialog.waitFor({ state: 'visible' });
      assert.equal((await coreView(page)).guide.open, true, `${how}: the core has the guide open`);
      assert.equal(await page.locator('#guide-title').textContent(), 'Справка');
      const rows = await page.locator('#guide-text').evaluate((e) => [...e.querySelectorAll('h2, p, li')].map((x) => [x.tagName.toLowerCase(), x.textContent]));
      assert.deepEqual(rows, documentRows(), 'the same text as docs/guide.ru.html');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'guide-text', 'the text takes the focus');
      const text = page.locator('#guide-text');
      assert.equal(await text.evaluate((e) => e.scrollTop), 0, 'from its beginning');
      assert.ok(await text.evaluate((e) => e.scrollHeight > e.clientHeight), 'longer than the panel');
      await page.keyboard.press('PageDown');
      await page.waitForFunction(() => document.getElementById('guide-text').scrollTop > 0);
      await page.keyboard.press('End');
      await page.waitForFunction(() => { const e = document.getElementById('guide-text'); return e.scrollTop + e.clientHeight >= e.scrollHeight - 1; });
      // Behind it nothing takes a click.
      assert.equal((await coreView(page)).controls['Route1(1)'].enabled, false);
      if (how === 'button') await page.locator('#guide-close').click();
      else await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'hidden' });
      assert.equal((await coreView(page)).guide.open, false);
      const back = await page.evaluate(() => document.activeElement.closest('.control')?.id);
      assert.equal(back, how === 'button' ? 'Guide' : 'Option1', 'the focus back where it was');
    }
  });

  test('on a phone it reads in the browser\'s own pixels, not at the page\'s scale', async (t) => {
    const page = await trainer(t, { width: 390, height: 844, scale: 3, touch: true });
    const b = await page.locator('#Guide').boundingBox();
    await tap(page, b.x + b.width / 2, b.y + b.height / 2);
    await page.locator('#guide').waitFor({ state: 'visible' });
    const [size, box] = await page.locator('#guide-text p').first().evaluate((e) => [parseFloat(getComputedStyle(e).fontSize), e.getBoundingClientRect().width]);
    assert.ok(size >= 16, `text ${size} CSS pixels high`);
    assert.ok(box > 300, `a line ${box} CSS pixels wide`);
    if (process.env.LUMENAR_GUIDE_PAGE_SCREENSHOT) await page.screenshot({ path: process.env.LUMENAR_GUIDE_PAGE_SCREENSHOT });
    const close = await page.locator('#guide-close').boundingBox();
    await tap(page, close.x + close.width / 2, close.y + close.height / 2);
    await page.locator('#guide').waitFor({ state: 'hidden' });
  });
});

describe('the module stopping', () => {
  test('a call the module cannot answer stops the page with the module\'s reason', async () => {
    const opened = await openTrainer(browser);
    try {
      const thrown = await opened.page.evaluate(() => {
        try {
          window.lumenar.core.next_focus(1000, 1);
          return null;
        } catch (e) {
          return String(e.message);
        }
      });
      assert.equal(thrown, 'next_focus: no control 1000');
      assert.equal(await opened.page.evaluate(() => document.documentElement.dataset.failed), 'next_focus: no control 1000');
      assert.deepEqual(opened.problems, ['console error: the trainer stopped: next_focus: no control 1000']);
    } finally {
      await opened.context.close();
    }
  });
});

describe('the module stopping', () => {
  test('a variant\'s text longer than the module\'s input buffer stops it with its reason', async () => {
    const opened = await openTrainer(browser);
    try {
      const { thrown, capacity } = await opened.page.evaluate(() => {
        const { core } = window.lumenar;
        const capacity = core.in_capacity();
        try {
          core.parse_variant(capacity + 1);
          return { thrown: null, capacity };
        } catch (e) {
          return { thrown: String(e.message), capacity };
        }
      });
      const reason = `parse_variant: ${capacity + 1} bytes do not fit the input buffer of ${capacity}`;
      assert.equal(thrown, reason);
      assert.deepEqual(opened.problems, [`console error: the trainer stopped: ${reason}`]);
    } finally {
      await opened.context.close();
    }
  });
});

describe('accessibility', () => {
  test('controls by their captions, signals by designation and meaning, Info a polite live region', async (t) => {
    const opened = await openTrainer(browser);
    t.after(() => opened.context.close());
    const page = opened.page;
    await clickControl(page, 'Route1(1)');
    await clickControl(page, 'Route2(1)');
    const cdp = await opened.context.newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const value = (n, what) => n[what]?.value ?? '';
    const named = (role, name) => nodes.find((n) => value(n, 'role') === role && value(n, 'name') === name);
    const view = await coreView(page);
    for (const [caption, role] of [['Сброс', 'radio'], ['2 (непр.)', 'radio'], ['Сигналы светофоров', 'checkbox'], ['Инфо', 'button']])
      assert.ok(named(role, caption), `${role} "${caption}"`);
    for (const frame of ['Маршруты', 'Прием', 'Отправление', 'Опции'])
      assert.ok(nodes.some((n) => value(n, 'name') === frame && ['group', 'radiogroup'].includes(value(n, 'role'))), `frame ${frame}`);
    for (const s of view.signals) {
      const node = named('image', s.name) || named('img', s.name);
      assert.ok(node, `signal ${s.name}`);
      assert.equal(value(node, 'description'), s.description, `signal ${s.name} described by its aspect`);
    }
    assert.equal(await page.locator('#Info').getAttribute('aria-live'), 'polite');
    const info = nodes.find((n) => value(n, 'role') === 'status');
    assert.ok(info, 'Info is a status region');
    // In the knowledge check each signal's stand-in is a button named by its designation and
    // described by the aspect chosen for it.
    await clickControl(page, 'QuizToggle');
    await chooseAspect(page, 2, (await aspectChoices(page, 2))[0].code);
    const quiz = (await cdp.send('Accessibility.getFullAXTree')).nodes;
    const quizView = await coreView(page);
    for (const s of quizView.signals) {
      const node = quiz.find((n) => value(n, 'role') === 'button' && value(n, 'name') === s.name);
      assert.ok(node, `the stand-in of ${s.name}`);
      assert.equal(value(node, 'description'), s.chosen, `the stand-in of ${s.name} described by its chosen aspect`);
    }
  });
});
