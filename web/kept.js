  // ---- The check kept in the browser's storage ---------------------------------------------

  // Without a learning platform the page keeps the knowledge check in the browser's local storage,
  // so that a slip loses no round: a reload, a closed tab or window, a crash of the browser. It
  // stores the core's text of the check whenever it changes (at each answer: a crash gives no
  // warning), reads it once at start-up and hands it back to the core, which takes the round up
  // again and says so. What the text holds is the core's; the page only stores it. The key is the
  // page's own path: pages on one site share one storage, and two copies of the trainer there
  // (two groups' pages, a page and its newer version) must not take up each other's rounds.
  // Storage refused (a locked-down profile, a full disk, a file:// quirk) keeps nothing, and the
  // page works on. Under a platform its cmi.suspend_data is the one store (lms.js), and the
  // browser's storage is neither read nor written.

  const own = {
    on: false,     // no platform: the page keeps the check itself
    key: 'lumenar-trainer-check:' + location.pathname,
    stored: '',    // the text the storage holds, as last read or written
  };

  // The core's text of the check now.
  function keptText() {
    core.kept_text();
    const r = records('kept_text');
    const { text } = r.take('kept');
    r.end();
    return text;
  }

  // At start-up, where no platform launched the page: the check as it was left, taken up again.
  function resumeKept() {
    if (platform.api) return;
    own.on = true;
    try {
      own.stored = localStorage.getItem(own.key) ?? '';
    } catch {
      own.stored = '';
    }
    // A text longer than the core ever writes is damaged: cut, and the core says it cannot be
    // taken up.
    core.resume(...handIn(own.stored));
    apply('resume');
  }

  // After every event delivered: the check stored where it changed.
  function keepOwn() {
    if (!own.on) return;
    const text = keptText();
    if (text === own.stored) return;
    own.stored = text;
    try {
      localStorage.setItem(own.key, text);
    } catch { /* refused: kept for this visit only */ }
  }
