// The trainer's browser face. It decides nothing: the core (compiled to WebAssembly and embedded
// below) holds the state, applies every click, key and tick, and says what to show; this script
// builds the controls from the core's table, forwards the events, paints the primitives the core
// lists and copies the controls' state back after each event, as the desktop window does.
'use strict';

(function () {
  const WASM_BASE64 = '@WASM_BASE64@';
  // Vertical metrics of the embedded faces (fractions of the em), read from the font files.
  const FACE_METRICS = '@FACE_METRICS@';

  const Shape = { Line: 0, Ellipse: 1, Rectangle: 2, Text: 3 };
  const Kind = { Label: 0, Frame: 1, OptionButton: 2, CheckBox: 3, PushButton: 4, SpinBox: 5, TextPanel: 6, SignalChooser: 7 };
  const PRIMITIVE_SIZE = 23;
  const TOOLTIP_DELAY_MS = 700;
  const TIMER_PERIOD_MS = 1000;

  let core;
  let decoder;
  const texts = new Map();

  function numbers() {
    return new Float64Array(core.memory.buffer, core.out_data(), core.out_size());
  }
  // A text the core builds anew (a control's text now): read afresh each time.
  function liveText(address, length) {
    return decoder.decode(new Uint8Array(core.memory.buffer, address, length));
  }
  // A text among the core's constants (captions, the scheme's labels): read once.
  function text(address, length) {
    const key = address * 65536 + length;
    let t = texts.get(key);
    if (t === undefined) {
      t = decoder.decode(new Uint8Array(core.memory.buffer, address, length));
      texts.set(key, t);
    }
    return t;
  }
  // The script and the core agree on every record's length, or the page stops at once.
  function expectSize(n, size, what) {
    if (n.length !== size) throw new Error(`the core's ${what} hold ${n.length} numbers, not ${size}`);
  }
  function css(rgb) {
    return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
  }

  // ---- What the core says once: layout, palette, fonts, the controls' table -------------------

  let W, H, UNITS, background;
  let fonts = [];
  let tooltipFont = 0;
  const controls = [];  // in the order of the table
  const byId = new Map();

  function readStatic() {
    core.layout();
    let n = numbers();
    UNITS = n[2];
    W = n[0] / UNITS;
    H = n[1] / UNITS;
    background = css(n[3]);

    const paletteSize = core.palette();
    n = numbers();
    const rootStyle = document.documentElement.style;
    for (let i = 0; i < paletteSize; ++i) {
      rootStyle.setProperty('--sys-' + n[3 * i], css(n[3 * i + 1]));
      rootStyle.setProperty('--sys-' + n[3 * i] + '-disabled', css(n[3 * i + 2]));
    }

    const fontCount = core.fonts();
    n = numbers();
    expectSize(n, fontCount * 6 + 1, 'fonts');
    for (let i = 0; i < fontCount; ++i) {
      const o = 6 * i;
      const family = text(n[o], n[o + 1]);
      const px = n[o + 2];
      const bold = n[o + 3] === 1;
      const face = FACE_METRICS[text(n[o + 4], n[o + 5])];
      fonts.push({
        css: (bold ? '700 ' : '400 ') + px + 'px "' + family + '"',
        family, px, bold,
        ascent: face.ascent * px,
        // The height a line of text takes, as the desktop lays out one line: ascent, descent and
        // line gap, rounded up to whole pixels.
        height: Math.ceil((face.ascent + face.descent + face.lineGap) * px),
        lineHeight: Math.ceil((face.ascent + face.descent) * px),
        xAdvance: face.xAdvance * px,
      });
    }
    tooltipFont = n[6 * fontCount];

    const count = core.controls();
    n = numbers();
    const SIZE = 18;
    expectSize(n, count * SIZE, 'controls');
    for (let i = 0; i < count; ++i) {
      const o = SIZE * i;
      controls.push({
        id: n[o], kind: n[o + 1], container: n[o + 2],
        box: { left: n[o + 3], top: n[o + 4], width: n[o + 5], height: n[o + 6] },
        caption: text(n[o + 7], n[o + 8]),
        font: n[o + 9], tabIndex: n[o + 10], textColour: n[o + 11],
        name: text(n[o + 12], n[o + 13]),
        group: n[o + 14], index: n[o + 15], stop: n[o + 16], option: n[o + 17],
      });
      byId.set(n[o], controls[i]);
    }
  }

  // ---- The page's elements ----------------------------------------------------------------

  const root = document.getElementById('root');
  const canvas = document.getElementById('scheme');
  const tooltip = document.getElementById('tooltip');
  const fullscreen = document.getElementById('fullscreen');
  const signalsLayer = document.getElementById('signals');
  const ctx = canvas.getContext('2d', { alpha: false });
  const signals = [];

  function place(el, box) {
    el.style.left = box.left / UNITS + 'px';
    el.style.top = box.top / UNITS + 'px';
    el.style.width = box.width / UNITS + 'px';
    el.style.height = box.height / UNITS + 'px';
  }

  function buildControls() {
    root.style.width = W + 'px';
    root.style.height = H + 'px';
    canvas.style.width = W + 'px';
    canvas.style.height = H + 'px';
    for (const c of controls) {
      const parent = c.container === 0 ? root : byId.get(c.container).element;
      let el;
      switch (c.kind) {
        case Kind.Label:
          el = document.createElement('div');
          el.className = 'control label';
          el.style.color = 'var(--sys-' + c.textColour + ')';
          el.textContent = c.caption;
          break;
        case Kind.Frame: {
          el = document.createElement('fieldset');
          el.className = 'control frame-box';
          const legend = document.createElement('legend');
          legend.textContent = c.caption;
          legend.style.font = fonts[c.font].css;
          const frame = document.createElement('div');
          frame.className = 'frame';
          // The frame begins under its caption, as the desktop style draws it.
          frame.style.top = fonts[c.font].height + 4 + 'px';
          el.append(frame, legend);
          break;
        }
        case Kind.OptionButton:
        case Kind.CheckBox: {
          el = document.createElement('label');
          el.className = 'control ' + (c.kind === Kind.OptionButton ? 'option' : 'check');
          const input = document.createElement('input');
          input.type = c.kind === Kind.OptionButton ? 'radio' : 'checkbox';
          if (c.kind === Kind.OptionButton) {
            // Each group is one Tab stop and the arrow keys move within it, as the core decides;
            // set size and position tell assistive technology the group.
            const members = controls.filter((m) => m.group === c.group);
            const onScreen = members.slice().sort((a, b) => a.box.top - b.box.top);
            input.setAttribute('aria-setsize', String(members.length));
            input.setAttribute('aria-posinset', String(onScreen.indexOf(c) + 1));
          }
          const caption = document.createElement('span');
          caption.textContent = c.caption;
          el.append(input, caption);
          c.input = input;
          c.captionElement = caption;
          break;
        }
        case Kind.PushButton:
          el = document.createElement('button');
          el.type = 'button';
          el.className = 'control';
          el.textContent = c.caption;
          break;
        case Kind.SpinBox:
          el = document.createElement('input');
          el.type = 'number';
          el.step = '1';
          el.className = 'control spin';
          c.input = el;
          break;
        case Kind.TextPanel:
          el = document.createElement('div');
          el.className = 'control label panel';
          el.setAttribute('aria-live', 'polite');
          break;
        case Kind.SignalChooser: {
          // A signal's stand-in in the knowledge check: over its lamps, it takes the focus and
          // offers the signal's aspects; the scheme shows through.
          el = document.createElement('button');
          el.type = 'button';
          el.className = 'control chooser';
          el.setAttribute('aria-haspopup', 'menu');
          el.setAttribute('aria-label', c.caption);
          const chosen = document.createElement('span');
          chosen.className = 'offscreen';
          chosen.id = c.name + '-chosen';
          el.setAttribute('aria-describedby', chosen.id);
          el.append(chosen);
          c.chosenElement = chosen;
          c.signal = Number(c.name.slice(-1));
          break;
        }
      }
      el.id = c.name.replace('(', '-').replace(')', '');  // Route1(0) is #Route1-0
      el.style.font = fonts[c.font].css;
      place(el, c.box);
      c.element = el;
      parent.append(el);
    }
    const info = byId.get(idOf('Info')).element;
    info.classList.add('info');
    // The desktop's framed label indents its text by half an 'x' beyond its margin, and sets its
    // lines whole pixels apart.
    const infoFont = fonts[byId.get(idOf('Info')).font];
    const indent = 2 + Math.max(0, Math.trunc(Math.round(infoFont.xAdvance) / 2) - 2);
    info.style.padding = indent + 'px 2px 2px ' + indent + 'px';
    info.style.lineHeight = infoFont.lineHeight + 'px';
    info.setAttribute('aria-live', 'polite');
    info.setAttribute('role', 'status');
    byId.get(idOf('QuizInfo')).element.style.lineHeight = infoFont.lineHeight + 'px';
    byId.get(idOf('Heading')).element.classList.add('heading');
    // The check's variant and status read from the right, as in the window.
    byId.get(idOf('QuizVariantLabel')).element.classList.add('right');
    byId.get(idOf('QuizStatus')).element.classList.add('right');
    byId.get(idOf('QuizVariant')).element.setAttribute('aria-labelledby', 'QuizVariantLabel');
    const heading = byId.get(idOf('Heading')).element;
    heading.setAttribute('role', 'heading');
    heading.setAttribute('aria-level', '1');
    tooltip.style.font = fonts[tooltipFont].css;
  }

  function idOf(name) {
    for (const c of controls) if (c.name === name) return c.id;
    return -1;
  }
  function controlOfElement(el) {
    for (const c of controls) if (c.element === el || c.input === el) return c;
    return null;
  }
  function focusElementOf(c) {
    return c.input || c.element;
  }

  // ---- The state, read back after each event ---------------------------------------------

  const SIGNAL_SIZE = 17;
  const FOCUS_STOPS = 18;
  let view = { signals: [] };

  function readView() {
    core.view();
    const n = numbers();
    const v = { controls: new Map(), signals: [], entries: [] };
    let o = 0;
    for (const c of controls) {
      v.controls.set(c.id, { enabled: n[o] === 1, selected: n[o + 1] === 1, visible: n[o + 2] === 1, text: liveText(n[o + 3], n[o + 4]) });
      o += 5;
    }
    for (let i = 0; i < 6; ++i, o += SIGNAL_SIZE) {
      v.signals.push({
        designationVisible: n[o] === 1, designationEnabled: n[o + 1] === 1, areaEnabled: n[o + 2] === 1,
        name: text(n[o + 3], n[o + 4]), meaning: text(n[o + 5], n[o + 6]),
        designationTip: text(n[o + 7], n[o + 8]), areaTip: text(n[o + 9], n[o + 10]),
        box: { left: n[o + 11], top: n[o + 12], width: n[o + 13], height: n[o + 14] },
        chosen: liveText(n[o + 15], n[o + 16]),
      });
    }
    for (let i = 0; i < FOCUS_STOPS; ++i) v.entries.push(n[o++]);
    v.variant = n[o];
    v.firstVariant = n[o + 1];
    v.lastVariant = n[o + 2];
    v.chooserTip = text(n[o + 3], n[o + 4]);
    expectSize(n, o + 5, 'view');
    return v;
  }

  function buildSignals() {
    view = readView();
    view.signals.forEach((s, i) => {
      const el = document.createElement('div');
      el.className = 'signal';
      el.setAttribute('role', 'img');
      el.id = 'Signal' + i;
      const meaning = document.createElement('span');
      meaning.id = 'Signal' + i + '-meaning';
      meaning.hidden = true;
      el.setAttribute('aria-describedby', meaning.id);
      place(el, s.box);
      signalsLayer.append(el, meaning);
      // Read between the heading and the control strip, where the scheme lies.
      byId.get(idOf('Heading')).element.after(signalsLayer);
      signals.push({ element: el, meaning });
    });
  }

  function showView() {
    const before = view;
    view = readView();
    const focused = controlOfElement(document.activeElement);
    for (const c of controls) {
      const now = view.controls.get(c.id);
      switch (c.kind) {
        case Kind.Label:
          if (c.element.textContent !== now.text) c.element.textContent = now.text;
          break;
        case Kind.Frame:
          c.element.disabled = !now.enabled;
          break;
        case Kind.OptionButton:
        case Kind.CheckBox:
          c.input.disabled = !now.enabled;
          c.input.checked = now.selected;
          c.element.classList.toggle('disabled', !now.enabled);
          if (c.captionElement.textContent !== now.text) c.captionElement.textContent = now.text;
          break;
        case Kind.PushButton:
          c.element.disabled = !now.enabled;
          if (c.element.textContent !== now.text) c.element.textContent = now.text;
          break;
        case Kind.SpinBox:
          c.input.disabled = !now.enabled;
          c.input.min = String(view.firstVariant);
          c.input.max = String(view.lastVariant);
          if (Number(c.input.value) !== view.variant) c.input.value = String(view.variant);
          break;
        case Kind.TextPanel:
          if (c.element.textContent !== now.text) {
            c.element.textContent = now.text;
            c.element.scrollTop = 0;
          }
          break;
        case Kind.SignalChooser:
          c.element.disabled = !now.enabled;
          c.element.title = view.chooserTip;
          if (c.chosenElement.textContent !== view.signals[c.signal].chosen) c.chosenElement.textContent = view.signals[c.signal].chosen;
          break;
      }
      c.element.classList.toggle('hidden', !now.visible);
      // Tab: each stop of the focus order once, an option group at the button the core names.
      if (c.stop >= 0 && c.kind !== Kind.Frame) {
        const entry = view.entries[c.stop];
        const isEntry = c.group < 0 || entry === c.id;
        focusElementOf(c).tabIndex = isEntry ? c.stop + 1 : -1;
      }
    }
    view.signals.forEach((s, i) => {
      signals[i].element.setAttribute('aria-label', s.name);
      if (signals[i].meaning.textContent !== s.meaning) signals[i].meaning.textContent = s.meaning;
    });
    // A control that lost its focus by being disabled hands it on, as on the desktop.
    if (focused && view.controls.get(focused.id) && !view.controls.get(focused.id).enabled) {
      const next = core.next_focus(focused.id, 1);
      if (next >= 0) focusElementOf(byId.get(next)).focus();
    }
    return before;
  }

  // ---- Painting the scheme ---------------------------------------------------------------

  let scale = 1;   // CSS pixels of the browser per pixel of the layout
  let k = 1;       // device pixels per pixel of the layout

  function drawPrimitives(n, count) {
    for (let i = 0; i < count; ++i) {
      const o = PRIMITIVE_SIZE * i;
      const shape = n[o];
      const stroke = n[o + 11];
      const strokePx = n[o + 12];
      const fill = n[o + 15];
      const box = { left: n[o + 7] / UNITS, top: n[o + 8] / UNITS, width: n[o + 9] / UNITS, height: n[o + 10] / UNITS };
      switch (shape) {
        case Shape.Line:
          if (stroke < 0 || strokePx <= 0) break;
          ctx.beginPath();
          ctx.moveTo(n[o + 3] / UNITS, n[o + 4] / UNITS);
          ctx.lineTo(n[o + 5] / UNITS, n[o + 6] / UNITS);
          ctx.lineWidth = strokePx;
          ctx.lineCap = n[o + 13] === 1 ? 'round' : 'butt';
          ctx.strokeStyle = css(stroke);
          ctx.stroke();
          break;
        case Shape.Ellipse:
        case Shape.Rectangle:
          ctx.beginPath();
          if (shape === Shape.Ellipse)
            ctx.ellipse(box.left + box.width / 2, box.top + box.height / 2, box.width / 2, box.height / 2, 0, 0, 2 * Math.PI);
          else
            ctx.rect(box.left, box.top, box.width, box.height);
          if (fill >= 0) {
            ctx.fillStyle = css(fill);
            ctx.fill();
          }
          if (stroke >= 0 && strokePx > 0) {
            ctx.lineWidth = strokePx;
            ctx.lineJoin = n[o + 14] === 1 ? 'round' : 'bevel';
            ctx.strokeStyle = css(stroke);
            ctx.stroke();
          }
          break;
        case Shape.Text: {
          const font = fonts[n[o + 18]];
          const caption = text(n[o + 16], n[o + 17]);
          ctx.font = font.css;
          const width = ctx.measureText(caption).width;
          const centred = n[o + 19] === 1;
          const backdrop = n[o + 20];
          if (backdrop >= 0) {
            const pad = n[o + 21], inset = n[o + 22];
            ctx.fillStyle = css(backdrop);
            ctx.fillRect(box.left + box.width / 2 - width / 2 - pad, box.top + inset, width + 2 * pad, box.height - 2 * inset);
          }
          // The text's natural size (advance by line height) centred in the box, or at its top left.
          const x = centred ? box.left + box.width / 2 - width / 2 : box.left;
          const y = centred ? box.top + box.height / 2 - font.height / 2 : box.top;
          ctx.fillStyle = css(stroke);
          ctx.fillText(caption, x, y + font.ascent);
          break;
        }
      }
    }
  }

  // Paints the whole scheme, or only the areas (layout units) given, each widened to whole device
  // pixels.
  function paint(areas) {
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (areas) {
      ctx.beginPath();
      for (const a of areas) {
        const x0 = Math.floor(a.left / UNITS * k), y0 = Math.floor(a.top / UNITS * k);
        const x1 = Math.ceil((a.left + a.width) / UNITS * k), y1 = Math.ceil((a.top + a.height) / UNITS * k);
        ctx.rect(x0, y0, x1 - x0, y1 - y0);
      }
      ctx.clip();
    }
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(k, 0, 0, k, 0, 0);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    const count = core.paint_list(areas ? 0 : 1);
    const n = numbers();
    expectSize(n, count * PRIMITIVE_SIZE, 'primitives');
    drawPrimitives(n, count);
    ctx.restore();
  }

  function changedAreas() {
    const count = core.changed_areas();
    const n = numbers();
    const areas = [];
    for (let i = 0; i < count; ++i) areas.push({ left: n[4 * i], top: n[4 * i + 1], width: n[4 * i + 2], height: n[4 * i + 3] });
    return areas;
  }

  function repaintChanges() {
    const areas = changedAreas();
    if (areas.length) paint(areas);
  }

  // ---- Fitting the page to the browser's window ------------------------------------------

  function fit() {
    const dpr = window.devicePixelRatio || 1;
    scale = Math.min(window.innerWidth / W, window.innerHeight / H);
    const left = Math.round((window.innerWidth - W * scale) / 2 * dpr) / dpr;
    const top = Math.round((window.innerHeight - H * scale) / 2 * dpr) / dpr;
    root.style.transform = 'translate(' + left + 'px, ' + top + 'px) scale(' + scale + ')';
    k = scale * dpr;
    const width = Math.round(W * k), height = Math.round(H * k);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    paint(null);
    hideTooltip();
  }

  let dprQuery = null;
  function watchPixelRatio() {
    if (dprQuery) dprQuery.removeEventListener('change', onPixelRatio);
    dprQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    dprQuery.addEventListener('change', onPixelRatio);
  }
  function onPixelRatio() {
    watchPixelRatio();
    fit();
  }

  // ---- The seven flashing timers ---------------------------------------------------------

  // Each counts its period from its last start, without drifting from it.
  const timers = [];
  function startTimer(i) {
    stopTimer(i);
    const t = timers[i];
    t.running = true;
    t.origin = performance.now();
    t.count = 0;
    const arm = () => {
      t.count += 1;
      const delay = Math.max(0, t.origin + t.count * TIMER_PERIOD_MS - performance.now());
      t.handle = setTimeout(() => {
        arm();
        if (core.tick(i + 1)) repaintChanges();
      }, delay);
    };
    arm();
  }
  function stopTimer(i) {
    const t = timers[i];
    if (t.handle !== null) clearTimeout(t.handle);
    t.handle = null;
    t.running = false;
  }
  function syncTimers() {
    let running = 0;
    timers.forEach((t, i) => { if (t.running) running |= 1 << i; });
    const commands = core.sync_timers(running);
    for (let i = 0; i < timers.length; ++i) {
      const c = (commands >> (2 * i)) & 3;
      if (c === 1) startTimer(i);
      else if (c === 2) stopTimer(i);
    }
  }

  // ---- Events ----------------------------------------------------------------------------

  // After every event: the controls, the timers and the changed areas of the scheme.
  function afterEvent() {
    showView();
    syncTimers();
    repaintChanges();
  }

  // The core's entry point for each push button, by the control's name.
  const BUTTON_ACTIONS = {
    Command1: () => core.click_command1(),
    QuizToggle: () => core.click_quiz_toggle(),
    QuizCheck: () => core.click_quiz_check(),
    QuizNext: () => core.click_quiz_next(),
  };

  function onControlClick(c) {
    if (c.kind === Kind.OptionButton) {
      const click = [core.click_route1, core.click_route2, core.click_route3][c.group];
      click(c.index);
    } else if (c.kind === Kind.CheckBox) {
      core.click_option(c.option);
    } else if (c.kind === Kind.PushButton) {
      BUTTON_ACTIONS[c.name]?.();
    }
    afterEvent();
  }

  // ---- The aspects a signal offers in the knowledge check ---------------------------------

  const menu = document.getElementById('aspects');
  let menuFor = null;

  function closeAspects(refocus) {
    if (!menuFor) return;
    const chooser = menuFor;
    menuFor = null;
    menu.hidden = true;
    menu.replaceChildren();
    if (refocus) chooser.element.focus();
  }

  function openAspects(signal) {
    closeAspects(false);
    const count = core.aspect_choices(signal);
    if (!count) return;
    const n = numbers();
    expectSize(n, count * 4, 'aspect choices');
    const chooser = controls.find((c) => c.kind === Kind.SignalChooser && c.signal === signal);
    menuFor = chooser;
    menu.setAttribute('aria-label', view.signals[signal].name);
    menu.style.font = fonts[byId.get(idOf('Option0')).font].css;
    for (let i = 0; i < count; ++i) {
      const item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitemradio');
      item.setAttribute('aria-checked', n[4 * i + 3] === 1 ? 'true' : 'false');
      item.tabIndex = -1;
      item.textContent = text(n[4 * i + 1], n[4 * i + 2]);
      const code = n[4 * i];
      item.addEventListener('click', () => {
        closeAspects(true);
        core.click_quiz_aspect(signal, code);
        afterEvent();
      });
      menu.append(item);
    }
    const area = chooser.box;
    menu.hidden = false;
    const left = Math.min(area.left / UNITS, W - menu.offsetWidth);
    const below = (area.top + area.height) / UNITS;
    menu.style.left = left + 'px';
    menu.style.top = (below + menu.offsetHeight <= H ? below : area.top / UNITS - menu.offsetHeight) + 'px';
    (menu.querySelector('[aria-checked="true"]') || menu.firstElementChild).focus();
  }

  function wireAspects() {
    menu.addEventListener('keydown', (e) => {
      const items = [...menu.children];
      const at = items.indexOf(document.activeElement);
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        const step = e.key === 'ArrowDown' ? 1 : -1;
        items[(at + step + items.length) % items.length].focus();
      } else if (e.key === 'Escape' || e.key === 'Tab') {
        e.preventDefault();
        closeAspects(true);
      }
    });
    document.addEventListener('pointerdown', (e) => {
      if (menuFor && !menu.contains(e.target)) closeAspects(false);
    }, true);
    for (const c of controls) {
      if (c.kind !== Kind.SignalChooser) continue;
      c.element.addEventListener('click', () => openAspects(c.signal));
      c.element.addEventListener('keydown', (e) => {
        if (e.key === 'ArrowDown') {
          e.preventDefault();
          openAspects(c.signal);
        }
      });
    }
    const variant = byId.get(idOf('QuizVariant')).input;
    variant.addEventListener('change', () => {
      const v = Math.trunc(Number(variant.value));
      if (Number.isFinite(v) && v !== view.variant) core.set_quiz_variant(v);
      afterEvent();
    });
  }

  function wireControls() {
    for (const c of controls) {
      const target = c.input || (c.kind === Kind.PushButton ? c.element : null);
      if (!target) continue;
      target.addEventListener('click', () => onControlClick(c));
      if (c.kind !== Kind.OptionButton) continue;
      target.addEventListener('keydown', (e) => {
        const forward = e.key === 'ArrowDown' || e.key === 'ArrowRight';
        const back = e.key === 'ArrowUp' || e.key === 'ArrowLeft';
        if (!forward && !back) return;
        e.preventDefault();
        const next = core.arrow_target(c.id, forward ? 1 : 0);
        if (next < 0) return;
        const n = byId.get(next);
        n.input.focus();
        n.input.click();
      });
      // Space on the selected option clicks it again, as on the desktop.
      target.addEventListener('keyup', (e) => {
        if (e.key === ' ' && c.input.checked) {
          e.preventDefault();
          c.input.click();
        }
      });
    }
  }

  // The scheme: a press and a release on the same element is a click; the core hit-tests.
  function unitsAt(e) {
    const r = root.getBoundingClientRect();
    return {
      x: Math.trunc((e.clientX - r.left) * (W / r.width) * UNITS),
      y: Math.trunc((e.clientY - r.top) * (H / r.height) * UNITS),
    };
  }
  let pressed = null;
  let tooltipTimer = null;
  let tooltipHit = -1;

  function hideTooltip() {
    if (tooltipTimer !== null) clearTimeout(tooltipTimer);
    tooltipTimer = null;
    tooltipHit = -1;
    tooltip.hidden = true;
  }
  function showTooltip(p, hit) {
    const s = view.signals[hit & 7];
    const tip = (hit >> 3) === 0 ? s.designationTip : s.areaTip;
    if (!tip) return;
    tooltip.textContent = tip;
    tooltip.hidden = false;
    tooltipHit = hit;
    const x = p.x / UNITS + 2, y = p.y / UNITS + 18;
    tooltip.style.left = Math.max(0, Math.min(x, W - tooltip.offsetWidth)) + 'px';
    tooltip.style.top = (y + tooltip.offsetHeight <= H ? y : p.y / UNITS - 4 - tooltip.offsetHeight) + 'px';
  }

  function wireScheme() {
    canvas.addEventListener('pointerdown', (e) => {
      hideTooltip();
      pressed = e.isPrimary && e.button === 0 ? unitsAt(e) : null;
    });
    canvas.addEventListener('pointerup', (e) => {
      if (!pressed || !e.isPrimary || e.button !== 0) return;
      const from = pressed;
      pressed = null;
      const at = unitsAt(e);
      // In the knowledge check a signal's lamps or designation offer its aspects.
      const signal = core.quiz_signal_at(at.x, at.y);
      if (signal >= 0 && signal === core.quiz_signal_at(from.x, from.y)) {
        openAspects(signal);
        return;
      }
      const target = core.hit(at.x, at.y);
      if (target >= 0 && target === core.hit(from.x, from.y)) {
        core.click_scheme(at.x, at.y);
        afterEvent();
      }
    });
    canvas.addEventListener('pointercancel', () => { pressed = null; });
    // Tooltips while the mouse rests over a designation or a lamp click area.
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerType !== 'mouse') return;
      const p = unitsAt(e);
      const hit = core.hit(p.x, p.y);
      if (!tooltip.hidden && hit === tooltipHit) return;
      hideTooltip();
      if (hit < 0) return;
      tooltipTimer = setTimeout(() => {
        tooltipTimer = null;
        showTooltip(p, core.hit(p.x, p.y));
      }, TOOLTIP_DELAY_MS);
    });
    canvas.addEventListener('pointerleave', hideTooltip);
  }

  // Full screen, by the control in the corner or by F11, where the browser allows it.
  function wireFullscreen() {
    const element = document.documentElement;
    const can = document.fullscreenEnabled && element.requestFullscreen;
    fullscreen.hidden = !can;
    if (!can) return;
    const toggle = () => {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else element.requestFullscreen().catch(() => {});
    };
    fullscreen.addEventListener('click', toggle);
    document.addEventListener('keydown', (e) => {
      if (e.key === 'F11' && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey) {
        e.preventDefault();
        toggle();
      }
    });
    const label = () => {
      fullscreen.setAttribute('aria-label', document.fullscreenElement ? fullscreen.dataset.leave : fullscreen.dataset.enter);
      fullscreen.title = fullscreen.getAttribute('aria-label');
    };
    document.addEventListener('fullscreenchange', label);
    label();
  }

  // ---- Start-up ----------------------------------------------------------------------------

  function decodeBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  async function main() {
    decoder = new TextDecoder();
    // The embedded faces start loading now, while the module compiles.
    const faces = [];
    document.fonts.forEach((f) => faces.push(f.load()));
    const { instance } = await WebAssembly.instantiate(decodeBase64(WASM_BASE64), {});
    core = instance.exports;
    core.__wasm_call_ctors();
    core.start();
    readStatic();
    for (let i = 0; i < 7; ++i) timers.push({ handle: null, running: false, origin: 0, count: 0 });
    buildControls();
    buildSignals();
    showView();
    syncTimers();
    wireControls();
    wireScheme();
    wireAspects();
    wireFullscreen();
    // Measure and draw only with the embedded faces in place.
    await Promise.all(faces);
    await Promise.all(fonts.map((f) => document.fonts.load(f.css, 'НД')));
    window.addEventListener('resize', fit);
    watchPixelRatio();
    fit();
    root.hidden = false;
    // The focus starts on the route start "Нет", shown as the desktop shows it before any key.
    focusElementOf(byId.get(idOf('Route1(0)'))).focus({ preventScroll: true, focusVisible: false });
    // For the tests and the benchmarks: the core and the page's own hooks.
    window.lumenar = {
      core, numbers, text, afterEvent,
      // What a timer's timeout does: the tick, then a repaint of what it changed.
      tick: (t) => { if (core.tick(t)) repaintChanges(); },
      scale: () => ({ scale, k, width: canvas.width, height: canvas.height }),
      view: () => {
        const v = readView();
        const named = {};
        for (const c of controls) named[c.name] = v.controls.get(c.id);
        return { controls: named, signals: v.signals, entries: v.entries };
      },
    };
    document.documentElement.dataset.ready = '1';
  }

  main().catch((e) => {
    document.documentElement.dataset.failed = String(e && e.message || e);
    console.error(e);
  });
})();
