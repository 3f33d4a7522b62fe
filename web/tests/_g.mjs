import { launch, openTrainer } from './browser.mjs';
const browser = await launch();
for (const [w,h,s,name] of [[1352,600,1,'guide-page'],[390,844,3,'guide-phone']]) {
  const { page, context, problems } = await openTrainer(browser, { width: w, height: h, scale: s });
  await page.keyboard.press('F1');
  await page.waitForTimeout(200);
  console.log(await page.evaluate(() => [document.getElementById('guide').open, document.activeElement.id, window.lumenar.view().guide, document.getElementById('guide-text').scrollHeight, document.getElementById('guide-text').clientHeight]));
  await page.screenshot({ path: `/tmp/probe/${name}.png` });
  await page.keyboard.press('Escape');
  console.log(await page.evaluate(() => [document.getElementById('guide').open, document.activeElement.id, window.lumenar.view().guide]), problems);
  await context.close();
}
await browser.close();
