// The knowledge check kept through a slip, in Debian's headless Chromium: leaving a round in
// progress asks first, and a reload, a closed tab or a crashed page comes back to the round as it
// was, from the browser's storage. What comes back is the core's to say; the tests compare the
// page after the slip with the page before it, and read the core's own texts through its hooks.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { launch, openAgain, openForTest, pageReady, pagePath } from './browser.mjs';
import { answerAnyByCore, aspectChoices, chooseAspect, clickControl, coreView, playRound } from './trainer.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The page's clock stands still at 19:05:30 on 2 January 2027 in UTC: the round's start the
// panel names is that moment.
const STARTED_AT = Date.UTC(2027, 0, 2, 19, 5, 30);
const RESUMED = 'Продолжается тур, начатый 02.01.2027 19:05.';
const NOT_RESTORED = 'Начатый тур восстановить не удалось: тур начат заново.';
const LEAVE = 'Выйти из проверки знаний? Результат текущего тура будет потерян.';
const NAME_WANTED = 'Укажите фамилию и имя';

// A fresh browser context with the trainer open; at the end of the test, no request left the
// page and nothing was logged, in any of the context's pages.
function trainer(t, { init } = {}) {
  return openForTest(t, browser, { clock: STARTED_AT, timezoneId: 'UTC', init });
}

const kept = (page) => page.evaluate(() => window.lumenar.kept());
// The round's score as the core counts it (the report a platform would get): an exam shows none.
const score = (page) => page.evaluate(() => {
  const { core, records } = window.lumenar;
  core.lms_report(-1, 0, 0);
  const { raw, tasksDone } = records('lms_report').take('lmsReport');
  return { raw, tasksDone };
});
const status = async (page) => (await coreView(page)).controls.QuizStatus.text;
// The check's panel on the page, line by line.
const panelLines = async (page) => (await page.locator('#QuizInfo').textContent()).split('\n');
const focused = (page) => page.evaluate(() => document.activeElement.id);

// Everything of the check the student sees and the core keeps: every control as the core shows
// it (the panel without the line saying the round goes on), the aspects chosen, the score, the
// fields as the page shows them, the core's text of the check.
async function checkNow(page) {
  const v = await coreView(page);
  const controls = { ...v.controls, QuizInfo: { ...v.controls.QuizInfo, text: v.controls.QuizInfo.text.replace('\n' + RESUMED, '') } };
  // A field the page has not built yet (the check never shown) has no value.
  const field = (name) => page.evaluate((id) => document.getElementById(id)?.value ?? null, name);
  return {
    controls, signals: v.signals.map((s) => s.chosen), quiz: v.quiz, question: v.question.asked, score: await score(page),
    fields: { name: await field('QuizStudent'), group: await field('QuizGroup'), variant: await field('QuizVariant') },
    kept: await kept(page),
  };
}

// A text confirmed in a field, as the student does: typed, then Enter.
async function enter(page, name, text) {
  await page.locator('#' + name).fill(text);
  await page.locator('#' + name).press('Enter');
}

// The task at hand answered and taken: checked (and, in practice, on to the next task).
async function answerTask(page) {
  await answerAnyByCore(page);
  const practice = !(await coreView(page)).controls.QuizExam.selected;
  await clickControl(page, 'QuizCheck');
  if (practice) await clickControl(page, 'QuizNext');
}

// The first signal's aspect chosen from its list: the task at hand answered in part.
async function answerInPart(page) {
  await chooseAspect(page, 0, (await aspectChoices(page, 0))[1].code);
}

// The page gone and opened again: the same page loaded anew, a new tab after the old one was
// closed, a new tab after the old one's renderer crashed (which gives the page no last word).
const SLIPS = [
  ['a reload', async ({ page }) => {
    await page.reload();
    await pageReady(page);
    return page;
  }],
  ['a closed tab', async ({ context, page, problems }) => {
    await page.close();
    return openAgain(context, problems);
  }],
  ['a crashed renderer', async ({ context, page, problems }) => {
    const cdp = await context.newCDPSession(page);
    const crashed = page.waitForEvent('crash');
    cdp.send('Page.crash').catch(() => { /* the page answers no more */ });
    await crashed;
    await page.close();
    return openAgain(context, problems);
  }],
];

