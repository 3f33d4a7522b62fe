// The trainer's browser face. It decides nothing of the trainer: the core (compiled to
// WebAssembly and embedded below) holds the one session, takes every click, key and tick as an
// event, and answers what to bring up to date; the controls, their events, the picture, the
// timers' starts and stops, the tooltips, the keyboard's way and the signals' descriptions are
// all the core's. The script builds the controls from the core's table, hands it the events,
// paints the primitives it lists and shows what it says, as the desktop window does. Its own are
// only the look of the browser's elements and the toolkit's part: the timers' clock, the list of
// a signal's aspects as a menu, the page fitted to the browser's window
// and enlarged by its zoom, full screen.
//
// The build joins the script's parts inside this one function, in this order: protocol.js (the
// module's records, read by its schema), controls.js (building the controls and showing what
// the core says), painting.js (the canvas), input.js (events, timers, the aspect list, tooltips),
// lms.js (the learning platform), kept.js (the check kept in the browser's storage), then this
// file's start-up.

  // The module and the embedded faces (family, weight and the WOFF2 file), in base64, from the
  // block of data the build puts beside this script.
  const { module: WASM_BASE64, faces: FACES } = JSON.parse(document.getElementById('embedded').textContent);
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
    // Compiled the asynchronous way: compiling on the spot brought the first frame no sooner and
    // cost the main thread more than half again its CPU.
    // The module's one import, the wall clock of the moment in local seconds (the time zone's
    // offset added): the core reads it when a round notes its start or its end for its sheet.
    const imports = { env: { local_time: () => Math.floor(Date.now() / 1000) - new Date().getTimezoneOffset() * 60 } };
    const { instance } = await WebAssembly.instantiate(decodeBase64(WASM_BASE64), imports);
    core = watched(instance.exports);
    core.__wasm_call_ctors();
    readSchema();
    readStatic();
    makeTimers();
    buildControls();
    // Start-up (Form_Load) once the frame stands: the controls and the signals built and shown as
    // its view says, the timers started.
    core.start();
    apply('start');
    wireTouch();
    wireScheme();
    wireAspects();
    wirePanels();
    wireFullscreen();
    wireTurnHint();
    // Under a learning platform: straight into the knowledge check, reporting as it goes.
    startPlatform();
    // Without one: the check as the browser's storage kept it.
    resumeKept();
    // Measure and draw only with the embedded faces in place.
    await Promise.all(faces);
    await Promise.all(fonts.map((f) => document.fonts.load(f.css, 'НД')));
    window.addEventListener('resize', fit);
    watchPixelRatio();
    fit();
    root.hidden = false;
    // The focus starts where the core says (the route start "Нет"), shown as the desktop shows it
    // before any key.
    focusElementOf(byId.get(core.first_focus())).focus({ preventScroll: true, focusVisible: false });
    // For the tests and the benchmarks: the core, its records by name, and the page's own hooks.
    window.lumenar = {
      core, schema, numbers, text, read, records,
      // An event by the name of its kind, delivered and applied as a click or a tick is.
      deliver: (kind, a = 0, b = 0) => deliver(schema.enums.EventKind[kind], a, b),
      // What a timer's timeout does (Timer1 at slot 0): the tick, then what it changed shown.
      tick: (slot) => deliver(schema.enums.EventKind.Tick, slot, 0),
      // The core's text of the check now, as the page stores it.
      kept: keptText,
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
    if (!document.documentElement.dataset.failed) document.documentElement.dataset.failed = String(e && e.message || e);
    console.error(e);
  });
