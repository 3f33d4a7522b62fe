// axe-core over every state a student passes through: the page, as it stands at each step, breaks
// none of its rules. axe-core is a test dependency: its script, from node_modules, is evaluated
// inside the page under test (through the driver, which the page's policy does not stop), and the
// page itself carries none of it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { launch, openForTest } from './browser.mjs';
import { answerAnyByCore, clickControl, coreView, playRound } from './trainer.mjs';

const AXE = readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function trainer(t, options) {
  return (await openForTest(t, browser, options)).page;
}

// Every rule axe-core runs by default (WCAG 2.x A and AA, and its best practices) over the whole
// document as it stands; what it finds, one line per rule and element.
async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(AXE);
  const { violations: found } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return found.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}: ${n.failureSummary.replace(/\s+/g, ' ')}`));
}

async function clean(page, state) {
  assert.deepEqual(await violations(page), [], state);
}

test('start, a route set, the guide', async (t) => {
  const page = await trainer(t);
  await clean(page, 'at start');
  for (const name of ['Route1(1)', 'Route2(1)', 'Route3(1)']) await clickControl(page, name);
  assert.match(await page.locator('#Info').textContent(), /./);
  await clean(page, 'a through route set');
  await clickControl(page, 'Guide');
  await page.locator('#guide').waitFor({ state: 'visible' });
  await clean(page, 'the guide open');
});

test('each kind of task before and after its check, an exam\'s summary, the result sheet', async (t) => {
  const page = await trainer(t);
  await clickControl(page, 'QuizToggle');
  // The first three tasks are one of each kind: the signals' aspects, a route, a meaning.
  const kinds = new Set();
  for (let task = 1; task <= 3; ++task) {
    const shown = (await coreView(page)).controls;
    kinds.add(shown.QuizSignal0.visible ? 'aspects' : shown.QuizMeanings.visible ? 'meaning' : 'route');
    await clean(page, `task ${task}, unanswered`);
    await answerAnyByCore(page);
    await clean(page, `task ${task}, answered`);
    await page.evaluate(() => window.lumenar.deliver('QuizCheck'));
    await clean(page, `task ${task}, checked`);
    await page.evaluate(() => window.lumenar.deliver('QuizNext'));
  }
  assert.deepEqual([...kinds].sort(), ['aspects', 'meaning', 'route'], 'every kind of task seen');

  // An exam of 8 to its summary.
  await clickControl(page, 'QuizLength(0)');
  if (await page.locator('#question').isVisible()) await page.locator('#question-yes').click();
  await clickControl(page, 'QuizExam');
  if (await page.locator('#question').isVisible()) await page.locator('#question-yes').click();
  await page.locator('#QuizStudent').fill('Петров Пётр');
  await page.locator('#QuizStudent').press('Enter');
  for (let task = 1; task <= 8; ++task) {
    await answerAnyByCore(page);
    await page.evaluate(() => window.lumenar.deliver('QuizCheck'));
  }
  assert.match(await page.locator('#QuizInfo').textContent(), /^Проверка знаний окончена\./);
  await clean(page, 'an exam\'s summary');

  await clickControl(page, 'QuizResult');
  await page.locator('#sheet').waitFor({ state: 'visible' });
  await clean(page, 'the result sheet');
});

test('a practice round\'s summary with tasks wrong: "Повторить ошибки", "По выбору тренажёра", the question', async (t) => {
  const page = await trainer(t);
  await clickControl(page, 'QuizToggle');
  await clickControl(page, 'QuizLength(0)');
  await playRound(page, [1, 5, 6]);
  await clean(page, 'the summary');
  // Reached by Tab and named for a screen reader by what they show.
  const view = (await coreView(page)).controls;
  const controls = [
    page.getByRole('button', { name: view.QuizMistakes.text, exact: true }),
    page.getByRole('checkbox', { name: view.QuizOrder.text, exact: true }),
  ];
  assert.equal(view.QuizMistakes.text, 'Повторить ошибки: 3 задания');
  for (const control of controls) {
    assert.equal(await control.count(), 1, 'one control of that role and name');
    let reached = false;
    for (let n = 0; n < 60 && !reached; ++n) {
      await page.keyboard.press('Tab');
      reached = await control.evaluate((el) => el === document.activeElement);
    }
    assert.ok(reached, 'reached by Tab');
  }
  await clickControl(page, 'QuizMistakes');
  await page.locator('#question').waitFor({ state: 'visible' });
  await clean(page, 'the question of the round of the mistakes');
  await page.locator('#question-yes').click();
  await clean(page, 'the round of the mistakes');
});

test('a phone held sideways, and the page enlarged by the browser\'s zoom', async (t) => {
  const phone = await trainer(t, { width: 844, height: 390, scale: 3, touch: true });
  await clean(phone, 'a phone held sideways');
  await clickControl(phone, 'QuizToggle');
  await clean(phone, 'a phone held sideways, the check on');
  const zoomed = await trainer(t, { width: 676, height: 300, scale: 2, init: () => {
    Object.defineProperty(window, 'outerWidth', { get: () => 1352 });
    Object.defineProperty(window, 'outerHeight', { get: () => 600 });
  } });
  await clean(zoomed, 'at 200 %');
});