describe('leaving the check', () => {
  const ROUNDS_IN_PROGRESS = [
    ['an answer checked', answerTask],
    ['the task at hand answered in part', answerInPart],
  ];
  const WAYS = [
    ['by mouse', { toggle: (page) => clickControl(page, 'QuizToggle'), yes: (page) => page.locator('#question-yes').click() }],
    ['by keyboard', {
      toggle: async (page) => {
        await page.locator('#QuizToggle').focus();
        await page.keyboard.press('Space');
      },
      yes: async (page) => {
        await page.keyboard.press('Shift+Tab');
        assert.equal(await focused(page), 'question-yes');
        await page.keyboard.press('Enter');
      },
    }],
  ];
  for (const [way, { toggle, yes }] of WAYS) {
    test(`mid-round ${way} asks first: "Нет" the default keeps the round exactly, "Да" leaves`, async (t) => {
      const { page } = await trainer(t);
      for (const [label, progress] of ROUNDS_IN_PROGRESS) {
        await clickControl(page, 'QuizToggle');
        await progress(page);
        const before = await checkNow(page);
        await toggle(page);
        await page.locator('#question').waitFor({ state: 'visible' });
        assert.equal(await page.locator('#question-text').textContent(), LEAVE, label);
        assert.equal(await focused(page), 'question-no', `${label}: "Нет" has the focus`);
        await page.keyboard.press('Enter');
        await page.locator('#question').waitFor({ state: 'hidden' });
        assert.deepEqual(await checkNow(page), before, `${label}: Enter gives "Нет", and the round is as it was`);
        await toggle(page);
        await page.locator('#question').waitFor({ state: 'visible' });
        await yes(page);
        await page.locator('#question').waitFor({ state: 'hidden' });
        const left = await coreView(page);
        assert.equal(left.controls.QuizToggle.selected, false, `${label}: "Да" leaves the check`);
        assert.equal(await page.locator('#Info').isVisible(), true, `${label}: the demonstration's panel`);
      }
    });
  }

  // A setting changed with the first task answered in part asks too; "Нет" keeps it all.
  const SETTINGS = [
    ['another variant', (page) => enter(page, 'QuizVariant', '9')],
    ['another length', (page) => clickControl(page, 'QuizLength(0)')],
  ];
  test('another setting with the first task answered in part: "Нет" keeps the round exactly', async (t) => {
    const { page } = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await answerInPart(page);
    const before = await checkNow(page);
    for (const [label, change] of SETTINGS) {
      await change(page);
      await page.locator('#question').waitFor({ state: 'visible' });
      await page.locator('#question-no').click();
      await page.locator('#question').waitFor({ state: 'hidden' });
      assert.deepEqual(await checkNow(page), before, label);
    }
  });

  test('with nothing answered it leaves at once', async (t) => {
    const { page } = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await clickControl(page, 'QuizToggle');
    const v = await coreView(page);
    assert.equal(v.question.asked, false);
    assert.equal(await page.locator('#question').isVisible(), false);
    assert.equal(v.controls.QuizToggle.selected, false);
  });
});

