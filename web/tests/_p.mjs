import { launch, openTrainer } from './browser.mjs';
const browser = await launch();
for (const [w,h,s,touch] of [[390,844,3,true],[844,390,3,true],[768,1024,2,true],[600,960,2,true],[500,900,1,false]]) {
  const { page, context } = await openTrainer(browser, { width: w, height: h, scale: s, touch });
  console.log(w,h,touch, await page.evaluate(() => [matchMedia('(pointer: coarse)').matches, document.getElementById('turn').hidden]));
  if (w===390) await page.screenshot({ path: '/tmp/probe/portrait.png' });
  await context.close();
}
await browser.close();
