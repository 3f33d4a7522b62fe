// The document the build builds the page's start in (start_dom.mjs): what it writes out reads back
// as what was built, and what it does not know stops the build instead of going missing.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { startDocument, writeStart } from '../start_dom.mjs';

const PAGE = '<html><body>\n<div id="root" hidden>\n<canvas id="scheme"></canvas>\n<div id="signals"></div>\n</div>\n' +
  '<template id="t"><p id="inside">x</p></template>\n</body></html>';

test('the start written out: what was added marked, styles as rules, texts and attributes escaped', () => {
  const { document, given } = startDocument(PAGE);
  const root = document.getElementById('root');
  const label = document.createElement('label');
  label.id = 'Route1-0';
  label.className = 'control option';
  label.style.left = '16px';
  label.style.font = '700 16px "Liberation Sans"';
  const input = document.createElement('input');
  input.type = 'radio';
  input.checked = true;
  input.tabIndex = 1;
  const caption = document.createElement('span');
  caption.textContent = 'a < b & "c"';
  caption.style.top = '2px';
  label.append(input, caption);
  root.insertBefore(label, null);
  label.setAttribute('aria-label', 'x "y" & z');
  document.getElementById('signals').append(document.createElement('div'));
  assert.equal(document.getElementById('inside').parentElement, null, 'a template\'s content is no part of the document');
  const { markup, style } = writeStart(root, given);
  assert.equal(markup, '\n<canvas id="scheme"></canvas>\n<div id="signals"><div data-carried></div></div>\n' +
    '<label id="Route1-0" class="control option" aria-label="x &quot;y&quot; &amp; z" data-carried><input type="radio" checked tabindex="1" autocomplete="off">' +
    '<span data-carried-style="1">a &lt; b &amp; "c"</span></label>');
  assert.equal(style, '#root #Route1-0 { left: 16px; font: 700 16px "Liberation Sans"; }\n' +
    '#root#root [data-carried-style="1"] { top: 2px; }\n');
});

test('a property the document does not know stops the start, set or read', () => {
  const { document } = startDocument(PAGE);
  const el = document.createElement('div');
  assert.throws(() => { el.onclick = () => {}; }, /sets div\.onclick/);
  assert.throws(() => el.offsetWidth, /reads div\.offsetWidth/);
  assert.throws(() => { document.hasFocus = true; }, /sets document\.hasFocus/);
  assert.throws(() => document.visibilityState, /reads document\.visibilityState/);
});