describe('a round comes back after a slip', () => {
  // A round under way: settings, name and group, three tasks taken, the fourth answered in part.
  const ROUNDS = [
    ['practice', { exam: false, variant: '5', length: 'QuizLength(0)', status: /^Задание 4 из 8 {3}Верно \d+ из 10$/ }],
    ['an exam', { exam: true, variant: '3', length: 'QuizLength(1)', status: /^Задание 4 из 12$/ }],
  ];
  async function roundUnderWay(page, { exam, variant, length }) {
    await clickControl(page, 'QuizToggle');
    await enter(page, 'QuizVariant', variant);
    await clickControl(page, length);
    if (exam) await clickControl(page, 'QuizExam');
    await enter(page, 'QuizStudent', 'Петров Пётр');
    await enter(page, 'QuizGroup', 'ПС-21');
    for (let task = 1; task <= 3; ++task) await answerTask(page);
    await answerInPart(page);
  }
  for (const [round, settings] of ROUNDS) {
    test(`${round}: after a reload, a closed tab, a crashed renderer, the same task, answers, score, name, group and settings`, async (t) => {
      for (const [slip, again] of SLIPS) {
        const opened = await trainer(t);
        await roundUnderWay(opened.page, settings);
        const before = await checkNow(opened.page);
        assert.match(before.controls.QuizStatus.text, settings.status);
        const page = await again(opened);
        assert.deepEqual(await checkNow(page), before, `after ${slip}`);
        assert.ok((await panelLines(page)).includes(RESUMED), `after ${slip}: the panel says so`);
      }
    });
  }

  test('a page at another path keeps a round of its own', async (t) => {
    const opened = await trainer(t);
    const { context, page, problems } = opened;
    await roundUnderWay(page, ROUNDS[1][1]);
    const before = await checkNow(page);
    const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-page-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const copy = path.join(dir, path.basename(pagePath));
    copyFileSync(pagePath, copy);
    const other = await openAgain(context, problems, { url: pathToFileURL(copy).href });
    const fresh = await coreView(other);
    assert.equal(fresh.controls.QuizToggle.selected, false, 'the other page starts in the demonstration');
    assert.doesNotMatch(fresh.controls.QuizInfo.text, /Продолжается|восстановить/);
    await clickControl(other, 'QuizToggle');
    assert.equal((await coreView(other)).controls.QuizStudent.text, '', 'with no name');
    await answerTask(other);
    await page.reload();
    await pageReady(page);
    assert.deepEqual(await checkNow(page), before, 'the first page\'s round is its own still');
  });

  const DAMAGES = [
    ['of a later version', (text) => text.replace(/^L3;/, 'L9;')],
    ['not one the trainer writes', () => 'Петров Пётр, тур 3'],
    ['cut in the middle of a field', (text) => text.slice(0, text.indexOf(';g'))],
    ['longer than any the trainer writes', (text) => text + ';' + 'x'.repeat(5000)],
  ];
  test('a stored text that cannot be read back: the panel says so, the round starts at task 1', async (t) => {
    const { page } = await trainer(t);
    await roundUnderWay(page, ROUNDS[0][1]);
    const keys = await page.evaluate(() => Object.keys(localStorage));
    assert.equal(keys.length, 1, 'the page keeps its check under one key');
    const text = await kept(page);
    for (const [label, damage] of DAMAGES) {
      await page.evaluate(([key, damaged]) => localStorage.setItem(key, damaged), [keys[0], damage(text)]);
      await page.reload();
      await pageReady(page);
      const v = await coreView(page);
      assert.ok((await panelLines(page)).includes(NOT_RESTORED), label);
      assert.match(v.controls.QuizStatus.text, /^Задание 1 из 24 /, `${label}: task 1`);
      // What is stored now is the round begun anew: another reload has nothing to complain of.
      await page.reload();
      await pageReady(page);
      assert.doesNotMatch((await coreView(page)).controls.QuizInfo.text, /восстановить|Продолжается/, `${label}: reloaded again`);
    }
  });

  const REFUSALS = [
    ['blocked', () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('blocked', 'SecurityError'); }, configurable: true });
    }],
    ['full', () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    }],
  ];
  for (const [label, refuse] of REFUSALS) {
    test(`storage ${label}: the page works on, keeping nothing`, async (t) => {
      const { page } = await trainer(t, { init: refuse });
      await clickControl(page, 'QuizToggle');
      await answerTask(page);
      await answerTask(page);
      assert.match(await status(page), /^Задание 3 из 24 /);
      await page.reload();
      await pageReady(page);
      assert.equal((await coreView(page)).controls.QuizToggle.selected, false, 'nothing kept');
    });
  }
});

