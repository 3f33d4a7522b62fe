  const TOOLTIP_DELAY_MS = 700;
  const DOUBLE_CLICK_MS = 500;  // the usual double-click interval of the desktops

  // What the core says a key does on a control (null: with no control focused): the core's
  // KeyAction for the keys it gives a meaning to, F1 only on its own; Own for every other key.
  const KEY_NAMES = { ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right', Enter: 'Enter', F1: 'F1' };
  function keyAction(c, e) {
    const { Key, KeyAction } = schema.enums;
    const name = KEY_NAMES[e.key];
    if (!name || (name === 'F1' && (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey))) return KeyAction.Own;
    return core.key_action(c ? c.kind : -1, Key[name]);
  }

  // ---- The core's answer to an event, brought to the screen -------------------------------

  // The one way every answer comes to the screen, after start-up, a click, a key or a tick: the
  // timers started and stopped as the session says, the changed areas repainted with the
  // primitives that touch them, the controls shown anew where the session says they may show
  // something new, a signal's list of aspects opened where a click on the scheme asks for it, the
  // focus moved where the core sends it, and the check kept as it now stands.
  function apply(what) {
    const { TimerCommand } = schema.enums;
    const r = records(what);
    const update = r.take('update');
    const commands = r.takeMany('timer', schema.counts.timers);
    const areas = r.takeMany('area', update.areas).map((a) => a.box);
    const primitives = r.takeMany('primitive', update.primitives);
    r.end();
    commands.forEach(({ command }, i) => {
      if (command === TimerCommand.Start) startTimer(i);
      else if (command === TimerCommand.Stop) stopTimer(i);
    });
    if (fitted && areas.length) paint(areas, primitives);
    if (update.controlsChanged) showView();
    if (update.openAspectsOf >= 0) openAspects(update.openAspectsOf);
    if (update.focusTo >= 0) focusElementOf(byId.get(update.focusTo)).focus();
    if (update.delivered) {
      reportToPlatform();
      keepOwn();
    }
    return update.delivered;
  }

  // One event (the core's EventKind, a, b), delivered, its answer applied.
  function deliver(kind, a, b) {
    core.deliver(kind, a, b);
    return apply('deliver');
  }

  // A click on a control, with the value of the moment where its event takes one (the variant,
  // the aspect picked): the session finds its event in the core's table of controls, and lets a
  // push button that its own click has just given another meaning take no second click of a
  // double click. The moment is the page's clock; a browser tells no double-click interval, so it
  // is the usual one.
  function clickControl(c, value) {
    core.click(c.id, value, performance.now(), DOUBLE_CLICK_MS);
    return apply('click');
  }

  // ---- The seven flashing timers ---------------------------------------------------------

  // Each counts its period from its last start, without drifting from it; a tick is an event.
  const timers = [];
  function makeTimers() {
    for (let i = 0; i < schema.counts.timers; ++i) timers.push({ handle: null, origin: 0, count: 0 });
  }
  function startTimer(i) {
    stopTimer(i);
    const t = timers[i];
    t.origin = performance.now();
    t.count = 0;
    const arm = () => {
      t.count += 1;
      const delay = Math.max(0, t.origin + t.count * layout.flashPeriodMs - performance.now());
      t.handle = setTimeout(() => {
        arm();
        deliver(schema.enums.EventKind.Tick, i, 0);
      }, delay);
    };
    arm();
  }
  function stopTimer(i) {
    const t = timers[i];
    if (t.handle !== null) clearTimeout(t.handle);
    t.handle = null;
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
    const choices = read('aspect_choices', 'aspectChoice', signal);
    if (!choices.length) return;
    const chooser = controls.find((c) => c.kind === Kind.SignalChooser && c.signal === signal);
    menuFor = chooser;
    menu.setAttribute('aria-label', view.signals[signal].name);
    menu.style.font = fonts[layout.aspectListFont].css;
    for (const choice of choices) {
      const item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitemradio');
      item.setAttribute('aria-checked', choice.chosen ? 'true' : 'false');
      item.tabIndex = -1;
      item.textContent = choice.name;
      item.addEventListener('click', () => {
        closeAspects(true);
        clickControl(chooser, choice.code);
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
  }
  function wireChooser(c) {
    c.element.addEventListener('click', () => openAspects(c.signal));
    c.element.addEventListener('keydown', (e) => {
      if (keyAction(c, e) !== schema.enums.KeyAction.OpenList) return;
      e.preventDefault();
      openAspects(c.signal);
    });
  }

  // ---- The variant ------------------------------------------------------------------------

  // The number typed is taken when the student confirms it, by Enter or by leaving the field, as
  // the core reads it; a step of the arrow keys or of the wheel only changes what the field shows
  // until then. A text the core reads no variant in gives way to the variant shown again.
  const encoder = new TextEncoder();

  // Texts for the core, as UTF-8, written one after another into its input, each cut where the
  // input ends: their lengths in bytes as written, for the call that reads them.
  function handIn(...texts) {
    const capacity = core.in_capacity();
    const input = new Uint8Array(core.memory.buffer, core.in_data(), capacity);
    let at = 0;
    return texts.map((text) => {
      const bytes = encoder.encode(text);
      const n = Math.min(bytes.length, capacity - at);
      input.set(bytes.subarray(0, n), at);
      at += n;
      return n;
    });
  }

  function typedVariant(text) {
    // A text longer than the module's input holds no variant of one or two digits.
    if (encoder.encode(text).length > core.in_capacity()) return -1;
    return core.parse_variant(...handIn(text));
  }

  function wireVariant(variant) {
    const field = variant.input;
    const confirm = () => {
      const v = typedVariant(field.value);
      if (v >= 0) clickControl(variant, v);
      else showView();
    };
    field.addEventListener('keydown', (e) => {
      if (keyAction(variant, e) !== schema.enums.KeyAction.Confirm) return;
      // Nothing else takes this Enter: a question it raises has its own default answer.
      e.preventDefault();
      confirm();
    });
    field.addEventListener('blur', () => {
      // Disabled while a question waits: the field only gives the focus up.
      if (!field.disabled && !isOpen(question)) confirm();
    });
    // The wheel turns the number only in the field that has the focus.
    field.addEventListener('wheel', (e) => {
      if (document.activeElement !== field) e.preventDefault();
    }, { passive: false });
  }

  // ---- The student's name and group -------------------------------------------------------

  // Taken when confirmed, by Enter or by leaving the field (the browser's change), as the core
  // keeps it; the field then shows what was kept.
  function confirmText(c) {
    const field = c.input;
    // The field takes no more characters than the core keeps, which always fit.
    core.enter(c.id, ...handIn(field.value));
    apply('enter');
    field.value = view.controls.get(c.id).text;
  }

  function wireStudent(c) {
    const field = c.input;
    const confirm = () => confirmText(c);
    field.addEventListener('change', confirm);
    field.addEventListener('keydown', (e) => {
      if (keyAction(c, e) !== schema.enums.KeyAction.Confirm) return;
      e.preventDefault();
      confirm();
    });
  }

  // A modal dialog closed as the core says: the focus goes back to the control that had it, where
  // that control takes it still.
  function closeModal(dialog, back) {
    dialog.close();
    if (back && core.focus_back(back.id) >= 0) focusElementOf(back).focus();
  }

  // ---- The question before a round in progress starts anew -------------------------------

  // Modal, as the window's message box: its text and two answers as the core captions them,
  // "Нет" focused so that Enter gives it, Escape "Нет" as well; each answer is the event the core
  // names, and the question closes once the core no longer asks it.
  let question = null, questionText, questionYes, questionNo;
  let askedFrom = null;  // the control that had the focus when the question came

  // A dialog of the page, made from its template where the template stands, the first time it is
  // shown: start-up builds none of them.
  function fromTemplate(name) {
    const template = document.getElementById(name + '-template');
    const dialog = template.content.firstElementChild;
    template.replaceWith(template.content);
    return dialog;
  }
  const isOpen = (dialog) => dialog !== null && dialog.open;

  function makeQuestion() {
    question = fromTemplate('question');
    questionText = document.getElementById('question-text');
    questionYes = document.getElementById('question-yes');
    questionNo = document.getElementById('question-no');
    wireQuestion();
    // Centred in the browser's window, at the page's scale.
    question.style.transform = 'scale(' + scale + ')';
  }

  function answer(yes) {
    const q = view.question;
    if (!q.asked) return;
    if (yes) deliver(q.yesKind, q.yesA, q.yesB);
    else deliver(q.noKind, q.noA, q.noB);
  }

  // Called with each view shown: the question opened or closed as the core asks it.
  function showQuestion(focused) {
    const q = view.question;
    if (q.asked && !isOpen(question)) {
      if (!question) makeQuestion();
      askedFrom = focused;
      questionText.textContent = q.text;
      questionYes.textContent = q.yes;
      questionNo.textContent = q.no;
      question.style.font = fonts[layout.questionFont].css;
      question.showModal();
      questionNo.focus();
    } else if (!q.asked && isOpen(question)) {
      closeModal(question, askedFrom);
      askedFrom = null;
    }
  }

  function wireQuestion() {
    questionYes.addEventListener('click', () => answer(true));
    questionNo.addEventListener('click', () => answer(false));
    question.addEventListener('cancel', (e) => {
      e.preventDefault();
      answer(false);
    });
  }

  // ---- The guide and the result sheet -----------------------------------------------------

  // A panel shows while the core has it open: a modal dialog with the core's text, from its
  // beginning each time; its buttons and Escape are the core's events (F1 for the guide), and the
  // focus comes back to the control that had it.
  function makePanel(name, kind) {
    return { name, dialog: null, title: null, text: null, close: null, kind, from: null };
  }
  // Its dialog, made the first time it opens.
  function makePanelDialog(p) {
    p.dialog = fromTemplate(p.name);
    p.title = document.getElementById(p.name + '-title');
    p.text = document.getElementById(p.name + '-text');
    p.close = document.getElementById(p.name + '-close');
    wirePanel(p);
  }
  const guidePanel = makePanel('guide', 'Guide');
  const sheetPanel = makePanel('sheet', 'QuizResult');
  let sheetStyle = null;

  // `fill` writes the panel's text as it opens.
  function showPanel(p, open, focused, fill) {
    if (open && !isOpen(p.dialog)) {
      if (!p.dialog) makePanelDialog(p);
      // A signal's list open at that moment closes; the focus comes back to its signal.
      if (menuFor) {
        focused = menuFor;
        closeAspects(false);
      }
      p.from = focused;
      fill();
      p.dialog.showModal();
      p.text.scrollTop = 0;
      p.text.focus();
    } else if (!open && isOpen(p.dialog)) {
      closeModal(p.dialog, p.from);
      p.from = null;
    }
  }

  function showPanels(focused) {
    const g = view.guide, r = view.sheet;
    showPanel(guidePanel, g.open, focused, () => {
      if (guidePanel.text.firstChild) return;
      guidePanel.title.textContent = g.title;
      guidePanel.close.textContent = g.close;
      // The core's own text, written into the page once; nothing of it comes from outside.
      guidePanel.text.innerHTML = g.html;
      guidePanel.dialog.style.font = fonts[layout.guideFont].css;
      for (const h of guidePanel.text.querySelectorAll('h2')) h.style.font = fonts[layout.guideHeadingFont].css;
    });
    showPanel(sheetPanel, r.open, focused, () => {
      sheetPanel.title.textContent = r.title;
      sheetPanel.close.textContent = r.close;
      document.getElementById('sheet-print').textContent = r.print;
      // The core's HTML, in which it escaped the student's name and group, in the core's style,
      // given to the page once as a style sheet of its own (the page takes no inline style).
      if (!sheetStyle) {
        sheetStyle = new CSSStyleSheet();
        sheetStyle.replaceSync(r.style);
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheetStyle];
      }
      sheetPanel.text.innerHTML = r.html;
      sheetPanel.dialog.style.font = fonts[layout.guideFont].css;
    });
  }

  // The result sheet alone on paper: the print style shows only its copy while this is set.
  // Ctrl+P while the sheet shows prints the sheet as its button does: the browser's own print,
  // readied before it lays the page out for paper.
  const sheetPaper = document.getElementById('sheet-paper');
  function readySheetForPaper() {
    if (!view.sheet.open) return;
    sheetPaper.innerHTML = view.sheet.printed;
    document.body.classList.add('printing-sheet');
  }
  function printSheet() {
    readySheetForPaper();
    window.print();
  }

  function wirePanel(p) {
    const close = () => deliver(schema.enums.EventKind[p.kind], 0, 0);
    p.close.addEventListener('click', close);
    p.dialog.addEventListener('cancel', (e) => {
      e.preventDefault();
      close();
    });
    if (p === sheetPanel) document.getElementById('sheet-print').addEventListener('click', printSheet);
  }

  function wirePanels() {
    window.addEventListener('beforeprint', readySheetForPaper);
    window.addEventListener('afterprint', () => document.body.classList.remove('printing-sheet'));
    document.addEventListener('keydown', (e) => {
      const { KeyAction } = schema.enums;
      const focused = controlOfElement(document.activeElement);
      const action = keyAction(focused, e);
      if (action !== KeyAction.Guide && action !== KeyAction.ConfirmAndGuide) return;
      e.preventDefault();  // not the browser's own help
      // A name typed but not yet confirmed is taken before the guide opens over it.
      if (action === KeyAction.ConfirmAndGuide) confirmText(focused);
      if (!isOpen(guidePanel.dialog)) deliver(layout.guideKeyKind, layout.guideKeyA, 0);
    });
  }

  // ---- The controls ----------------------------------------------------------------------

  // A control's own listeners, given as its element is built: its click, and the keys and the
  // confirming of the fields, the signals' stand-ins and the option groups.
  function wireControl(c) {
    wireClick(c);
    if (c.kind === Kind.SpinBox) wireVariant(c);
    else if (c.kind === Kind.TextField) wireStudent(c);
    else if (c.kind === Kind.SignalChooser) wireChooser(c);
  }

  function wireClick(c) {
    const target = c.input || (c.kind === Kind.PushButton ? c.element : null);
    if (!target) return;
    // A click on the variant's field shows the variant again; its number comes by its change.
    if (c.kind === Kind.SpinBox) {
      target.addEventListener('click', () => showView());
      return;
    }
    target.addEventListener('click', () => clickControl(c, 0));
    if (c.kind !== Kind.OptionButton) return;
    target.addEventListener('keydown', (e) => {
      const { KeyAction } = schema.enums;
      const action = keyAction(c, e);
      if (action !== KeyAction.SelectNext && action !== KeyAction.SelectPrevious) return;
      const forward = action === KeyAction.SelectNext;
      e.preventDefault();
      const next = core.arrow_target(c.id, forward ? 1 : 0);
      if (next < 0) return;
      const n = byId.get(next);
      ensureElement(n);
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

  // ---- Touch: the element under the finger takes the tap ----------------------------------

  // A browser moves a tap to the clickable element it judges the finger meant. With the page
  // scaled down on a phone its guess lands on a neighbour: Chromium gave "2" for a tap on the
  // middle of "1" among the route's starts, and "1" for "2". So when a tap's click arrives on another
  // element than the one under the finger, the one under the finger takes it instead; where the
  // finger is on nothing clickable, the browser's guess stands.
  const TAPPABLE = 'button, label, input, [role=menuitemradio]';
  let touchAt = null;  // where the finger went down, in the browser window's pixels

  function tappableAt(p) {
    const under = document.elementFromPoint(p.x, p.y);
    return under ? under.closest(TAPPABLE) : null;
  }

  function wireTouch() {
    document.addEventListener('pointerdown', (e) => {
      touchAt = e.pointerType === 'touch' && e.isPrimary ? { x: e.clientX, y: e.clientY } : null;
    }, true);
    // A touch that ends in no click (a drag, a long press) leaves nothing for a later click.
    document.addEventListener('pointercancel', () => { touchAt = null; }, true);
    document.addEventListener('click', (e) => {
      // Only the click a tap makes; a key's click (Space, Enter) has no pointer type of its own.
      if (!touchAt || !e.isTrusted || e.pointerType !== 'touch') {
        touchAt = null;
        return;
      }
      const under = tappableAt(touchAt);
      touchAt = null;
      const aimed = e.target instanceof Element ? e.target.closest(TAPPABLE) : null;
      // An option's label and its indicator are one element to the finger.
      if (!under || (aimed && (under.contains(aimed) || aimed.contains(under)))) return;
      e.preventDefault();
      e.stopPropagation();
      const focusable = under.control || under;
      if (!focusable.disabled) focusable.focus({ focusVisible: false });
      under.click();
    }, true);
  }

  // ---- The scheme: clicks and tooltips ----------------------------------------------------

  // A point of the scheme in layout units.
  function unitsAt(e) {
    const r = root.getBoundingClientRect();
    return {
      x: Math.trunc((e.clientX - r.left) * (W / r.width) * UNITS),
      y: Math.trunc((e.clientY - r.top) * (H / r.height) * UNITS),
    };
  }
  let tooltipTimer = null;
  let tooltipArea = null;  // where the mouse may move without the tooltip shown changing

  function hideTooltip() {
    if (tooltipTimer !== null) clearTimeout(tooltipTimer);
    tooltipTimer = null;
    tooltipArea = null;
    tooltip.hidden = true;
  }
  function tooltipAt(p) {
    return core.tooltip_at(p.x, p.y) ? read('tooltip_at', 'tooltip', p.x, p.y)[0] : null;
  }
  function showTooltip(p) {
    const tip = tooltipAt(p);
    if (!tip) return;
    tooltip.textContent = tip.text;
    tooltip.hidden = false;
    tooltipArea = tip.area;
    const x = p.x / UNITS + 2, y = p.y / UNITS + 18;
    tooltip.style.left = Math.max(0, Math.min(x, W - tooltip.offsetWidth)) + 'px';
    tooltip.style.top = (y + tooltip.offsetHeight <= H ? y : p.y / UNITS - 4 - tooltip.offsetHeight) + 'px';
  }
  function inside(p, a) {
    return p.x >= a.left && p.x < a.left + a.width && p.y >= a.top && p.y < a.top + a.height;
  }

  function wireScheme() {
    // A press and a release of the primary button; the session decides whether they make a click.
    canvas.addEventListener('pointerdown', (e) => {
      hideTooltip();
      if (e.isPrimary && e.button === 0) {
        const p = unitsAt(e);
        core.press(p.x, p.y);
      } else {
        core.cancel_press();
      }
    });
    canvas.addEventListener('pointerup', (e) => {
      if (!e.isPrimary || e.button !== 0) return;
      const p = unitsAt(e);
      core.release(p.x, p.y);
      apply('release');
    });
    canvas.addEventListener('pointercancel', () => core.cancel_press());
    // Tooltips while the mouse rests over a designation or a lamp click area.
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerType !== 'mouse') return;
      const p = unitsAt(e);
      if (!tooltip.hidden && tooltipArea && inside(p, tooltipArea)) return;
      hideTooltip();
      if (!tooltipAt(p)) return;
      tooltipTimer = setTimeout(() => {
        tooltipTimer = null;
        showTooltip(p);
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
