// Takes the page's picture for the README: the route 1 -> II -> 3 set by the same keys as the
// window's screenshot. Usage: node screenshot.mjs OUT.png
import { launch, openTrainer } from './browser.mjs';

const out = process.argv[2];
if (!out) throw new Error('usage: node screenshot.mjs OUT.png');
const browser = await launch();
try {
  const { page, problems } = await openTrainer(browser);
  for (const key of ['ArrowDown', 'ArrowDown', 'Tab', 'ArrowUp', 'Tab', 'ArrowUp'])
    await page.keyboard.press(key);
  await page.screenshot({ path: out });
  if (problems.length) throw new Error(problems.join('\n'));
} finally {
  await browser.close();
}
console.log(`saved ${out}`);
