// Where the page cannot run — JavaScript switched off, or a browser without WebAssembly — it says
// so in Russian, readably, and what to use instead; nothing is reported as loaded.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launch, pageUrl } from './browser.mjs';

// The contrast of two CSS colours 'rgb(r, g, b)' as accessibility guidelines measure it.
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The notice on screen: its text, its contrast, whether it lies within the window.
async function notice(page, selector) {
  return page.locator(selector).evaluate((el) => {
    const style = getComputedStyle(el);
    const r = el.getBoundingClientRect();
    return {
      text: el.innerText,
      colour: style.color,
      background: style.backgroundColor,
      inside: r.width > 100 && r.height > 20 && r.left >= 0 && r.top >= 0 &&
              r.right <= window.innerWidth && r.bottom <= window.innerHeight,
    };
  });
}

test('without JavaScript: the page says, readably, that it needs JavaScript and what to do', async () => {
  const browser = await launch();
  try {
    const context = await browser.newContext({ javaScriptEnabled: false, viewport: { width: 1024, height: 700 } });
    const page = await context.newPage();
    await page.goto(pageUrl);
    const n = await notice(page, 'noscript .notice');
    assert.match(n.text, /нужен JavaScript/);
    assert.match(n.text, /Разрешите JavaScript/);
    assert.ok(n.inside, 'the notice lies within the window');
    assert.ok(contrast(n.colour, n.background) >= 4.5, `contrast ${contrast(n.colour, n.background)} : 1`);
  } finally {
    await browser.close();
  }
});

// Debian's Chromium 156 ignores V8's --noexpose-wasm, so the browser without WebAssembly is made
// by taking the global away before the page's script runs, as such a browser has it.
// A browser older still has no FontFace either.
for (const [what, takeAway] of [['WebAssembly', 'delete globalThis.WebAssembly;'],
  ['WebAssembly and FontFace', 'delete globalThis.WebAssembly; delete globalThis.FontFace;']])
test(`without ${what}: the page names what is missing and what to use instead, and reports nothing as loaded`, async () => {
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 700 } });
    await context.addInitScript({ content: takeAway });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(pageUrl);
    await page.locator('#unsupported').waitFor({ state: 'visible' });
    const n = await notice(page, '#unsupported');
    assert.match(n.text, /WebAssembly/);
    assert.match(n.text, /современном браузере/);
    assert.match(n.text, /программу «Луменар - Тренажер»/);
    assert.ok(n.inside, 'the notice lies within the window');
    assert.ok(contrast(n.colour, n.background) >= 4.5, `contrast ${contrast(n.colour, n.background)} : 1`);
    const root = await page.evaluate(() => ({ ...document.documentElement.dataset }));
    assert.equal(root.ready, undefined, 'nothing reported as loaded');
    assert.equal(root.unsupported, 'webassembly');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
