// What the tests ask of the trainer's page: the core's own view of its state (through the page's
// hooks), the page's real pixels (screenshots), and the events a user makes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';

import { pagePath } from './browser.mjs';
import { decodePng } from './png.mjs';

const UNITS = 15;

// The model as the core holds it now, read by the record names the core's schema gives: the
// probe's records are in the schema of the tests' build of the module, which the page runs in
// place of its own (openTrainer), and not in the page's.
// The tests' module's own records (the probe's, the answers'), added to the page's schema once.
const TESTS_SCHEMA = () => {
  const { core, schema } = window.lumenar;
  if (schema.records.probeSegment) return;
  // The text first, then the memory: building it may grow the memory, detaching its old buffer.
  const at = core.schema(), size = core.schema_size();
  const own = JSON.parse(new TextDecoder().decode(new Uint8Array(core.memory.buffer, at, size)));
  for (const [name, record] of Object.entries(own.records)) schema.records[name] ??= record;
};

export async function probe(page) {
  await page.evaluate(TESTS_SCHEMA);
  return page.evaluate(() => {
    const { core, schema, records } = window.lumenar;
    core.probe();
    const r = records('probe');
    const c = schema.counts;
    const segments = r.takeMany('probeSegment', c.segments).map((s, slot) => ({ slot, a: s.a, b: s.b, rgb: s.rgb, route: s.route }));
    const lamps = r.takeMany('probeLamp', c.lamps).map((l, slot) => ({ slot, box: l.box, rgb: l.rgb, filled: l.filled }));
    const timers = r.takeMany('probeTimer', c.timers).map((t) => ({ on: t.on, starts: t.starts, lamp: t.lamp }));
    const designations = r.takeMany('area', c.signals).map((a) => a.box);
    const clickAreas = r.takeMany('area', c.signals).map((a) => a.box);
    const junctions = r.takeMany('area', c.junctions).map((a) => a.box);
    r.end();
    return { segments, lamps, timers, designations, clickAreas, junctions };
  });
}

// The aspects a signal's list offers now, as the core names them: [{ code, name, chosen }].
export function aspectChoices(page, signal) {
  return page.evaluate((s) => window.lumenar.read('aspect_choices', 'aspectChoice', s), signal);
}

// The task at hand answered through the core's front door, whatever its kind: the first aspect of
// each signal's list, the first start, track and departure the options take (from the last
// option back), or the first meaning of the list. `target` is a page or a frame.
export function answerAnyByCore(target) {
  return target.evaluate(() => {
    const L = window.lumenar;
    const shown = L.view().controls;
    if (shown.QuizSignal0.visible) {
      for (let s = 0; s < 6; ++s) L.deliver('QuizAspect', s, L.read('aspect_choices', 'aspectChoice', s)[0].code);
    } else if (shown.QuizMeanings.visible) {
      L.deliver('QuizMeaning', 0, 0);
    } else {
      for (const [kind, n] of [['Route1', 3], ['Route2', 3], ['Route3', 4]])
        for (let a = n - 1; a >= 0 && !L.deliver(kind, a); --a);
    }
  });
}

// The task at hand answered all right (or all wrong) by the events the tests' module names for it,
// each delivered through the page and shown as a student's click is. `target` is a page or a frame.
export async function answerByEvents(target, right = true) {
  await target.evaluate(TESTS_SCHEMA);
  return target.evaluate((r) => {
    const { schema, read, deliver } = window.lumenar;
    const kinds = Object.fromEntries(Object.entries(schema.enums.EventKind).map(([name, value]) => [value, name]));
    for (const e of read('answer_events', 'answerEvent', r ? 1 : 0)) deliver(kinds[e.kind], e.a, e.b);
  }, right);
}

