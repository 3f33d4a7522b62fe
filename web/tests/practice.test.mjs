// Practice that learns the student, in Debian's headless Chromium: a round's mistakes asked again
// ("Повторить ошибки"), rounds "По выбору тренажёра", and what the student has mastered, in the
// summary and on the result sheet; by mouse and by keyboard alone. The page must show what the
// core's view says (the window shows the same view); what a task is, the tests tell by what the
// student sees of it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openForTest } from './browser.mjs';
import { answerByEvents, clickControl, coreView, playRound, taskShown } from './trainer.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function trainer(t) {
  return (await openForTest(t, browser)).page;
}

const MISTAKES_LINE = 'Работа над ошибками: задания, выполненные в прошлом туре с ошибками.';
const NEW_ROUND = 'Начать новый тур? Результат текущего будет потерян.';
// Every task of a round of 8 asks another route and another aspect: nothing is mastered (right
// twice running) after the first round and the round of its mistakes.
const NOTHING_MASTERED = 'Освоено: 0 из 24 маршрутов, 0 из 26 показаний';

// The element that has the focus, by the control it belongs to (a check box's input by its label).
const focused = (page) => page.evaluate(() => document.activeElement.closest('[id]')?.id ?? '');

// Tab pressed until the focus is on the control, as a student without a mouse gets there.
async function tabTo(page, id) {
  for (let n = 0; n < 60 && (await focused(page)) !== id; ++n) await page.keyboard.press('Tab');
  assert.equal(await focused(page), id, `Tab reaches ${id}`);
}

// A practice round of 8, whose tasks take the three kinds in turn, the tasks in WRONG answered wrong.
const WRONG = [1, 5, 6];  // the signals' aspects of a route, a route from its aspects, a meaning
async function roundWithMistakes(page) {
  await clickControl(page, 'QuizToggle');
  await clickControl(page, 'QuizLength(0)');
  const wrong = [];
  await playRound(page, WRONG, async (task, shown) => {
    assert.equal(await page.locator('#QuizMistakes').isVisible(), false, `task ${task}: no round of the mistakes before the summary`);
    if (WRONG.includes(task)) wrong.push(shown);
  });
  return wrong;
}

// The summary on the page as the core words it: the panel's lines, the progress line among them,
// the items still weak, and the caption of "Повторить ошибки" where it shows (null where not).
async function summaryShown(page) {
  const v = await coreView(page);
  const panel = await page.locator('#QuizInfo').textContent();
  assert.equal(panel, v.controls.QuizInfo.text, 'the panel shows the core\'s summary');
  assert.match(v.controls.QuizStatus.text, /^Проверка окончена /);
  const button = page.locator('#QuizMistakes');
  assert.equal(await button.isVisible(), v.controls.QuizMistakes.visible, '"Повторить ошибки" shown as the core says');
  if (v.controls.QuizMistakes.visible) assert.equal(await button.textContent(), v.controls.QuizMistakes.text);
  const lines = panel.split('\n');
  const progress = lines.filter((line) => line.startsWith('Освоено: '));
  assert.equal(progress.length, 1, panel);
  assert.match(progress[0], /^Освоено: \d+ из 24 маршрутов, \d+ из 26 показаний$/);
  return {
    lines, progress: progress[0], weak: lines.filter((line) => line.startsWith('Ещё не освоены ')),
    button: v.controls.QuizMistakes.visible ? v.controls.QuizMistakes.text : null,
  };
}

// The ways a student goes from the summary into the round of the mistakes and through it.
const WAYS = [
  ['by mouse', {
    offer: (page) => clickControl(page, 'QuizMistakes'),
    no: (page) => page.locator('#question-no').click(),
    yes: (page) => page.locator('#question-yes').click(),
    check: (page) => clickControl(page, 'QuizCheck'),
    next: (page) => clickControl(page, 'QuizNext'),
  }],
  ['by keyboard', {
    // From "Начать заново" one Tab on: the button follows it in the order of the stops.
    offer: async (page) => {
      if ((await focused(page)) !== 'QuizMistakes') {
        await tabTo(page, 'QuizNext');
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'QuizMistakes', 'the stop after "Начать заново"');
      }
      await page.keyboard.press('Space');
    },
    no: (page) => page.keyboard.press('Enter'),
    yes: async (page) => {
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focused(page), 'question-yes');
      await page.keyboard.press('Enter');
    },
    check: async (page) => {
      await tabTo(page, 'QuizCheck');
      await page.keyboard.press('Enter');
    },
    next: async (page) => {
      assert.equal(await focused(page), 'QuizNext', 'the focus on the next task\'s button after the check');
      await page.keyboard.press('Enter');
    },
  }],
];

