  // ---- A learning platform (SCORM 1.2: Moodle and others) ---------------------------------

  // Launched by a learning platform, the page finds the platform's API object in a window above
  // its own and hands it what the core reports; it is no request, so the page's policy stays as it
  // is. Where no API is found (a double-click from disk, a plain web server) nothing here runs.
  // What is reported, and what a launch starts with, the core decides (view/lms_report.h): the
  // score, the status, one interaction per task done, the round kept for a new launch.

  const platform = {
    api: null,
    ready: false,      // launched: reports from here on
    store: false,      // the attempt stores its round (the core says: not a preview, not a review)
    mastery: -1,       // the platform's mastery score, -1 where it gives none
    startedAt: 0,      // the page's clock at LMSInitialize, for the session's time
    interactions: 0,   // cmi.interactions already on the platform: the next one's index
    reported: 0,       // tasks of the round in progress already reported
    suspended: '',     // the round kept on the platform (cmi.suspend_data) as last set
    finished: false,   // LMSFinish called
    failed: false,     // the one line shown
    failure: null,     // its text around the platform's error code, the core's
  };

  // The API as SCORM 1.2 has a content object find it: the window itself, its parents up to a few
  // levels, then the window that opened it and its parents. A window of another origin ends the way.
  function findPlatformApi() {
    const search = (from) => {
      let win = from;
      for (let level = 0; win && level < 8; ++level) {
        try {
          if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
          if (win.parent === win) return null;
          win = win.parent;
        } catch {
          return null;
        }
      }
      return null;
    };
    let api = search(window);
    try {
      if (!api && window.opener) api = search(window.opener);
    } catch { /* an opener of another origin */ }
    return api;
  }

  // The first refusal of the platform, shown once as one plain line with the platform's error
  // code (SCORM 1.2's "101", general exception, for an API that throws); the student goes on.
  function platformFailed(code) {
    if (platform.failed) return;
    platform.failed = true;
    const line = document.getElementById('platform-failure');
    line.textContent = platform.failure.before + code + platform.failure.after;
    line.hidden = false;
  }
  function lastPlatformError() {
    let code = '';
    try {
      code = String(platform.api.LMSGetLastError()).trim();
    } catch { /* the code stays unknown */ }
    platformFailed(code || '101');
  }
  // One call of the API that answers "true" or "false"; a "false" or a throw is a refusal.
  function platformCall(name, ...args) {
    try {
      if (String(platform.api[name](...args)) === 'true') return true;
    } catch {
      platformFailed('101');
      return false;
    }
    lastPlatformError();
    return false;
  }
  function platformValue(name) {
    try {
      const value = platform.api.LMSGetValue(name);
      return value === undefined || value === null ? '' : String(value);
    } catch {
      return '';
    }
  }

  // The core's report now, with the interactions of the tasks done from `from` on.
  function platformReport(from) {
    const count = core.lms_report(platform.mastery, (performance.now() - platform.startedAt) / 1000, from);
    const r = records('lms_report');
    const report = r.take('lmsReport');
    const interactions = r.takeMany('lmsInteraction', count);
    r.end();
    return { report, interactions };
  }

  function startPlatform() {
    platform.api = findPlatformApi();
    if (!platform.api) return;
    // The line's text is the core's; read before anything can fail.
    const { failureBefore: before, failureAfter: after } = platformReport(0).report;
    platform.failure = { before, after };
    if (!platformCall('LMSInitialize', '')) return;
    platform.startedAt = performance.now();
    const mode = platformValue('cmi.core.lesson_mode');
    const mastery = platformValue('cmi.student_data.mastery_score').trim();
    platform.mastery = mastery !== '' && Number.isFinite(Number(mastery)) ? Number(mastery) : -1;
    platform.interactions = Number(platformValue('cmi.interactions._count')) || 0;
    // A review shows the finished attempt's round, kept as it ended.
    const resume = platformValue('cmi.core.entry') === 'resume' || mode === 'review' ? platformValue('cmi.suspend_data') : '';
    core.lms_launch(...handIn(platformValue('cmi.core.student_name'), platformValue('cmi.launch_data'), resume, mode));
    apply('lms_launch');
    // The tasks a resumed round has done are on the platform already. From the launch on, the
    // platform holds the status, the round kept and the exit, committed at once; a preview only
    // its status.
    const { report } = platformReport(0);
    platform.reported = report.tasksDone;
    platform.store = report.stores;
    platform.ready = true;
    if (report.stores) reportToPlatform(true);
    else if (report.status) {
      platformCall('LMSSetValue', 'cmi.core.lesson_status', report.status);
      platformCall('LMSCommit', '');
    }
    window.addEventListener('pagehide', leavePlatform);
  }

  // After every event delivered (and once at the launch): once another task is done, its
  // interaction, the score once the round is over, the status, then with every commit the round
  // kept and the exit, and the session's time. Between tasks, each change of the round (an answer
  // given) is kept and committed alone: a page closed or reloaded at any moment leaves the platform
  // the round as it was a moment before, to be resumed.
  function reportToPlatform(launching = false) {
    if (!platform.ready || !platform.store || platform.finished) return;
    let { report, interactions } = platformReport(platform.reported);
    if (report.tasksDone < platform.reported) {
      // A new round: its tasks are reported from its first on.
      platform.reported = 0;
      ({ report, interactions } = platformReport(0));
    }
    const taskDone = report.tasksDone !== platform.reported;
    if (!launching && !taskDone && report.suspend === platform.suspended) return;
    const set = (name, value) => platformCall('LMSSetValue', name, String(value));
    if (taskDone) {
      for (const i of interactions) {
        const n = `cmi.interactions.${platform.interactions++}.`;
        set(n + 'id', i.id);
        set(n + 'type', i.type);
        set(n + 'student_response', i.response);
        set(n + 'correct_responses.0.pattern', i.pattern);
        set(n + 'result', i.result);
        set(n + 'latency', i.latency);
      }
    }
    if (taskDone || launching) {
      if (report.raw !== '') {
        set('cmi.core.score.min', report.min);
        set('cmi.core.score.max', report.max);
        set('cmi.core.score.raw', report.raw);
      }
      set('cmi.core.lesson_status', report.status);
    }
    set('cmi.suspend_data', report.suspend);
    platform.suspended = report.suspend;
    set('cmi.core.exit', report.exit);
    if (taskDone) set('cmi.core.session_time', report.sessionTime);
    platformCall('LMSCommit', '');
    platform.reported = report.tasksDone;
  }

  // Leaving the page (closing, reloading, another page): the round and the exit are on the
  // platform already (a platform may have built the next launch before these last words arrive);
  // the session's time is all that is left to tell.
  function leavePlatform() {
    if (!platform.ready || platform.finished) return;
    if (platform.store) {
      const { report } = platformReport(1 << 30);
      platformCall('LMSSetValue', 'cmi.core.session_time', report.sessionTime);
      platformCall('LMSCommit', '');
    }
    platform.finished = true;
    platformCall('LMSFinish', '');
  }