// What the task at hand shows the student, which tells one task from another: its question, the
// lamps lit and the route drawn.
export async function taskShown(page) {
  const v = await coreView(page);
  const question = v.controls.QuizMeanings.visible ? v.controls.QuizMeaningPrompt.text : v.controls.QuizInfo.text.split('\n')[0];
  const { lamps, segments } = await probe(page);
  return [question, lamps.map((l) => l.rgb.toString(16)).join(','), segments.filter((s) => s.route).map((s) => s.slot).join(',')].join(' | ');
}

// The round at hand played to its summary through the tests' module: the tasks `wrong`
// (counted from 1) answered all wrong, the others right, each checked and followed by the next
// (in an exam, by its answer taken).
// `each(task, shown)` is told each task as it comes (taskShown).
export async function playRound(page, wrong = [], each = null) {
  const length = Number(/^Задание 1 из (\d+)/.exec((await coreView(page)).controls.QuizStatus.text)[1]);
  for (let task = 1; task <= length; ++task) {
    if (each) await each(task, await taskShown(page));
    await page.evaluate((right) => (right ? window.lumenar.core.answer_right() : window.lumenar.core.answer_wrong()), !wrong.includes(task));
    // An exam's last answer ends its round at once; practice's is followed by "Итоги".
    await page.evaluate(() => {
      const L = window.lumenar;
      L.deliver('QuizCheck');
      if (L.view().quiz.phase !== L.schema.enums.QuizPhase.RoundOver) L.deliver('QuizNext');
    });
  }
}

// What the core says the controls and signals show now, by control name.
export function coreView(page) {
  return page.evaluate(() => window.lumenar.view());
}

export async function screenshot(page) {
  return decodePng(await page.screenshot({ type: 'png' }));
}

// Device pixels per layout pixel, and where the client area's top left lies in the screenshot.
export async function placement(page) {
  return page.evaluate(() => {
    const r = document.getElementById('root').getBoundingClientRect();
    const dpr = window.devicePixelRatio;
    return { k: r.width / 1352 * dpr, left: r.left * dpr, top: r.top * dpr };
  });
}

// The pixel of a point in layout units, as the page places the layout.
export function pixelOf(at, place) {
  return { x: Math.floor(place.left + at.x / UNITS * place.k), y: Math.floor(place.top + at.y / UNITS * place.k) };
}
// A segment's midpoint on its centre line, which lies half a pixel in from its end points.
export function midpointOf(s) {
  return { x: (s.a.x + s.b.x) / 2 + UNITS / 2, y: (s.a.y + s.b.y) / 2 + UNITS / 2 };
}
export function centreOf(box) {
  return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
}

export function hex(rgb) { return '#' + rgb.toString(16).padStart(6, '0'); }
export function distance(a, b) {
  return Math.max(Math.abs((a >> 16) - (b >> 16)), Math.abs(((a >> 8) & 255) - ((b >> 8) & 255)), Math.abs((a & 255) - (b & 255)));
}

// The ground of the scheme, as 0xRRGGBB.
export async function schemeGround(page) {
  const background = await page.evaluate(() => getComputedStyle(document.getElementById('root')).backgroundColor);
  return parseInt(background.match(/\d+/g).slice(0, 3).map((v) => Number(v).toString(16).padStart(2, '0')).join(''), 16);
}

// Where a picture of the page (a screenshot, a printed sheet) differs from the model: every segment
// midpoint in its style's colour, filled lamps in their lamp colour, hollow lamps in the ground.
// On a sheet the colour may lie a few pixels off (reach) and a lamp's be a little blurred, as the
// browser scales the scheme's bitmap onto paper (still far from any other lamp colour); on screen
// it lies exactly there.
export function schemeFaults(model, image, place, ground, reach = 0) {
  const near = (p, want, tolerance) => {
    let best = image.at(p.x, p.y);
    for (let dy = -reach; dy <= reach; ++dy) {
      for (let dx = -reach; dx <= reach; ++dx) {
        const seen = image.at(p.x + dx, p.y + dy);
        if (distance(seen, want) < distance(best, want)) best = seen;
      }
    }
    return distance(best, want) <= tolerance ? null : best;
  };
  const faults = [];
  for (const s of model.segments) {
    const p = pixelOf(midpointOf(s), place);
    const seen = near(p, s.rgb, 60);
    if (seen !== null) faults.push(`segment ${s.slot} at ${p.x},${p.y} is ${hex(seen)}, not ${hex(s.rgb)}`);
  }
  for (const l of model.lamps) {
    const p = pixelOf(centreOf(l.box), place);
    const want = l.filled ? l.rgb : ground;
    const seen = near(p, want, reach ? 12 : 3);
    if (seen !== null) faults.push(`lamp ${l.slot} at ${p.x},${p.y} is ${hex(seen)}, not ${hex(want)}`);
  }
  return faults;
}