describe('"Работа над ошибками"', () => {
  for (const [way, steps] of WAYS) {
    test(`${way}: the summary offers the round of the tasks wrong; "Нет" keeps it, "Да" asks exactly them, then the progress`, async (t) => {
      const page = await trainer(t);
      const wrong = await roundWithMistakes(page);
      const first = await summaryShown(page);
      assert.equal(first.button, 'Повторить ошибки: 3 задания', 'the count of the tasks wrong');
      assert.equal(first.progress, NOTHING_MASTERED);
      // The aspect answered wrong is the one still weak; the route tasks' routes are weak too.
      const wrongMeaning = first.lines.find((line) => line.startsWith('Ошибки в значениях показаний: '));
      assert.ok(wrongMeaning, first.lines.join('\n'));
      assert.equal(first.weak.length, 2, first.lines.join('\n'));
      assert.match(first.weak[0], /^Ещё не освоены маршруты: .+\.$/);
      assert.equal(first.weak[1], wrongMeaning.replace('Ошибки в значениях показаний: ', 'Ещё не освоены показания: '));

      // Asked first, as "Начать заново" is; "Нет" keeps the summary as it was.
      await steps.offer(page);
      await page.locator('#question').waitFor({ state: 'visible' });
      assert.equal(await page.locator('#question-text').textContent(), NEW_ROUND);
      assert.equal(await focused(page), 'question-no', '"Нет" has the focus');
      await steps.no(page);
      await page.locator('#question').waitFor({ state: 'hidden' });
      assert.deepEqual(await summaryShown(page), first, '"Нет" keeps the summary');
      await steps.offer(page);
      await page.locator('#question').waitFor({ state: 'visible' });
      await steps.yes(page);
      await page.locator('#question').waitFor({ state: 'hidden' });

      // Exactly the tasks wrong, each once, in another order than the round's.
      const again = [];
      for (let task = 1; task <= 3; ++task) {
        const v = await coreView(page);
        assert.match(v.controls.QuizStatus.text, new RegExp(`^Задание ${task} из 3 `), `task ${task}`);
        assert.equal(await page.locator('#QuizStatus').textContent(), v.controls.QuizStatus.text);
        assert.equal(await page.locator('#QuizMistakes').isVisible(), false, `task ${task}: no offer during the round`);
        const panel = await page.locator('#QuizInfo').textContent();
        assert.equal(panel, v.controls.QuizInfo.text);
        assert.ok(panel.split('\n').includes(MISTAKES_LINE), `task ${task}: the panel says what the round is`);
        again.push(await taskShown(page));
        await answerByEvents(page);
        await steps.check(page);
        assert.ok((await page.locator('#QuizInfo').textContent()).split('\n').includes(MISTAKES_LINE), `task ${task} checked`);
        await steps.next(page);
      }
      assert.deepEqual(again.slice().sort(), wrong.slice().sort(), 'the tasks answered wrong, each once');
      assert.notDeepEqual(again, wrong, 'in a fresh order');

      // All right now: nothing more to repeat, nothing weak; still nothing answered right twice.
      const done = await summaryShown(page);
      assert.equal(done.button, null, 'no tasks wrong, no offer');
      assert.ok(done.lines.includes(MISTAKES_LINE), 'the summary of the round of the mistakes');
      assert.ok(done.lines.includes('Все задания выполнены без ошибок.'));
      assert.deepEqual(done.weak, []);
      assert.equal(done.progress, NOTHING_MASTERED);
      assert.equal(await page.evaluate(() => window.lumenar.deliver('QuizMistakes')), false, 'nor does the core take it');
    });
  }

  // A round of the mistakes is practice whatever the round before; it is offered again for what
  // it got wrong, until nothing is.
  test('after an exam too, and again until none is wrong: 3 tasks, then 1, then no offer', async (t) => {
    const page = await trainer(t);
    await clickControl(page, 'QuizToggle');
    await clickControl(page, 'QuizLength(0)');
    await clickControl(page, 'QuizExam');
    await page.locator('#QuizStudent').fill('Петров Пётр');
    await page.locator('#QuizStudent').press('Enter');
    await playRound(page, WRONG);
    const rounds = [['Повторить ошибки: 3 задания', [2]], ['Повторить ошибки: 1 задание', []]];
    let wrongBefore = null;
    for (const [caption, wrongNow] of rounds) {
      assert.equal((await summaryShown(page)).button, caption);
      await clickControl(page, 'QuizMistakes');
      await page.locator('#question-yes').click();
      const length = Number(caption.match(/\d+/)[0]);
      assert.match((await coreView(page)).controls.QuizStatus.text, new RegExp(`^Задание 1 из ${length} {3}Верно 0 из 0$`), 'practice, with its score');
      assert.equal(await page.locator('#QuizExam input').isChecked(), true, '"Зачёт" stays as the teacher set it');
      const asked = [];
      await playRound(page, wrongNow, async (task, shown) => { asked.push(shown); });
      if (wrongBefore) assert.deepEqual(asked, wrongBefore, 'the task still wrong');
      wrongBefore = asked.filter((_, i) => wrongNow.includes(i + 1));
    }
    const done = await summaryShown(page);
    assert.equal(done.button, null);
    assert.deepEqual(done.weak, [], 'nothing answered wrong last time');
    // "Начать заново": the exam again.
    await clickControl(page, 'QuizNext');
    await page.locator('#question-yes').click();
    assert.match((await coreView(page)).controls.QuizStatus.text, /^Задание 1 из 8$/, 'an exam shows no score');
  });

  test('the result sheet shows the progress and the items still weak, as the summary', async (t) => {
    const page = await trainer(t);
    await roundWithMistakes(page);
    const summary = await summaryShown(page);
    await clickControl(page, 'QuizResult');
    await page.locator('#sheet').waitFor({ state: 'visible' });
    // In one paragraph there: the progress, then the items still weak.
    const words = (text) => text.replace(/\s+/g, ' ');
    const sheet = words(await page.locator('#sheet-text').textContent());
    const paragraph = words(`${summary.progress}. ${summary.weak.join(' ')}`);
    assert.equal(summary.weak.length, 2);
    assert.ok(sheet.includes(paragraph), `the sheet holds "${paragraph}": ${sheet}`);
    await page.keyboard.press('Escape');
    await page.locator('#sheet').waitFor({ state: 'hidden' });
  });
});