describe('what the round keeps', () => {
  // A step that changes nothing of the round, taken with three of six signals set on task 1.
  const HARMLESS = [
    ['Tab through the variant field', async (page) => {
      await page.locator('#QuizVariant').focus();
      await page.keyboard.press('Tab');
    }],
    ['a click on the length already chosen', (page) => clickControl(page, 'QuizLength(2)')],
  ];
  for (const [step, take] of HARMLESS) {
    test(`an exam: ${step} mid-task, then three tasks taken, come back after a reload at task 4 with the score as before`, async (t) => {
      const { page } = await trainer(t);
      await clickControl(page, 'QuizToggle');
      await clickControl(page, 'QuizExam');
      await enter(page, 'QuizStudent', 'Петров Пётр');
      for (let signal = 0; signal < 3; ++signal) await chooseAspect(page, signal, (await aspectChoices(page, signal))[0].code);
      const set = await checkNow(page);
      await take(page);
      assert.deepEqual(await checkNow(page), set, `${step} changes nothing`);
      for (let task = 1; task <= 3; ++task) await answerTask(page);
      const before = await checkNow(page);
      assert.equal(before.controls.QuizStatus.text, 'Задание 4 из 24');
      assert.equal(before.score.tasksDone, 3);
      await page.reload();
      await pageReady(page);
      const after = await checkNow(page);
      assert.equal(after.controls.QuizStatus.text, 'Задание 4 из 24');
      assert.deepEqual(after.score, before.score, 'the score as before');
      assert.deepEqual(after, before);
    });
  }

  const ANSWERS = [
    ['by mouse', (page) => clickControl(page, 'QuizCheck')],
    ['by keyboard', async (page) => {
      await page.locator('#QuizCheck').focus();
      await page.keyboard.press('Enter');
    }],
  ];
  for (const [way, answer] of ANSWERS) {
    test(`an exam with no name: "Ответить" ${way} takes nothing, asks for the name and moves the focus to its field`, async (t) => {
      const { page } = await trainer(t);
      await clickControl(page, 'QuizToggle');
      await clickControl(page, 'QuizExam');
      await answerAnyByCore(page);
      const before = await checkNow(page);
      await answer(page);
      assert.equal(await focused(page), 'QuizStudent', 'the focus in the name\'s field');
      assert.ok((await panelLines(page)).includes(NAME_WANTED), 'the panel asks for the name');
      const now = await checkNow(page);
      assert.deepEqual({ ...now, controls: undefined }, { ...before, controls: undefined }, 'nothing taken');
      assert.equal(now.controls.QuizStatus.text, 'Задание 1 из 24');
      await page.keyboard.type('Петров Пётр');
      await page.keyboard.press('Enter');
      await answer(page);
      assert.equal(await status(page), 'Задание 2 из 24', 'with the name the answer is taken');
    });
  }

  // Three exam rounds started anew once answered; the student's group changed and changed back.
  const AFTERWARDS = [
    ['as it stands', async () => {}],
    ['after a reload', async (page) => {
      await page.reload();
      await pageReady(page);
    }],
  ];
  for (const [when, slip] of AFTERWARDS) {
    test(`the count of exam rounds started anew follows the student, ${when}`, async (t) => {
      const { page } = await trainer(t);
      await clickControl(page, 'QuizToggle');
      await clickControl(page, 'QuizLength(0)');
      await clickControl(page, 'QuizExam');
      await enter(page, 'QuizStudent', 'Петров Пётр');
      await enter(page, 'QuizGroup', 'ПС-21');
      for (const variant of ['2', '3', '4']) {
        await answerTask(page);
        await enter(page, 'QuizVariant', variant);
        await page.locator('#question-yes').click();
        await page.locator('#question').waitFor({ state: 'hidden' });
        assert.equal(await status(page), 'Задание 1 из 8', `variant ${variant}: a round started anew`);
      }
      await enter(page, 'QuizGroup', 'ПС-22');
      await enter(page, 'QuizGroup', 'ПС-21');
      await slip(page);
      for (let task = 1; task <= 8; ++task) await answerTask(page);
      assert.match(await page.locator('#QuizInfo').textContent(), /\nТуров начато заново: 3\./);
    });
  }
});

