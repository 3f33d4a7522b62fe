// The same states in the desktop window and in the page agree at every segment midpoint and lamp
// centre. The window is rendered by render_window (tests/render_window.cpp, a Qt program) on Qt's
// `offscreen` platform; the page in headless Chromium, with its clock stopped so that only the
// ticks the states name happen.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { launch, openTrainer } from './browser.mjs';
import { decodePng } from './png.mjs';
import { centreOf, chooseAspect, clickControl, distance, hex, midpointOf, pixelOf, placement, probe, screenshot } from './trainer.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const renderer = process.env.LUMENAR_RENDER_WINDOW || path.resolve(here, '../../build/debug/tests/render_window');

// name, then the events: route1:i route2:i route3:i option:i tick:t quiz aspect:signal.code quizcheck,
// as render_window reads them.
const STATES = [
  ['start-up', ''],
  ['1-I', 'route1:1 route2:0'],
  ['1-II-3', 'route1:1 route2:1 route3:3'],
  ['1-III-2', 'route1:1 route2:2 route3:2'],
  ['2-I-1', 'route1:2 route2:0 route3:1'],
  ['2-II', 'route1:2 route2:1'],
  ['1-II-1-ticked', 'route1:1 route2:1 route3:1 tick:1 tick:4 tick:5'],
  ['hollow-lamps', 'route1:1 route2:1 option:0'],
  ['marks-and-designations-hidden', 'route1:2 route2:2 route3:3 option:1 option:2'],
  ['knowledge-check', 'quiz'],
  ['knowledge-check-marked', 'quiz aspect:0.2 aspect:1.1 aspect:2.1 aspect:3.1 aspect:4.1 aspect:5.1 quizcheck'],
];

const BUTTONS = {
  route1: ['Route1(0)', 'Route1(1)', 'Route1(2)'],
  route2: ['Route2(0)', 'Route2(1)', 'Route2(2)'],
  route3: ['Route3(0)', 'Route3(1)', 'Route3(2)', 'Route3(3)'],
  option: ['Option0', 'Option1', 'Option2', 'Option3'],
};

let browser;
let windowDir;
before(async () => {
  assert.ok(existsSync(renderer), `${renderer} is missing: build the debug preset first (or set LUMENAR_RENDER_WINDOW)`);
  windowDir = mkdtempSync(path.join(tmpdir(), 'lumenar-window-'));
  execFileSync(renderer, [windowDir], {
    input: STATES.map(([name, events]) => `${name}\t${events}`).join('\n') + '\n',
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
    stdio: ['pipe', 'inherit', 'inherit'],
  });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  if (windowDir) rmSync(windowDir, { recursive: true, force: true });
});

for (const [name, events] of STATES) {
  test(`${name}: the window and the page show the same colours`, async (t) => {
    const opened = await openTrainer(browser, { clock: true });
    t.after(() => opened.context.close());
    const page = opened.page;
    for (const event of events.split(' ').filter(Boolean)) {
      const [kind, index] = event.split(':');
      if (kind === 'tick') await page.evaluate((i) => window.lumenar.tick(i - 1), Number(index));  // Timer1 at slot 0
      else if (kind === 'quiz') await clickControl(page, 'QuizToggle');
      else if (kind === 'quizcheck') await clickControl(page, 'QuizCheck');
      else if (kind === 'aspect') await chooseAspect(page, ...index.split('.').map(Number));
      else await clickControl(page, BUTTONS[kind][Number(index)]);
    }
    const shown = await screenshot(page);
    const desktop = decodePng(readFileSync(path.join(windowDir, `${name}.png`)));
    assert.equal(desktop.width, 1352);
    const place = await placement(page);
    const model = await probe(page);
    const faults = [];
    const compare = (what, at, slack) => {
      const p = pixelOf(at, place);
      const a = shown.at(p.x, p.y), b = desktop.at(p.x, p.y);
      if (distance(a, b) > slack) faults.push(`${what} at ${p.x},${p.y}: page ${hex(a)}, window ${hex(b)}`);
    };
    for (const s of model.segments) compare(`segment ${s.slot}`, midpointOf(s), 40);
    for (const l of model.lamps) compare(`lamp ${l.slot}`, centreOf(l.box), 3);
    // The knowledge check's frames round signals and tracks: the middle of each frame's top edge.
    const marks = await page.evaluate(() => {
      const { read, schema } = window.lumenar;
      return read('paint_list', 'primitive').filter((p) => p.layer === schema.enums.Layer.Mark)
        .map((p) => ({ x: p.box.left + p.box.width / 2, y: p.box.top }));
    });
    marks.forEach((m, i) => compare(`mark ${i}`, m, 40));
    if (name.endsWith('marked')) assert.ok(marks.length >= 6, 'the check marks every signal');
    assert.deepEqual(faults, []);
    assert.deepEqual(opened.problems, []);
  });
}
