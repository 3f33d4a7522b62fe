// The trainer's browser face. It decides nothing of the trainer: the core (compiled to
// WebAssembly and embedded below) holds the one session, takes every click, key and tick as an
// event, and answers what to bring up to date; the controls, their events, the picture, the
// timers' starts and stops, the tooltips, the keyboard's way and the signals' descriptions are
// all the core's. The script builds the controls from the core's table, hands it the events,
// paints the primitives it lists and shows what it says, as the desktop window does. Its own are
// only the look of the browser's elements and the toolkit's part: the timers' clock, the list of
// a signal's aspects as a menu, the page fitted to the browser's window, full screen.
//
// The build joins the script's parts inside this one function, in this order: protocol.js (the
// module's records, read by its schema), controls.js (building the controls and showing what
// the core says), painting.js (the canvas), input.js (events, timers, the aspect list, tooltips),
// lms.js (the learning platform), inflate.js (the module's bytes), then this file's start-up. All
// of them but this file also build, at build time, the start the page carries
// (write_start.mjs).

  // The embedded faces (family, weight and the WOFF2 file, in base64) and the module's answers at
  // start-up, from the block of data the build puts before this script.
  const { faces: FACES, start: START } = JSON.parse(document.getElementById('embedded').textContent);
  // The module's schema of its records, enumerations and counts, as the module gives it (the
  // build runs the module once for it).
  const SCHEMA = '@SCHEMA@';
  // Vertical metrics of the embedded faces (fractions of the em), read from the font files.
  const FACE_METRICS = '@FACE_METRICS@';

  // ---- Start-up ----------------------------------------------------------------------------

  function decodeBase64(encoded) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(encoded);
    const binary = atob(encoded);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The start: the tables read, the frame built, the start's controls built and shown where the
  // page's markup does not carry them (`startControls`: under a learning platform, the module's
  // own start, with its input and the platform), painted once the embedded faces stand, the page
  // shown.
  async function showStart(faces, startControls) {
    readStatic();
    makeTimers();
    buildControls();
    startControls();
    // The page's own controls, which ask nothing of the core: full screen and the hint to turn a
    // device held upright.
    wireFullscreen();
    wireTurnHint();
    // Measure and draw only with the embedded faces in place.
    await Promise.all(faces);
    await Promise.all(fonts.map((f) => document.fonts.load(f.css, 'НД')));
    fit();
    root.hidden = false;
    // Where the benchmarks' trace sees the page shown: its next frame shows the scheme and the
    // controls.
    performance.mark('lumenar-shown');
  }

  // Once the frame that shows the page is on its way to the screen (at the start of the frame
  // after it: work begun as soon as it is committed slows its way there by a few milliseconds),
  // or the page is not seen (it paints no frame).
  function painted() {
    return new Promise((resolve) => {
      if (document.visibilityState !== 'visible') return resolve();
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
      document.addEventListener('visibilitychange', resolve, { once: true });
    });
  }

  // What the page and the toolkit do with input and with the browser's window, which the core
  // answers.
  function wireInput() {
    wireTouch();
    wireScheme();
    wireAspects();
    wirePanels();
    window.addEventListener('resize', fit);
    watchPixelRatio();
  }

  // The module, deflated and in base64 in the block the build puts after this script: the page
  // shows its start before the parser has read that far.
  function moduleBytes() {
    const bytes = () => {
      const block = document.getElementById('module');
      return inflate(decodeBase64(block.textContent), Number(block.dataset.size));
    };
    if (document.readyState !== 'loading') return Promise.resolve(bytes());
    return new Promise((resolve) => document.addEventListener('DOMContentLoaded', () => resolve(bytes()), { once: true }));
  }

  async function main() {
    // The embedded faces, handed over as bytes: they load while the module compiles (and serve
    // the notice where it cannot run; a browser too old for either shows it in its own face).
    const faces = typeof FontFace !== 'function' ? [] : FACES.map(({ family, weight, woff2 }) => {
      const face = new FontFace(family, decodeBase64(woff2), { weight: String(weight), style: 'normal', display: 'block' });
      document.fonts.add(face);
      return face.loaded;
    });
    // Without WebAssembly (an old browser, a locked-down profile) the page says what to use
    // instead, and reports nothing as loaded.
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      document.getElementById('unsupported').hidden = false;
      document.documentElement.dataset.unsupported = 'webassembly';
      return;
    }
    decoder = new TextDecoder();
    readSchema();
    // The start the page carries is the demonstration's; under a learning platform the page starts
    // in the knowledge check, which only the module can answer.
    const carriedStart = findPlatformApi() === null;
    if (carriedStart) {
      // Shown from the start the page carries: its elements are in the page's markup, and its
      // picture is painted from the answers it carries. It takes no input until the module
      // answers: a click on the picture before then changes nothing.
      core = carriedCore(START);
      root.inert = true;
      await showStart(faces, () => {});
      await painted();
    } else {
      dropCarriedStart();
    }
    const { instance } = await WebAssembly.instantiate(await moduleBytes(), {});
    answerFromModule(watched(instance.exports));
    core.__wasm_call_ctors();
    if (carriedStart) {
      // The module's own start, at once and in one go, so that no frame shows between: the
      // carried elements give way to the ones its start builds, its timers start, and its whole
      // list is painted at the window's size of the moment.
      dropCarriedStart();
      fitted = false;
      core.start();
      apply('start');
      wireInput();
      fit();
      root.inert = false;
    } else {
      // Under a learning platform: straight into the knowledge check, reporting as it goes.
      await showStart(faces, () => {
        core.start();
        apply('start');
        wireInput();
        startPlatform();
      });
    }
    // The focus starts on the route start "Нет", shown as the desktop shows it before any key.
    focusElementOf(byId.get(idOf('Route1(0)'))).focus({ preventScroll: true, focusVisible: false });
    // For the tests and the benchmarks: the core, its records by name, and the page's own hooks.
    window.lumenar = {
      core, schema, numbers, text, read, records,
      // An event by the name of its kind, delivered and applied as a click or a tick is.
      deliver: (kind, a = 0, b = 0) => deliver(schema.enums.EventKind[kind], a, b),
      // What a timer's timeout does (Timer1 at slot 0): the tick, then what it changed shown.
      tick: (slot) => deliver(schema.enums.EventKind.Tick, slot, 0),
      scale: () => ({ scale, k, width: canvas.width, height: canvas.height }),
      view: () => {
        const v = readView();
        const named = {};
        for (const c of controls) named[c.name] = v.controls.get(c.id);
        return { controls: named, signals: v.signals, entries: v.entries, quiz: v.quiz, question: v.question, guide: { open: v.guide.open }, sheet: { open: v.sheet.open, html: v.sheet.html } };
      },
    };
    document.documentElement.dataset.ready = '1';
    // Where the benchmarks' trace sees the page ready: its next frame shows it whole.
    performance.mark('lumenar-ready');
  }

  main().catch((e) => {
    // Nothing shown that takes no input.
    root.hidden = true;
    if (!document.documentElement.dataset.failed) document.documentElement.dataset.failed = String(e && e.message || e);
    console.error(e);
  });
