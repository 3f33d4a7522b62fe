// Takes the page's pictures for the README, into one folder: the route 1 -> II -> 3 set by the
// same keys as the window's screenshot (page.png), a phone in landscape with the same route
// (page-phone.png), a phone held upright with the hint to turn it (page-phone-portrait.png), the
// page printed to PDF and rendered back (page-printed.png), the guide open (page-guide.png), and
// the result sheet of an exam round of 8 printed (page-sheet.png), a 1352 x 600 window at the
// browser's zoom of 200 % with the route set, scrolled to the station (page-zoom-200.png), and the
// summary of a practice round of 8 with three tasks wrong, "Повторить ошибки" offered, the panel
// at its end (page-mistakes.png).
// Usage: node screenshot.mjs OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { launch, openTrainer } from './browser.mjs';
import { answerAnyByCore, playRound } from './trainer.mjs';

const out = process.argv[2];
if (!out) throw new Error('usage: node screenshot.mjs OUT_DIR');
const ZOOM_200 = `Object.defineProperty(window, 'outerWidth', { get: () => 1352 });
  Object.defineProperty(window, 'outerHeight', { get: () => 600 });`;
const routeKeys = ['ArrowDown', 'ArrowDown', 'Tab', 'ArrowUp', 'Tab', 'ArrowUp'];

async function picture(browser, name, options, act) {
  // The page as shipped, with its own module unless told otherwise.
  const { page, context, problems } = await openTrainer(browser, { testModule: false, ...options });
  try {
    await act(page);
    if (problems.length) throw new Error(problems.join('\n'));
  } finally {
    await context.close();
  }
  console.log(`saved ${path.join(out, name)}`);
}

// The page printed to PDF with the browser's default settings, rendered back as NAME.png.
async function printedPng(page, name, dpi) {
  const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-shot-'));
  try {
    writeFileSync(path.join(dir, 'printed.pdf'), await page.pdf({ preferCSSPageSize: true }));
    execFileSync('pdftoppm', ['-r', String(dpi), '-png', '-singlefile', path.join(dir, 'printed.pdf'), path.join(out, name)]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function setRoute(page) {
  for (const key of routeKeys) await page.keyboard.press(key);
}

const browser = await launch();
try {
  await picture(browser, 'page.png', {}, async (page) => {
    await setRoute(page);
    await page.screenshot({ path: path.join(out, 'page.png') });
  });
  // The zoom as Chromium shows it to the page: half the CSS pixels, twice the device pixels to each,
  // the window's outer size in the screen's pixels (which the driver cannot zoom).
  await picture(browser, 'page-zoom-200.png', { width: 676, height: 300, scale: 2, init: ZOOM_200 }, async (page) => {
    await setRoute(page);
    await page.evaluate(() => window.scrollTo(400, 0));
    await page.screenshot({ path: path.join(out, 'page-zoom-200.png') });
  });
  await picture(browser, 'page-phone.png', { width: 844, height: 390, scale: 2, touch: true }, async (page) => {
    await setRoute(page);
    await page.screenshot({ path: path.join(out, 'page-phone.png') });
  });
  await picture(browser, 'page-phone-portrait.png', { width: 390, height: 844, scale: 2, touch: true }, async (page) => {
    await page.locator('#turn').waitFor({ state: 'visible' });
    await page.screenshot({ path: path.join(out, 'page-phone-portrait.png') });
  });
  await picture(browser, 'page-printed.png', { width: 1352, height: 600 }, async (page) => {
    await setRoute(page);
    await printedPng(page, 'page-printed', 96);
  });
  await picture(browser, 'page-guide.png', {}, async (page) => {
    await page.keyboard.press('F1');
    await page.locator('#guide').waitFor({ state: 'visible' });
    await page.screenshot({ path: path.join(out, 'page-guide.png') });
  });
  await picture(browser, 'page-meaning.png', {}, async (page) => {
    await page.locator('#QuizToggle').click();
    for (let task = 1; task <= 2; ++task) {
      await answerAnyByCore(page);
      await page.evaluate(() => { window.lumenar.deliver('QuizCheck'); window.lumenar.deliver('QuizNext'); });
    }
    await page.locator('#QuizMeanings input').nth(1).focus();
    await page.keyboard.press('Space');
    await page.screenshot({ path: path.join(out, 'page-meaning.png') });
  });
  // The round of the window's picture (sheet-window.png): every second task all wrong, answered
  // through the tests' module, which adds only its probes to the page's.
  await picture(browser, 'page-sheet.png', { testModule: true }, async (page) => {
    await page.locator('#QuizToggle').click();
    await page.locator('#QuizLength-0').click();
    await page.locator('#QuizStudent').fill('Петров Пётр');
    await page.keyboard.press('Enter');
    await page.locator('#QuizGroup').fill('ПС-21');
    await page.keyboard.press('Enter');
    await page.locator('#QuizExam').click();
    for (let task = 0; task < 8; ++task) {
      await page.evaluate((right) => (right ? window.lumenar.core.answer_right() : window.lumenar.core.answer_wrong()), task % 2 !== 1);
      await page.evaluate(() => window.lumenar.deliver('QuizCheck'));
    }
    await page.evaluate(() => {
      window.print = () => {};  // the sheet is laid out for paper; the PDF below is its print
    });
    await page.locator('#QuizResult').click();
    await page.locator('#sheet-print').click();
    await printedPng(page, 'page-sheet', 80);
  });
  // Answered through the tests' module, which adds only its probes and answers to the page's.
  await picture(browser, 'page-mistakes.png', { testModule: true }, async (page) => {
    await page.locator('#QuizToggle').click();
    await page.locator('#QuizLength-0').click();
    await playRound(page, [1, 5, 6]);
    // The panel scrolled to its end, where the summary names what is mastered and what is not.
    await page.locator('#QuizInfo').evaluate((el) => { el.scrollTop = el.scrollHeight; });
    await page.evaluate(() => document.activeElement?.blur());
    await page.screenshot({ path: path.join(out, 'page-mistakes.png') });
  });
} finally {
  await browser.close();
}
