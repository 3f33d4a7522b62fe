// Chromium's trace, read for what a user sees: when a frame reached the screen, and what the
// page's main thread spent on the way there.
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing', 'loading',
  'benchmark', 'toplevel', 'cc', '__metadata'];

// Traces what `during` does in the page's browser and returns the trace's events.
export async function traced(page, during) {
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', (e) => { for (const x of e.value) events.push(x); });
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: CATEGORIES }, transferMode: 'ReportEvents' });
  await during();
  await cdp.send('Tracing.end');
  await complete;
  await cdp.detach();
  return events;
}

// The frames the compositor of a renderer produced: sequence number, state, when begun and when
// presented (the end of its PipelineReporter).
export function framesOf(events, pid) {
  const open = new Map();
  const frames = [];
  for (const e of events) {
    if (e.name !== 'PipelineReporter' || e.pid !== pid) continue;
    const key = e.tid + ':' + (e.id2?.local ?? e.id2?.global ?? e.id);
    if (e.ph === 'b') {
      if (!open.has(key)) open.set(key, []);
      const r = e.args?.frame_reporter || {};
      open.get(key).push({ sequence: r.frame_sequence, state: r.state, begin: e.ts });
    } else if (e.ph === 'e') {
      const f = open.get(key)?.pop();
      if (f) frames.push({ ...f, end: e.ts });
    }
  }
  return frames.sort((a, b) => a.end - b.end);
}

export const presented = (f) => typeof f.state === 'string' && f.state.startsWith('STATE_PRESENTED');

// The renderer's main thread that ran the navigation to `url`.
export function navigationOf(events, url) {
  const nav = events.find((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL === url);
  if (!nav) throw new Error(`the trace has no navigation to ${url}`);
  return { pid: nav.pid, tid: nav.tid, start: nav.ts };
}

// CPU time and wall time of the tasks a thread ran between two moments (trace µs), in ms; a
// task is counted whole when it begins in the span, nested tasks once.
export function mainThreadBusy(events, pid, tid, from, to) {
  // Every complete event, whatever its name: the scheduler's tasks are "RunTask" at the top and
  // "ThreadControllerImpl::RunTask" within, and some work (a promise's reactions) has only the
  // outer one. The outermost of events that begin together comes first.
  const tasks = events.filter((e) => e.ph === 'X' && e.pid === pid && e.tid === tid && e.ts >= from && e.ts < to)
    .sort((a, b) => a.ts - b.ts || (b.dur || 0) - (a.dur || 0));
  let cpu = 0, wall = 0, end = -Infinity;
  for (const t of tasks) {
    if (t.ts < end) continue;  // inside the last one
    end = t.ts + (t.dur || 0);
    wall += t.dur || 0;
    cpu += t.tdur ?? t.dur ?? 0;
  }
  return { cpu: cpu / 1000, wall: wall / 1000 };
}

// From navigation to the presented frame that shows the page (`shown`, a performance mark the
// page sets once all it shows stands): the first frame the main thread committed after the mark,
// on screen. In ms, with the main thread's CPU and wall time until then, and the moment the page
// takes input (`ready`, its mark).
export function startUp(events, url, { shown = 'lumenar-shown', ready = 'lumenar-ready' } = {}) {
  const nav = navigationOf(events, url);
  const markOf = (name) => events.find((e) => e.name === name && e.pid === nav.pid && e.ts >= nav.start);
  // A page that sets no mark of its own when shown is shown when ready.
  const readyMark = markOf(ready), shownMark = markOf(shown) || readyMark;
  if (!shownMark || !readyMark) return null;
  const commit = events.filter((e) => e.name === 'Commit' && e.ph === 'X' && e.pid === nav.pid && e.tid === nav.tid && e.ts > shownMark.ts)
    .sort((a, b) => a.ts - b.ts)[0];
  if (!commit) return null;
  const sequence = commit.args?.frameSeqId;
  const frame = framesOf(events, nav.pid).find((f) => presented(f) && f.sequence >= sequence && f.end >= commit.ts);
  if (!frame) return null;
  const busy = mainThreadBusy(events, nav.pid, nav.tid, nav.start, frame.end);
  return { screen: (frame.end - nav.start) / 1000, committed: (commit.ts + commit.dur - nav.start) / 1000, shown: (shownMark.ts - nav.start) / 1000,
    ready: (readyMark.ts - nav.start) / 1000, cpu: busy.cpu, busy: busy.wall };
}