describe('"По выбору тренажёра"', () => {
  const WAYS_TO_TICK = [
    ['by mouse', (page) => clickControl(page, 'QuizOrder')],
    ['by keyboard', async (page) => {
      await tabTo(page, 'QuizOrder');
      await page.keyboard.press('Space');
    }],
  ];
  for (const [way, tick] of WAYS_TO_TICK) {
    test(`${way}: in practice the next round asks first what was wrong; in an exam unticked and disabled, and back after it`, async (t) => {
      const page = await trainer(t);
      const wrong = await roundWithMistakes(page);
      const box = page.locator('#QuizOrder input');
      assert.equal(await page.locator('#QuizOrder').textContent(), 'По выбору тренажёра');
      assert.equal(await box.isChecked(), false, 'the variant\'s order by default');
      await tick(page);
      if (await page.locator('#question').isVisible()) await page.locator('#question-yes').click();
      assert.equal((await coreView(page)).controls.QuizOrder.selected, true);
      assert.equal(await box.isChecked(), true);
      // The round started with it takes, kind by kind, the tasks answered wrong first.
      const asked = [];
      for (let task = 1; task <= 3; ++task) {
        assert.match((await coreView(page)).controls.QuizStatus.text, new RegExp(`^Задание ${task} из 8 `));
        asked.push(await taskShown(page));
        await page.evaluate(() => { const L = window.lumenar; L.core.answer_right(); L.deliver('QuizCheck'); L.deliver('QuizNext'); });
      }
      assert.deepEqual(asked, wrong, 'the aspects, the route and the meaning answered wrong, first');

      // An exam never adapts: the box unticked and disabled while it lasts, its setting kept.
      await clickControl(page, 'QuizExam');
      if (await page.locator('#question').isVisible()) await page.locator('#question-yes').click();
      assert.equal(await box.isChecked(), false, 'an exam takes the variant\'s order');
      assert.equal(await box.isDisabled(), true);
      assert.deepEqual((({ selected, enabled }) => ({ selected, enabled }))((await coreView(page)).controls.QuizOrder), { selected: false, enabled: false });
      await page.locator('#QuizOrder').click({ force: true });
      assert.equal(await page.evaluate(() => window.lumenar.deliver('QuizOrder')), false, 'nor does the core take it');
      assert.equal(await box.isChecked(), false, 'a click changes nothing');
      await clickControl(page, 'QuizExam');
      assert.equal(await box.isChecked(), true, 'practice again, the trainer\'s order again');
      assert.equal(await box.isDisabled(), false);
      await tick(page);
      if (await page.locator('#question').isVisible()) await page.locator('#question-yes').click();
      assert.equal(await box.isChecked(), false, 'unticked again');
      assert.equal((await coreView(page)).controls.QuizOrder.selected, false);
    });
  }
});
