// The page's static twin: the same document as the trainer's page shows once it is ready (its
// elements, their attributes and inline styles, the same style sheet, the same faces handed over
// the same way) and the same first picture on its canvas, drawn by replaying the canvas calls the
// trainer made; but no WebAssembly and none of the trainer's script. It waits for the same faces,
// draws, shows the page and marks itself ready as the trainer does. Start-up is measured against
// it: what the trainer costs beyond a static page that shows exactly the same.
//
// Usage (as a module): await writeTwin(browser, pageUrl, outPath); node twin.mjs [out] writes
// build/web/lumenar-twin.html from the built page.
import { createHash } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, pagePath, pageUrl } from './browser.mjs';

// Records every call and every setting of the 2D context, in order, from before the page's script.
const RECORDER = () => {
  const calls = [];
  window.__canvasCalls = calls;
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['save', 'restore', 'setTransform', 'resetTransform', 'transform', 'translate', 'scale', 'beginPath',
    'closePath', 'rect', 'clip', 'fillRect', 'clearRect', 'strokeRect', 'moveTo', 'lineTo', 'arc', 'ellipse', 'stroke', 'fill',
    'fillText', 'strokeText', 'setLineDash', 'drawImage', 'putImageData']) {
    const original = proto[name];
    proto[name] = function (...args) {
      calls.push([name, args]);
      return original.apply(this, args);
    };
  }
  for (const name of ['fillStyle', 'strokeStyle', 'lineWidth', 'lineCap', 'lineJoin', 'font', 'textBaseline', 'textAlign',
    'globalAlpha', 'globalCompositeOperation', 'miterLimit', 'lineDashOffset', 'imageSmoothingEnabled']) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    Object.defineProperty(proto, name, {
      get() { return d.get.call(this); },
      set(v) { calls.push(['=' + name, v]); d.set.call(this, v); },
      configurable: true,
    });
  }
  // Faces the page hands over as bytes.
  const faces = [];
  window.__faces = faces;
  const NativeFontFace = window.FontFace;
  window.FontFace = function FontFace(family, source, descriptors) {
    if (typeof source !== 'string') {
      const bytes = new Uint8Array(source.buffer || source, source.byteOffset || 0, source.byteLength);
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      faces.push({ family, woff2: btoa(binary), descriptors });
    }
    return new NativeFontFace(family, source, descriptors);
  };
  window.FontFace.prototype = NativeFontFace.prototype;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, options) {
    window.__canvasOptions = options || {};
    return getContext.call(this, kind, options);
  };
  // A change of the canvas's size clears it: only what is drawn after the last one counts.
  for (const name of ['width', 'height']) {
    const d = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
    Object.defineProperty(HTMLCanvasElement.prototype, name, {
      get() { return d.get.call(this); },
      set(v) { calls.length = 0; d.set.call(this, v); },
      configurable: true,
    });
  }
};

// The twin's own script: the same faces awaited, the picture drawn, the page shown, ready.
const REPLAY = `(async () => {
  const { faces, fonts, focus, calls, options } = JSON.parse(document.getElementById('twin-data').textContent);
  const decode = (encoded) => {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(encoded);
    const binary = atob(encoded);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };
  await Promise.all(faces.map(({ family, woff2, descriptors }) => {
    const face = new FontFace(family, decode(woff2), descriptors);
    document.fonts.add(face);
    return face.loaded;
  }));
  await Promise.all(fonts.map((f) => document.fonts.load(f, 'НД')));
  const canvas = document.getElementById('scheme');
  const ctx = canvas.getContext('2d', options);
  for (const [name, v] of calls) {
    if (name[0] === '=') ctx[name.slice(1)] = v;
    else ctx[name](...v);
  }
  document.getElementById('root').hidden = false;
  performance.mark('lumenar-shown');
  if (focus) document.querySelector(focus).focus({ preventScroll: true, focusVisible: false });
  document.documentElement.dataset.ready = '1';
  performance.mark('lumenar-ready');
})();`;

function sha256(text) {
  return "'sha256-" + createHash('sha256').update(text, 'utf8').digest('base64') + "'";
}

export async function writeTwin(browser, url, out) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 600 } });
  await context.addInitScript(RECORDER);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1' || document.documentElement.dataset.failed);
  const snapshot = await page.evaluate(() => {
    const doc = document.documentElement;
    const selectorOf = (el) => {
      if (!el || el === document.body) return null;
      if (el.id) return '#' + CSS.escape(el.id);
      const parent = el.parentElement;
      return selectorOf(parent) + ' > :nth-child(' + ([...parent.children].indexOf(el) + 1) + ')';
    };
    const focus = selectorOf(document.activeElement);
    const clone = doc.cloneNode(true);
    // What the script set as properties, which the markup does not carry by itself.
    const inputs = [...doc.querySelectorAll('input')], copies = [...clone.querySelectorAll('input')];
    inputs.forEach((input, i) => {
      copies[i].toggleAttribute('checked', input.checked);
      if (input.type !== 'radio' && input.type !== 'checkbox') copies[i].setAttribute('value', input.value);
    });
    delete clone.dataset.ready;
    clone.querySelector('#root').hidden = true;
    clone.querySelectorAll('script').forEach((s) => s.remove());
    const fonts = [...new Set(window.__canvasCalls.filter(([name]) => name === '=font').map(([, v]) => v))];
    const calls = window.__canvasCalls;
    return { html: clone.outerHTML, focus, data: JSON.stringify({ faces: window.__faces, fonts, focus, calls, options: window.__canvasOptions }) };
  });
  await context.close();
  // Its own script admitted by its hash; the inline styles the trainer's script set through the
  // style objects are attributes in the twin's markup, which a policy admits only as inline.
  const csp = (policy) => policy.replace(/script-src [^;]*/, `script-src ${sha256(REPLAY)}`).replace(/style-src [^;]*/, "style-src 'unsafe-inline'");
  let html = snapshot.html
    .replace(/(<meta http-equiv="Content-Security-Policy" content=")([^"]*)"/, (m, a, policy) => a + csp(policy) + '"')
    .replace('</body>', () => `<script type="application/json" id="twin-data">${snapshot.data.replace(/</g, '\\u003c')}</script>` +
      `<script>${REPLAY}</script></body>`);
  html = '<!DOCTYPE html>\n' + html;
  writeFileSync(out, html);
  return out;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const out = process.argv[2] || path.join(path.dirname(pagePath), 'lumenar-twin.html');
  const browser = await launch();
  await writeTwin(browser, pageUrl, out);
  await browser.close();
  console.log(out);
}
