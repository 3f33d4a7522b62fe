// temporary: screenshots of several states for a pixel comparison (not part of the tree)
import { launch, openTrainer } from './browser.mjs';
import { writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
const record = {};
const outDir = process.argv[2];
const browser = await launch();
const click = async (page, name) => {
  const box = await page.locator('#' + name.replace('(', '-').replace(')', '')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
};
const shot = async (page, name) => {
  await page.screenshot({ path: `${outDir}/${name}.png` });
  const { pixels, dom } = await page.evaluate(() => {
    const c = document.getElementById('scheme');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let h = 0; const parts = [];
    for (let i = 0; i < d.length; i += 4096) parts.push(Array.from(d.subarray(i, i + 4096)).join(','));
    return { pixels: parts.join(';'), dom: document.body.outerHTML };
  });
  record[name] = { canvas: createHash('sha256').update(pixels).digest('hex'), dom };
};
try {
  for (const scale of [1, 2]) {
    const { page, problems } = await openTrainer(browser, { scale, clock: true });
    for (const key of ['ArrowDown', 'ArrowDown', 'Tab', 'ArrowUp', 'Tab', 'ArrowUp']) await page.keyboard.press(key);
    await shot(page, `readme-${scale}`);
    await page.clock.runFor(1000);
    await shot(page, `ticked-${scale}`);
    await page.mouse.move(400, 300);
    await page.clock.runFor(1500);
    await shot(page, `hover-${scale}`);
    await page.mouse.move(5, 590);
    await click(page, 'Option3');
    await click(page, 'Option1');
    await shot(page, `options-${scale}`);
    await click(page, 'Option3');
    await click(page, 'Option1');
    await click(page, 'Command1');
    await shot(page, `about-${scale}`);
    await click(page, 'QuizToggle');
    await shot(page, `quiz-${scale}`);
    for (let s = 0; s < 6; ++s) {
      await page.locator(`#QuizSignal${s}`).click();
      await page.locator('#aspects [role=menuitemradio]').nth(s % 2).click();
    }
    await page.locator('#QuizSignal3').click();
    await shot(page, `menu-${scale}`);
    await page.keyboard.press('Escape');
    await click(page, 'QuizCheck');
    await shot(page, `checked-${scale}`);
    await click(page, 'QuizNext');
    await shot(page, `next-${scale}`);
    if (problems.length) console.log(problems);
  }
} finally { await browser.close(); }
writeFileSync(`${outDir}/record.json`, JSON.stringify(record, null, 1));
console.log('ok');