// The scheme on screen shows the model (see schemeFaults).
export async function checkScheme(page, label) {
  const place = await placement(page);
  // The model as it held all through the screenshot: a flashing lamp's tick in between is taken
  // again, not judged against the phase before it.
  let model, image;
  for (let attempt = 0; attempt < 5; ++attempt) {
    model = await probe(page);
    image = await screenshot(page);
    if (JSON.stringify(await probe(page)) === JSON.stringify(model)) break;
  }
  const faults = schemeFaults(model, image, place, await schemeGround(page));
  assert.deepEqual(faults, [], `${label}: the scheme on screen differs from the model`);
  return model;
}

// A click on a control the way a user makes it: the mouse at the middle of its box.
export async function clickControl(page, name) {
  const box = await page.locator('#' + name.replace('(', '-').replace(')', '')).boundingBox();
  assert.ok(box, `${name} is on the page`);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// A click of the scheme at a point in layout units.
export async function clickScheme(page, at) {
  const r = await page.evaluate(() => { const b = document.getElementById('root').getBoundingClientRect(); return { left: b.left, top: b.top, s: b.width / 1352 }; });
  await page.mouse.click(r.left + (at.x / UNITS) * r.s, r.top + (at.y / UNITS) * r.s);
}

export function infoText(page) {
  return page.locator('#Info').textContent();
}

// Every route the dialogue offers, found by the page's enabled options (the core decides which):
// [start, reception or -1, departure].
export const routeButtons = {
  start: ['Route1(1)', 'Route1(2)'],
  reception: ['Route2(0)', 'Route2(1)', 'Route2(2)'],
  departure: ['Route3(0)', 'Route3(1)', 'Route3(2)', 'Route3(3)'],
};

export function isEnabled(page, name) {
  return page.locator('#' + name.replace('(', '-').replace(')', '') + ' input').isEnabled();
}

// A tap of a finger at a point of the browser's window (CSS pixels), as a touch screen sends it.
export async function tap(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: Math.round(x), y: Math.round(y) }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The build's list of every text the page can show, by face: the embedded fonts carry exactly
// these texts' glyphs, so a text shown but not listed may lack its glyphs.
export function listedTexts() {
  const listing = readFileSync(path.join(path.dirname(pagePath), 'web', 'texts.tsv'), 'utf8');
  const byFace = new Map();
  for (const line of listing.split('\n').filter(Boolean)) {
    const [face, text] = line.split('\t');
    if (!byFace.has(face)) byFace.set(face, new Set());
    byFace.get(face).add(text);
  }
  return byFace;
}

// In the knowledge check: a signal's aspect chosen the way a user does, from the list its stand-in
// opens, by the aspect's code (as AspectCode numbers them).
export async function chooseAspect(page, signal, code) {
  await page.locator(`#QuizSignal${signal}`).click();
  await page.locator('#aspects').waitFor({ state: 'visible' });
  const names = (await aspectChoices(page, signal)).find((c) => c.code === code)?.name;
  assert.ok(names, `signal ${signal} offers aspect ${code}`);
  await page.locator('#aspects [role=menuitemradio]', { hasText: names }).first().click();
  await page.locator('#aspects').waitFor({ state: 'hidden' });
  return names;
}