describe('what the student knows', () => {
  // The summary as the student sees it, but for the line saying a round goes on after a slip.
  const summary = async (page) => (await panelLines(page)).filter((line) => line !== RESUMED).join('\n');
  const progressOf = (text) => text.split('\n').filter((line) => /^(Освоено: |Ещё не освоены )/.test(line));
  // "Начать заново" or "Повторить ошибки" at a summary, and "Да" to the question.
  const newRound = (page, kind) => page.evaluate((k) => window.lumenar.deliver(k) && window.lumenar.deliver('QuizAnswer', 1), kind);

  // A lesson of three rounds of 8 for a named student: three tasks wrong, the round of those
  // three, then the first round again all right. In the third round the two meanings asked come
  // right the second time running, and each other task asks another route than any other: so two
  // aspects are mastered, no route. The slip comes before the third round, whose round kept then
  // (that of the mistakes) knows nothing of the first but what the student learned in it.
  test('after a reload, a closed tab, a crashed renderer, the lesson goes on as with no slip', async (t) => {
    const ends = [];
    for (const [slip, again] of [['no slip', async ({ page }) => page], ...SLIPS]) {
      const opened = await trainer(t);
      let { page } = opened;
      await clickControl(page, 'QuizToggle');
      await clickControl(page, 'QuizLength(0)');
      await enter(page, 'QuizStudent', 'Петров Пётр');
      await playRound(page, [1, 5, 6]);
      await newRound(page, 'QuizMistakes');
      assert.match(await status(page), /^Задание 1 из 3 /);
      await playRound(page);
      const before = await summary(page);
      page = await again({ ...opened, page });
      assert.equal(await summary(page), before, `after ${slip}: the same summary`);
      await newRound(page, 'QuizNext');
      assert.match(await status(page), /^Задание 1 из 8 /, `after ${slip}`);
      await playRound(page);
      ends.push([slip, progressOf(await summary(page))]);
    }
    assert.deepEqual(ends.map(([, end]) => end), ends.map(() => ['Освоено: 0 из 24 маршрутов, 2 из 26 показаний']), JSON.stringify(ends));
  });

  // Two students at one page in turn, each with the tasks they got wrong.
  test('another student\'s name brings their own knowledge, and the first\'s comes back, after a reload too', async (t) => {
    const { page } = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await clickControl(page, 'QuizLength(0)');
    await enter(page, 'QuizStudent', 'Петров Пётр');
    await playRound(page, [1, 5, 6]);
    const first = progressOf(await summary(page));
    assert.equal(first.length, 3, 'the progress and the routes and aspects still weak');
    await enter(page, 'QuizStudent', 'Сидорова Анна');
    assert.deepEqual(progressOf(await summary(page)), ['Освоено: 0 из 24 маршрутов, 0 из 26 показаний'], 'nothing known of her yet');
    await newRound(page, 'QuizNext');
    await playRound(page, [2]);
    const second = progressOf(await summary(page));
    assert.equal(second.length, 2, 'the progress and the one route still weak');
    assert.notDeepEqual(second, first);
    await enter(page, 'QuizStudent', 'Петров Пётр');
    assert.deepEqual(progressOf(await summary(page)), first, 'his own again');
    await page.reload();
    await pageReady(page);
    assert.deepEqual(progressOf(await summary(page)), first, 'his own after a reload');
    await enter(page, 'QuizStudent', 'Сидорова Анна');
    assert.deepEqual(progressOf(await summary(page)), second, 'and hers');
  });
});
