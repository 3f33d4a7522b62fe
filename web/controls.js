  // ---- What the core says once: layout, palette, fonts, the controls' table -------------------

  let W, H, UNITS, background, layout;
  let Kind;        // the core's ControlKind
  const fonts = [];
  const controls = [];  // in the order of the table
  const inDocument = [];  // in the order of the page's document, which is the focus order
  const byId = new Map();

  function readStatic() {
    Kind = schema.enums.ControlKind;
    [layout] = read('layout', 'layout');
    UNITS = layout.unitsPerPixel;
    W = layout.width / UNITS;
    H = layout.height / UNITS;
    background = css(layout.background);
    document.title = layout.windowTitle;

    const rootStyle = document.documentElement.style;
    for (const row of read('palette', 'palette')) {
      rootStyle.setProperty('--sys-' + row.colour, css(row.active));
      rootStyle.setProperty('--sys-' + row.colour + '-disabled', css(row.disabled));
    }

    for (const f of read('fonts', 'font')) {
      const face = FACE_METRICS[f.face];
      const px = f.px;
      fonts.push({
        css: (f.bold ? '700 ' : '400 ') + px + 'px "' + f.family + '"',
        family: f.family, px, bold: f.bold,
        ascent: face.ascent * px,
        // The height a line of text takes, as the desktop lays out one line: ascent, descent and
        // line gap, rounded up to whole pixels.
        height: Math.ceil((face.ascent + face.descent + face.lineGap) * px),
        lineHeight: Math.ceil((face.ascent + face.descent) * px),
        xAdvance: face.xAdvance * px,
      });
    }

    for (const c of read('controls', 'control')) {
      c.index = controls.length;
      if (c.kind === Kind.SignalChooser) c.signal = c.eventA;
      controls.push(c);
      byId.set(c.id, c);
    }
    inDocument.push(...controls.slice().sort((a, b) => a.place - b.place || a.index - b.index));
  }

  // ---- The page's elements ----------------------------------------------------------------

  const root = document.getElementById('root');
  const canvas = document.getElementById('scheme');
  const tooltip = document.getElementById('tooltip');
  const fullscreen = document.getElementById('fullscreen');
  const signalsLayer = document.getElementById('signals');
  const signals = [];

  function place(el, box) {
    el.style.left = box.left / UNITS + 'px';
    el.style.top = box.top / UNITS + 'px';
    el.style.width = box.width / UNITS + 'px';
    el.style.height = box.height / UNITS + 'px';
  }

  // The page's frame and the tooltip's face; the controls' elements are built as the core first
  // shows them (ensureElement), so that start-up builds only what the demonstration shows.
  function buildControls() {
    root.style.width = W + 'px';
    root.style.height = H + 'px';
    canvas.style.width = W + 'px';
    canvas.style.height = H + 'px';
    tooltip.style.font = fonts[layout.tooltipFont].css;
  }

  function makeElement(c) {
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
          const members = controls.filter((m) => m.kind === Kind.OptionButton && m.stop === c.stop);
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
        if (c.toggles) el.setAttribute('aria-pressed', 'false');
        break;
      case Kind.SpinBox:
        el = document.createElement('input');
        el.type = 'number';
        el.step = '1';
        el.className = 'control spin';
        c.input = el;
        break;
      case Kind.TextField:
        el = document.createElement('input');
        el.type = 'text';
        el.className = 'control text';
        el.maxLength = c.maxLength;  // as the core keeps
        el.autocomplete = 'off';
        el.spellcheck = false;
        c.input = el;
        break;
      case Kind.TextPanel:
        el = document.createElement('div');
        el.className = 'control label panel';
        break;
      case Kind.ChoiceList:
        // A radio group that scrolls: the browser's arrow keys move the pick, each one an event.
        el = document.createElement('div');
        el.className = 'control choices';
        el.setAttribute('role', 'radiogroup');
        break;
      case Kind.SignalChooser: {
        // A signal's stand-in in the knowledge check: over its lamps, it takes the focus and
        // offers the signal's aspects; the scheme shows through. Its event names the signal.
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
        break;
      }
    }
    el.id = c.name.replace('(', '-').replace(')', '');  // Route1(0) is #Route1-0
    el.style.font = fonts[c.font].css;
    place(el, c.box);
    return el;
  }

  // What the core presents of a control beyond its kind, given as it is built: the alignment of
  // its text, its role, the label that names or tells it (built with it, showing what the core says).
  function dress(c) {
    const el = c.element;
    const { Alignment, ControlRole } = schema.enums;
    const withLabel = (id) => {
      const label = byId.get(id);
      if (!label.element) {
        ensureElement(label);
        if (view.controls) showControl(label, view.controls.get(label.id));
      }
      return label.element.id;
    };
    if (c.align === Alignment.Centre) el.classList.add('centre');
    else if (c.align === Alignment.Right) el.classList.add('right');
    if (c.labelledBy >= 0) el.setAttribute('aria-labelledby', withLabel(c.labelledBy));
    if (c.describedBy >= 0) (c.input || el).setAttribute('aria-describedby', withLabel(c.describedBy));
    const font = fonts[c.font];
    switch (c.role) {
      case ControlRole.Title:
        el.setAttribute('role', 'heading');
        el.setAttribute('aria-level', '1');
        break;
      case ControlRole.Status: {
        el.classList.add('info');
        // The desktop's framed label indents its text by half an 'x' beyond its margin, and sets
        // its lines whole pixels apart.
        const indent = 2 + Math.max(0, Math.trunc(Math.round(font.xAdvance) / 2) - 2);
        el.style.padding = indent + 'px 2px 2px ' + indent + 'px';
        el.style.lineHeight = font.lineHeight + 'px';
        el.setAttribute('aria-live', 'polite');
        el.setAttribute('role', 'status');
        break;
      }
      case ControlRole.Live:
        el.setAttribute('aria-live', 'polite');
        break;
    }
    // A text panel sets its lines whole pixels apart, as the desktop's does.
    if (c.kind === Kind.TextPanel) el.style.lineHeight = font.lineHeight + 'px';
  }

  // A control's element, built (with its container's) the first time it is asked for, at the
  // place the core gives it among the elements of its container (the document's order is the focus
  // order), dressed, wired and showing the view.
  function ensureElement(c) {
    if (c.element) return c.element;
    const parent = c.container === 0 ? root : ensureElement(byId.get(c.container));
    const el = makeElement(c);
    c.element = el;
    if (c.kind === Kind.ChoiceList) c.choices = [];
    const next = inDocument.slice(inDocument.indexOf(c) + 1).find((m) => m.container === c.container && m.element);
    parent.insertBefore(el, next ? next.element : null);
    dress(c);
    // Hidden until the core's view shows it.
    el.classList.add('hidden');
    wireControl(c);
    return el;
  }

  function controlOfElement(el) {
    for (const c of controls) {
      if (c.element === el || c.input === el) return c;
      if (c.choices && c.choices.some((item) => item.input === el)) return c;
    }
    return null;
  }
  function focusElementOf(c) {
    ensureElement(c);
    if (c.choices) {
      const entry = c.choices.find((item) => item.input.checked) || c.choices[0];
      if (entry) return entry.input;
    }
    return c.input || c.element;
  }

  // ---- The state, read back after each event that changed more than the lamps ------------

  let view = { signals: [] };

  function readView() {
    core.view();
    const r = records('view');
    const v = { controls: new Map(), signals: [], entries: [] };
    for (const c of controls) v.controls.set(c.id, r.take('controlView'));
    v.signals = r.takeMany('signalView', schema.counts.signals);
    v.entries = r.takeMany('focusEntry', schema.counts.focusStops).map((e) => e.control);
    v.quiz = r.take('quizView');
    v.question = r.take('question');
    v.guide = r.take('guide');
    v.sheet = r.take('sheet');
    r.end();
    return v;
  }

  // The signals' elements, where the view places them (the same place in every view): built from
  // the first view the page reads, the start's, so that start-up asks the core for one view.
  function buildSignals() {
    view.signals.forEach((s, i) => {
      const el = document.createElement('div');
      el.className = 'signal';
      el.setAttribute('role', 'img');
      el.id = 'Signal' + i;
      const description = document.createElement('span');
      description.id = 'Signal' + i + '-meaning';
      description.hidden = true;
      el.setAttribute('aria-describedby', description.id);
      place(el, s.box);
      signalsLayer.append(el, description);
      // Read between the heading and the control strip, where the scheme lies.
      ensureElement(controls.find((c) => c.role === schema.enums.ControlRole.Title)).after(signalsLayer);
      signals.push({ element: el, description });
    });
  }

  // The meanings of a what-it-means task, made anew for each new list and shown from its top; the
  // one picked checked, and the Tab stop on it (on the first while none is).
  function showChoices(c, now) {
    const options = now.visible ? read('meaning_choices', 'meaningChoice') : [];
    const texts = options.map((o) => o.text);
    if (texts.join('\n') !== c.choices.map((i) => i.text).join('\n')) {
      c.element.replaceChildren();
      c.choices = texts.map((text, index) => {
        const label = document.createElement('label');
        const input = document.createElement('input');
        input.type = 'radio';
        input.name = c.element.id;
        const caption = document.createElement('span');
        caption.textContent = text;
        label.append(input, caption);
        c.element.append(label);
        input.addEventListener('change', () => clickControl(c, index));
        return { text, input };
      });
      c.element.scrollTop = 0;
    }
    const picked = options.findIndex((o) => o.chosen);
    c.choices.forEach((item, i) => {
      item.input.checked = i === picked;
      item.input.disabled = !now.enabled;
      item.input.tabIndex = i === Math.max(0, picked) ? 0 : -1;
    });
  }

  // One control as the core's view shows it now.
  function showControl(c, now) {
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
        if (c.toggles) c.element.setAttribute('aria-pressed', now.selected ? 'true' : 'false');
        break;
      case Kind.SpinBox:
        c.input.disabled = !now.enabled;
        c.input.min = String(view.quiz.firstVariant);
        c.input.max = String(view.quiz.lastVariant);
        // The number the core shows: the round's, or the one a question asks about.
        if (c.input.value !== now.text) c.input.value = now.text;
        break;
      case Kind.TextField:
        c.input.disabled = !now.enabled;
        // What the core keeps, but never under the student's fingers.
        if (document.activeElement !== c.input && c.input.value !== now.text) c.input.value = now.text;
        break;
      case Kind.TextPanel:
        if (c.element.textContent !== now.text) {
          c.element.textContent = now.text;
          c.element.scrollTop = 0;
        }
        break;
      case Kind.ChoiceList:
        showChoices(c, now);
        break;
      case Kind.SignalChooser:
        c.element.disabled = !now.enabled;
        c.element.title = view.quiz.chooserTip;
        if (c.chosenElement.textContent !== view.signals[c.signal].chosen) c.chosenElement.textContent = view.signals[c.signal].chosen;
        break;
    }
    c.element.classList.toggle('hidden', !now.visible);
    // Tab: each stop of the focus order once, in the document's order, an option group at the
    // button the core names. A group's stop is its frame (or the length's label), which the focus
    // passes by for its option.
    if (c.stop >= 0 && c.kind !== Kind.Frame && c.kind !== Kind.Label && c.kind !== Kind.ChoiceList) {
      const entry = view.entries[c.stop];
      const isEntry = c.kind !== Kind.OptionButton || entry === c.id;
      focusElementOf(c).tabIndex = isEntry ? 0 : -1;
    }
  }

  function showView() {
    const before = view;
    view = readView();
    if (!signals.length) buildSignals();
    const focused = controlOfElement(document.activeElement);
    for (const c of controls) {
      const now = view.controls.get(c.id);
      // A control the core has never shown has no element yet.
      if (c.element || now.visible) {
        ensureElement(c);
        showControl(c, now);
      }
    }
    view.signals.forEach((s, i) => {
      signals[i].element.setAttribute('aria-label', s.name);
      if (signals[i].description.textContent !== s.description) signals[i].description.textContent = s.description;
    });
    showQuestion(focused);
    showPanels(focused);
    // A control that lost its focus by being disabled hands it on, where the core says; while a
    // question waits, the question has the focus.
    if (!view.question.asked && !view.guide.open && !view.sheet.open && focused && view.controls.get(focused.id) && !view.controls.get(focused.id).enabled) {
      const next = core.focus_after_loss(focused.id);
      if (next >= 0) focusElementOf(byId.get(next)).focus();
    }
    return before;
  }
