// The SCORM 1.2 package under a learning platform: a harness page served from 127.0.0.1 creates
// the platform's API with scorm-again (an LMS runtime, here the platform) and loads the package's
// page in a frame, as Moodle's player does. What the page stored is read back from the API.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateRawSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';

import { launch, pagePath } from './browser.mjs';
import { answerAnyByCore } from './trainer.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const zipPath = path.join(path.dirname(pagePath), 'lumenar-trainer-scorm.zip');
const FAILURE = 'Результат не передан в систему обучения (код 101). Тур продолжается; сообщите преподавателю.';

// The entries of a zip in their order, with their dates and contents.
function readZip(bytes) {
  let end = bytes.length - 22;
  while (end >= 0 && bytes.readUInt32LE(end) !== 0x06054b50) --end;
  assert.ok(end >= 0, 'the zip has its end record');
  const count = bytes.readUInt16LE(end + 10);
  let at = bytes.readUInt32LE(end + 16);
  const entries = [];
  for (let i = 0; i < count; ++i) {
    assert.equal(bytes.readUInt32LE(at), 0x02014b50, 'a central directory entry');
    const method = bytes.readUInt16LE(at + 10), time = bytes.readUInt16LE(at + 12), date = bytes.readUInt16LE(at + 14);
    const size = bytes.readUInt32LE(at + 20), nameLength = bytes.readUInt16LE(at + 28);
    const extra = bytes.readUInt16LE(at + 30), comment = bytes.readUInt16LE(at + 32), local = bytes.readUInt32LE(at + 42);
    const name = bytes.toString('utf8', at + 46, at + 46 + nameLength);
    const dataAt = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const packed = bytes.subarray(dataAt, dataAt + size);
    const data = method === 8 ? inflateRawSync(packed) : packed;
    assert.equal(data.length, bytes.readUInt32LE(at + 24), `${name}: its size`);
    entries.push({ name, date, time, data, size });
    at += 46 + nameLength + extra + comment;
  }
  return entries;
}

const entries = () => readZip(readFileSync(zipPath));
const file = (name) => entries().find((e) => e.name === name)?.data;

// ---- The harness: a platform's page with the API, the package's page in a frame ----------------

const harness = `<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8"><title>Платформа</title><link rel="icon" href="data:,">
<script src="/scorm12.js"></script>
<script src="/moodle.js"></script>
<style>body { margin: 0; font: 14px sans-serif; } #reported { margin: 4px 8px; height: 20px; } iframe { border: 0; width: 1352px; height: 600px; display: block; }</style>
</head><body>
<p id="reported">Платформа: ничего не передано</p>
<iframe id="sco" title="SCORM"></iframe>
<script>
  // The platform's API over scorm-again, every call recorded; with errors, it refuses to store.
  window.launchSco = (cmi, { api = true, errors = false, session = null } = {}) => {
    window.calls = [];
    window.refused = [];
    if (api) {
      const lms = new Scorm12API({ logLevel: 5, autocommit: false });
      lms.loadFromJSON(cmi);
      window.lms = lms;
      const show = () => {
        const c = lms.cmi.core;
        document.getElementById('reported').textContent =
          'Платформа: ' + c.student_name + ' · оценка ' + c.score.raw + ' · статус ' + c.lesson_status;
      };
      const API = {};
      for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError', 'LMSGetErrorString', 'LMSGetDiagnostic']) {
        API[name] = (...args) => {
          window.calls.push([name, ...args]);
          if (errors && (name === 'LMSSetValue' || name === 'LMSCommit')) return 'false';
          if (errors && name === 'LMSGetLastError') return '101';
          // Under the model of Moodle, what a commit and the session's close send it, unless the
          // page is being reloaded: those requests arrive after Moodle has built the next launch.
          if (session && !window.late && name === 'LMSFinish') window.moodle.close(session, collected());
          const result = lms[name](...args);
          if ((name === 'LMSSetValue' || name === 'LMSCommit') && String(result) !== 'true') window.refused.push([name, ...args]);
          if (name === 'LMSCommit') show();
          if (session && !window.late && name === 'LMSCommit') window.moodle.store(session, collected());
          return result;
        };
      }
      window.API = API;
    }
    document.getElementById('sco').src = '/sco/lumenar-trainer.html';
  };
  window.stored = () => JSON.parse(window.lms.renderCMIToJSONString()).cmi;
  // The values a request of Moodle's player carries, by their elements.
  const collected = () => {
    const c = window.stored();
    const values = {
      'cmi.core.lesson_status': c.core.lesson_status, 'cmi.core.exit': c.core.exit ?? '', 'cmi.suspend_data': c.suspend_data,
      'cmi.core.score.raw': c.core.score.raw, 'cmi.core.score.min': c.core.score.min, 'cmi.core.score.max': c.core.score.max,
    };
    Object.values(c.interactions ?? {}).forEach((i, n) => { values[\`cmi.interactions.\${n}.id\`] = i.id; });
    return values;
  };
  // A Moodle activity with the package: its attempts kept across the harness's reloads by the test.
  window.openActivity = (settings, attempts = []) => {
    window.moodle = new MoodleActivity(settings);
    window.moodle.attempts = attempts;
  };
  window.enterActivity = (how) => {
    const session = window.moodle.launch(how);
    window.launchSco(session.cmi, { session });
    return { attempt: session.attempt, mode: session.mode };
  };
</script>
</body></html>`;

let server, origin, browser;
before(async () => {
  browser = await launch();
  const scormAgain = readFileSync(path.join(here, 'node_modules/scorm-again/dist/scorm12.js'));
  server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const send = (type, body) => { response.writeHead(200, { 'content-type': type }); response.end(body); };
    if (url.pathname === '/harness.html') return send('text/html; charset=utf-8', harness);
    if (url.pathname === '/scorm12.js') return send('text/javascript', scormAgain);
    if (url.pathname === '/moodle.js') return send('text/javascript', readFileSync(path.join(here, 'moodle.js')));
    const entry = url.pathname.startsWith('/sco/') && entries().find((e) => e.name === url.pathname.slice(5));
    if (entry) return send(entry.name.endsWith('.html') ? 'text/html; charset=utf-8' : 'application/xml', entry.data);
    response.writeHead(404);
    response.end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(async () => {
  await browser?.close();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
});

// The manifest's launch data and mastery score, as a platform hands them to the page.
function manifestItem() {
  const xml = file('imsmanifest.xml').toString('utf8');
  return {
    launchData: xml.match(/<adlcp:datafromlms>([^<]*)<\/adlcp:datafromlms>/)[1],
    mastery: xml.match(/<adlcp:masteryscore>([^<]*)<\/adlcp:masteryscore>/)[1],
  };
}

// A launch of the package's page under the harness; at the end of the test, no request left for
// anywhere but the harness's own files, nothing was logged. `init`: a script every frame runs
// before its own.
async function launchSco(t, cmi, options = {}, { init } = {}) {
  const context = await browser.newContext({ viewport: { width: 1352, height: 640 } });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const problems = [];
  const allowed = new Set([`${origin}/harness.html`, `${origin}/scorm12.js`, `${origin}/moodle.js`, `${origin}/sco/lumenar-trainer.html`]);
  page.on('request', (r) => { if (!allowed.has(r.url())) problems.push(`request: ${r.url()}`); });
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  t.after(async () => {
    await context.close();
    assert.deepEqual(problems, [], 'requests or console messages');
  });
  await page.goto(`${origin}/harness.html`);
  await page.evaluate(([c, o]) => window.launchSco(c, o), [cmi, options]);
  await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.ready === '1');
  const frame = page.frames().find((f) => f.url().endsWith('/sco/lumenar-trainer.html'));
  assert.ok(frame, 'the page in its frame');
  return { page, frame };
}

const view = (frame) => frame.evaluate(() => window.lumenar.view());
const stored = (page) => page.evaluate(() => window.stored());
const calls = (page) => page.evaluate(() => window.calls);
const kept = (frame) => frame.evaluate(() => window.lumenar.kept());

// The task at hand answered through the core (the first aspect of each signal, or the route the
// options take first: some single answers right, most wrong), then "Ответить" clicked.
async function answerTask(frame, { check = true } = {}) {
  await answerAnyByCore(frame);
  if (check) await frame.locator('#QuizCheck').click();
}

// The single answers right in an interaction, from what it reports: aspects by signal, a route
// by its steps, a meaning by the aspect it belongs to (one answer, with no dash).
function answersRight(i) {
  const separator = i.type === 'performance' ? ',' : '-';
  const given = i.student_response.split(separator), right = i.correct_responses[0].pattern.split(separator);
  const steps = i.type === 'performance' ? 6 : i.student_response.includes('-') ? 3 : 1;
  let n = 0;
  for (let k = 0; k < steps; ++k) n += given[k] === right[k] ? 1 : 0;
  return n;
}
const interactionsOf = (cmi) => Object.values(cmi.interactions);

// An init script: the page's reads of the browser's storage counted.
const countReads = () => {
  window.storageReads = 0;
  const getItem = Storage.prototype.getItem;
  Storage.prototype.getItem = function (key) {
    window.storageReads += 1;
    return getItem.call(this, key);
  };
};

describe('the SCORM 1.2 package', () => {
  test('the zip holds imsmanifest.xml at its root and the page, sorted, dated alike, the same bytes from every build', () => {
    const list = entries();
    assert.deepEqual(list.map((e) => e.name), ['imsmanifest.xml', 'lumenar-trainer.html']);
    assert.deepEqual(new Set(list.map((e) => `${e.date}/${e.time}`)), new Set([`${(0 << 9) | (1 << 5) | 1}/0`]), 'every entry on 1980-01-01 00:00');
    assert.ok(file('lumenar-trainer.html').equals(readFileSync(pagePath)), 'the page as the build wrote it');
    const dir = mkdtempSync(path.join(tmpdir(), 'lumenar-scorm-'));
    try {
      const out = path.join(dir, 'again.zip');
      execFileSync('/usr/bin/python3', [path.join(here, '../make_scorm.py'), '--page', pagePath, '--mastery-from', path.join(here, '../../view/lms_report.h'), '--out', out]);
      assert.ok(readFileSync(out).equals(readFileSync(zipPath)), 'packed again, the same bytes');
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('imsmanifest.xml: well-formed SCORM 1.2, one organisation, one item, one SCO resource whose files are all listed', async (t) => {
    const context = await browser.newContext();
    t.after(() => context.close());
    const page = await context.newPage();
    const xml = file('imsmanifest.xml').toString('utf8');
    const found = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'application/xml');
      if (doc.getElementsByTagName('parsererror').length) return { error: doc.getElementsByTagName('parsererror')[0].textContent };
      const CP = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2', ADLCP = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
      const all = [...doc.getElementsByTagName('*')];
      const named = (n) => all.filter((e) => e.namespaceURI === CP && e.localName === n);
      const namespaces = new Set();
      for (const e of all) {
        namespaces.add(e.namespaceURI);
        for (const a of e.attributes) if (a.namespaceURI && a.prefix !== 'xmlns' && a.name !== 'xmlns') namespaces.add(a.namespaceURI);
      }
      const root = doc.documentElement;
      const resource = named('resource');
      return {
        root: [root.namespaceURI, root.localName],
        schema: named('schema').map((e) => e.textContent), schemaversion: named('schemaversion').map((e) => e.textContent),
        organizations: named('organizations').map((e) => e.getAttribute('default')),
        organization: named('organization').map((e) => e.getAttribute('identifier')),
        items: named('item').map((e) => e.getAttribute('identifierref')),
        resources: resource.map((e) => ({ id: e.getAttribute('identifier'), type: e.getAttribute('type'), scormtype: e.getAttributeNS(ADLCP, 'scormtype'), href: e.getAttribute('href') })),
        files: named('file').map((e) => e.getAttribute('href')),
        namespaces: [...namespaces].sort(),
        names: all.map((e) => e.localName),
        attributes: all.flatMap((e) => [...e.attributes].map((a) => a.localName)),
      };
    }, xml);
    assert.equal(found.error, undefined, 'well-formed');
    assert.deepEqual(found.root, ['http://www.imsproject.org/xsd/imscp_rootv1p1p2', 'manifest']);
    assert.deepEqual(found.schema, ['ADL SCORM']);
    assert.deepEqual(found.schemaversion, ['1.2']);
    assert.deepEqual(found.organizations, found.organization, 'the default is the one organisation');
    assert.equal(found.organization.length, 1);
    assert.equal(found.resources.length, 1);
    assert.deepEqual(found.items, [found.resources[0].id], 'one item, on the one resource');
    assert.deepEqual(found.resources[0], { id: found.resources[0].id, type: 'webcontent', scormtype: 'sco', href: 'lumenar-trainer.html' });
    const packed = entries().map((e) => e.name).filter((n) => n !== 'imsmanifest.xml');
    assert.deepEqual(found.files.sort(), packed.sort(), 'every file listed, and each listed file packed');
    // SCORM 1.2 alone: the content packaging and ADL 1.2 namespaces, nothing of 2004's.
    assert.deepEqual(found.namespaces, ['http://www.adlnet.org/xsd/adlcp_rootv1p2', 'http://www.imsproject.org/xsd/imscp_rootv1p1p2']);
    for (const name of ['sequencing', 'sequencingCollection', 'completionThreshold', 'presentation', 'objectives', 'data', 'timeLimitAction', 'dataFromLMS'])
      assert.ok(!found.names.includes(name), `no SCORM 2004 element ${name}`);
    assert.ok(!found.attributes.includes('scormType'), 'no SCORM 2004 adlcp:scormType');
  });
});

describe('under a learning platform', () => {
  test('a whole exam round with wrong answers: the score of the round, the status, one interaction per task, the name', async (t) => {
    const { launchData, mastery } = manifestItem();
    const { page, frame } = await launchSco(t, {
      core: { student_name: 'Петров, Пётр', lesson_mode: 'normal', entry: 'ab-initio' },
      launch_data: launchData.replace('length=24', 'length=8'),
      student_data: { mastery_score: mastery },
    });
    let v = await view(frame);
    assert.equal(v.controls.QuizToggle.selected, true, 'straight into the check');
    assert.equal(v.controls.QuizExam.selected, true, 'an exam, as the manifest says');
    assert.equal(v.controls.QuizStudent.text, 'Петров, Пётр');
    assert.equal(await frame.locator('#QuizStudent').isDisabled(), true, 'the name is the platform\'s');
    const launched = await stored(page);
    assert.deepEqual([launched.core.lesson_status, launched.core.exit, launched.core.score.raw, interactionsOf(launched).length], ['incomplete', 'suspend', '', 0],
      'from the launch: incomplete, to be resumed, no score');
    assert.equal(launched.suspend_data, await kept(frame), 'the round kept from the launch');
    for (let task = 1; task <= 8; ++task) {
      await answerTask(frame);
      const cmi = await stored(page);
      const interactions = interactionsOf(cmi);
      assert.equal(interactions.length, task, `task ${task}: one interaction per task done`);
      const right = interactions.reduce((n, i) => n + answersRight(i), 0);
      // 8 tasks in turns: 3 × 6 aspects, 3 × 3 steps, 2 meanings.
      assert.equal(cmi.core.score.raw, task < 8 ? '' : String(Math.round(100 * right / 29)), `task ${task}: the score of the whole round of 29 answers, at its end`);
      if (task === 8) assert.deepEqual([cmi.core.score.min, cmi.core.score.max], ['0', '100']);
      assert.equal(cmi.core.lesson_status, task < 8 ? 'incomplete' : Number(cmi.core.score.raw) >= 80 ? 'passed' : 'failed');
      assert.equal(cmi.core.exit, task < 8 ? 'suspend' : '', `task ${task}: suspended with every commit till the end`);
      assert.ok(cmi.suspend_data.length > 0 && cmi.suspend_data.length <= 4096 && /^[\x21-\x7e]*$/.test(cmi.suspend_data), 'the round kept, short ASCII');
      assert.deepEqual((await calls(page)).at(-1), ['LMSCommit', ''], `task ${task}: committed`);
      assert.equal(cmi.suspend_data, await kept(frame), `task ${task}: the round as it stands`);
    }
    const cmi = await stored(page);
    const interactions = interactionsOf(cmi);
    interactions.forEach((i, n) => {
      assert.match(i.id, n % 3 === 2 ? new RegExp(`^task0${n + 1}_(1|N|ND|NII|NI|NIII)-[A-Z]+$`) : new RegExp(`^task0${n + 1}_[12]-(I|II|III)(-[123])?$`));
      assert.equal(i.type, n % 3 === 0 ? 'performance' : 'choice');
      assert.equal(i.result, i.student_response === i.correct_responses[0].pattern ? 'correct' : 'wrong');
      assert.match(i.latency, /^\d{2,4}:\d\d:\d\d(\.\d{1,2})?$/);
    });
    assert.ok(interactions.some((i) => i.result === 'wrong'), 'some answers wrong');
    v = await view(frame);
    const summary = v.controls.QuizInfo.text;
    const given = Number(summary.match(/Верных ответов: (\d+) из 29\./)[1]);
    assert.equal(cmi.core.score.raw, String(Math.round(100 * given / 29)), 'the score the summary gives');
    assert.ok(given > 0 && Number(cmi.core.score.raw) < 80);
    assert.equal(cmi.core.lesson_status, 'failed');
    assert.equal(cmi.core.exit, '');
    assert.deepEqual(await page.evaluate(() => window.refused), [], 'the platform took every value');
    assert.match(summary, /Студент: Петров, Пётр\./, 'the name on the result');
    await frame.locator('#QuizResult').click();
    assert.match((await view(frame)).sheet.html, /Петров, Пётр/);
    await frame.locator('#sheet-close').click();
    if (process.env.LUMENAR_SCREENSHOT_SCORM) await page.screenshot({ path: process.env.LUMENAR_SCREENSHOT_SCORM });
  });

  test('a round left at task 5 goes on in a new launch at the same task with the same score and answers', async (t) => {
    const launchData = manifestItem().launchData.replace('length=24', 'length=8');
    const first = await launchSco(t, { core: { student_name: 'Петров, Пётр' }, launch_data: launchData });
    for (let task = 1; task <= 4; ++task) await answerTask(first.frame);
    await answerTask(first.frame, { check: false });
    const left = await view(first.frame);
    assert.equal(left.controls.QuizStatus.text, 'Задание 5 из 8');
    await first.page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
    await first.page.waitForFunction(() => window.calls.some(([n]) => n === 'LMSFinish'));
    const kept = await stored(first.page);
    assert.equal(kept.core.exit, 'suspend');
    assert.equal(kept.core.lesson_status, 'incomplete');
    assert.equal(interactionsOf(kept).length, 4);

    const again = await launchSco(t, {
      core: { student_name: 'Петров, Пётр', entry: 'resume', lesson_status: kept.core.lesson_status },
      launch_data: launchData,
      suspend_data: kept.suspend_data,
    });
    const resumed = await view(again.frame);
    assert.equal(resumed.controls.QuizStatus.text, 'Задание 5 из 8', 'the same task');
    assert.deepEqual(resumed.signals.map((s) => s.chosen), left.signals.map((s) => s.chosen), 'the same answers given');
    for (const name of ['QuizExam', 'QuizLength(0)', 'QuizVariant', 'QuizStudent'])
      assert.deepEqual(resumed.controls[name], left.controls[name], name);
    const [asked, ...notices] = resumed.controls.QuizInfo.text.split('\n');
    assert.equal(asked, left.controls.QuizInfo.text, 'the same task asked');
    assert.match(notices.join('\n'), /^Продолжается тур, начатый \d\d\.\d\d\.\d{4} \d\d:\d\d\.$/, 'and the panel says it goes on');
    await again.frame.locator('#QuizCheck').click();
    let cmi = await stored(again.page);
    assert.equal(interactionsOf(cmi).length, 1, 'the new launch reports the task it did');
    assert.match(interactionsOf(cmi)[0].id, /^task05_/, 'task 5');
    for (let task = 6; task <= 8; ++task) await answerTask(again.frame);
    cmi = await stored(again.page);
    // The four tasks' answers count in the score though the new launch reported the other four.
    const right = [...interactionsOf(kept), ...interactionsOf(cmi)].reduce((n, i) => n + answersRight(i), 0);
    assert.deepEqual(interactionsOf(cmi).map((i) => i.id.slice(0, 6)), ['task05', 'task06', 'task07', 'task08']);
    assert.equal(cmi.core.score.raw, String(Math.round(100 * right / 29)));
  });

  test('each answer kept on the platform at once, before its task is done, and nothing in the browser\'s own storage', async (t) => {
    const { page, frame } = await launchSco(t, { core: { student_name: 'Петров, Пётр' }, launch_data: 'length=8' }, {}, { init: countReads });
    const launched = await stored(page);
    const code = await frame.evaluate(() => window.lumenar.read('aspect_choices', 'aspectChoice', 0)[1].code);
    await frame.evaluate((c) => window.lumenar.deliver('QuizAspect', 0, c), code);
    const cmi = await stored(page);
    assert.notEqual(cmi.suspend_data, launched.suspend_data, 'the answer changed the round');
    assert.equal(cmi.suspend_data, await kept(frame), 'the round with its one answer');
    assert.deepEqual((await calls(page)).at(-1), ['LMSCommit', ''], 'and committed');
    assert.equal(interactionsOf(cmi).length, 0, 'no task done yet');
    assert.equal((await view(frame)).controls.QuizStatus.text, 'Задание 1 из 8');
    assert.deepEqual(await frame.evaluate(() => [window.storageReads, localStorage.length]), [0, 0], 'the platform is the one store: the browser\'s neither read nor written');
  });

  // The student tries every aspect of each signal and every meaning before the answer given,
  // which makes the round's text longest.
  const tryEverything = (frame) => frame.evaluate(() => {
    const L = window.lumenar;
    const shown = L.view().controls;
    if (shown.QuizSignal0.visible) {
      for (let s = 0; s < 6; ++s) for (const { code } of L.read('aspect_choices', 'aspectChoice', s)) L.deliver('QuizAspect', s, code);
    } else if (shown.QuizMeanings.visible) {
      L.read('meaning_choices', 'meaningChoice').forEach((m, i) => L.deliver('QuizMeaning', i));
    }
  });
  test('a round of 24 with tasks wrong: what the student knows kept in cmi.suspend_data, within 4096 characters, and back in the attempt\'s review; the attempt offers no other round', async (t) => {
    const { page, frame } = await launchSco(t, { core: { student_name: 'Петров, Пётр' }, launch_data: 'length=24' }, {}, { init: countReads });
    let longest = 0;
    for (let task = 1; task <= 24; ++task) {
      await tryEverything(frame);
      await answerTask(frame);
      const cmi = await stored(page);
      longest = Math.max(longest, cmi.suspend_data.length);
      assert.ok(cmi.suspend_data.length <= 4096 && /^[\x21-\x7e]*$/.test(cmi.suspend_data), `task ${task}: ${cmi.suspend_data.length} characters`);
    }
    const v = await view(frame);
    const progressOf = (text) => text.split('\n').filter((line) => /^(Освоено: |Ещё не освоены )/.test(line));
    const progress = progressOf(v.controls.QuizInfo.text);
    assert.match(progress[0], /^Освоено: 0 из 24 маршрутов, 0 из 26 показаний$/, 'nothing right twice in one round');
    assert.equal(progress.length, 3, 'the routes and the aspects answered wrong still weak');
    assert.equal((await stored(page)).suspend_data, await kept(frame), 'what the student knows kept as the round ended');
    // One round is the attempt: no round of the mistakes offered, no order of the trainer's.
    assert.equal(v.controls.QuizMistakes.visible, false);
    assert.equal(await frame.locator('#QuizMistakes').isVisible(), false);
    assert.equal(await frame.locator('#QuizOrder input').isDisabled(), true);
    assert.deepEqual(await frame.evaluate(() => [window.lumenar.deliver('QuizMistakes'), window.lumenar.deliver('QuizOrder')]), [false, false]);
    assert.deepEqual(await frame.evaluate(() => [window.storageReads, localStorage.length]), [0, 0], 'the browser\'s storage neither read nor written');
    const cmi = await stored(page);
    const review = await launchSco(t, { core: { student_name: 'Петров, Пётр', lesson_mode: 'review', lesson_status: cmi.core.lesson_status }, launch_data: 'length=24', suspend_data: cmi.suspend_data });
    const again = await view(review.frame);
    assert.deepEqual(progressOf(again.controls.QuizInfo.text), progress, 'the same progress in the attempt\'s review');
    assert.equal(again.controls.QuizMistakes.visible, false, 'nor does a review offer the mistakes');
    t.diagnostic(`the longest cmi.suspend_data of the round: ${longest} characters`);
  });

  test('an exam round over, left during its review: the round stays done, nothing asks to resume it', async (t) => {
    const { page, frame } = await launchSco(t, { core: { student_name: 'Петров, Пётр' }, launch_data: 'length=8' });
    for (let task = 1; task <= 8; ++task) await answerTask(frame);
    const done = await stored(page);
    assert.equal(done.core.exit, '');
    await frame.evaluate(() => window.lumenar.deliver('QuizCheck'));  // "Разбор"
    assert.equal((await view(frame)).controls.QuizStatus.text.startsWith('Задание 1 из 8'), true);
    await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
    await page.waitForFunction(() => window.calls.some(([n]) => n === 'LMSFinish'));
    const cmi = await stored(page);
    assert.equal(cmi.core.lesson_status, done.core.lesson_status);
    assert.equal(cmi.core.exit, '', 'a round over is not suspended');
  });

  test('a preview stores "browsed" alone, a review nothing', async (t) => {
    for (const mode of ['browse', 'review']) {
      const { page, frame } = await launchSco(t, { core: { student_name: 'Петров, Пётр', lesson_mode: mode }, launch_data: 'length=8' });
      if (mode === 'browse') {
        for (let task = 1; task <= 3; ++task) await answerTask(frame);
        assert.equal((await view(frame)).controls.QuizStatus.text, 'Задание 4 из 8', `${mode}: the round goes on`);
      } else {
        assert.equal(await frame.locator('#QuizCheck').isDisabled(), true, 'a review takes no answer');
      }
      await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
      await page.waitForFunction(() => window.calls.some(([n]) => n === 'LMSFinish'));
      const writes = (await calls(page)).filter(([n]) => n === 'LMSSetValue' || n === 'LMSCommit');
      assert.deepEqual(writes, mode === 'browse' ? [['LMSSetValue', 'cmi.core.lesson_status', 'browsed'], ['LMSCommit', '']] : [], mode);
      const cmi = await stored(page);
      assert.deepEqual([cmi.core.score.raw, cmi.suspend_data, interactionsOf(cmi).length], ['', '', 0], mode);
    }
  });

  test('the mastery score the platform gives decides passed or failed', async (t) => {
    const round = async (mastery) => {
      const { page, frame } = await launchSco(t, { core: { student_name: 'Петров, Пётр' }, launch_data: 'length=8', student_data: { mastery_score: mastery } });
      for (let task = 1; task <= 8; ++task) await answerTask(frame);
      const cmi = await stored(page);
      return { raw: Number(cmi.core.score.raw), status: cmi.core.lesson_status };
    };
    const none = await round('');
    assert.ok(none.raw > 0 && none.raw < 80, `the answers score ${none.raw}`);
    assert.equal(none.status, 'failed', 'against 80 where the platform gives none');
    for (const [mastery, status] of [[none.raw, 'passed'], [none.raw + 1, 'failed']])
      assert.deepEqual(await round(String(mastery)), { raw: none.raw, status }, `mastery ${mastery}`);
  });

  test('an API that refuses: one plain line in Russian with the code, over no control, and the student goes on', async (t) => {
    const { frame } = await launchSco(t, { core: { student_name: 'Петров, Пётр' }, launch_data: 'length=8' }, { errors: true });
    const line = frame.locator('#platform-failure');
    assert.equal(await line.isVisible(), true, 'the launch\'s first commit refused');
    assert.equal(await line.textContent(), FAILURE);
    for (let task = 1; task <= 3; ++task) await answerTask(frame);
    assert.equal((await view(frame)).controls.QuizStatus.text, 'Задание 4 из 8', 'the round goes on');
    assert.equal(await frame.locator('#platform-failure').count(), 1);
    assert.equal(await line.textContent(), FAILURE, 'shown once');
    // A click at the middle of every control shown that takes input lands on it, not on the line.
    const covered = await frame.evaluate((names) => names.filter((name) => {
      const element = document.getElementById(name.replace('(', '-').replace(')', ''));
      const takesInput = element && (element.matches('button, input, select, textarea') || element.querySelector('button, input, select, textarea'));
      if (!takesInput || !element.getClientRects().length) return false;
      const r = element.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return hit && hit.closest('#platform-failure');
    }), Object.entries((await view(frame)).controls).filter(([, c]) => c.visible).map(([name]) => name));
    assert.deepEqual(covered, [], 'controls under the line');
  });

  test('no API at all: the page as from disk, no error, no message', async (t) => {
    const { frame } = await launchSco(t, {}, { api: false });
    const v = await view(frame);
    assert.equal(v.controls.QuizToggle.selected, false, 'the demonstration');
    assert.equal(v.controls.Info.visible, true);
    assert.equal(await frame.locator('#platform-failure').isVisible(), false);
  });
});

// ---- Under the model of Moodle (moodle.js): a student's sessions in one activity ----------------

// The activity on the harness page; each entry a launch of the package's page in its frame, as
// Moodle's player builds it from the attempt's tracks.
async function moodleActivity(t, settings = {}) {
  const { launchData, mastery } = manifestItem();
  const activity = { launchData: launchData.replace('length=24', 'length=8'), mastery, ...settings };
  const context = await browser.newContext({ viewport: { width: 1352, height: 640 } });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  t.after(async () => {
    await context.close();
    assert.deepEqual(problems, [], 'console messages');
  });
  const open = async (attempts) => {
    await page.goto(`${origin}/harness.html`);
    await page.evaluate(([s, a]) => window.openActivity(s, a), [activity, attempts]);
  };
  await open([]);
  const m = {
    page,
    // "Войти" (or a preview, or with "Начать новую попытку" ticked): the attempt, the mode, the frame.
    async enter(how = {}) {
      const launched = await page.evaluate((h) => window.enterActivity(h), how);
      await page.waitForFunction(() => document.getElementById('sco').contentDocument?.documentElement?.dataset.ready === '1');
      const frame = page.frames().find((f) => f.url().endsWith('/sco/lumenar-trainer.html'));
      return { ...launched, frame };
    },
    // The page left for Moodle's course page: the session closes.
    async leave() {
      await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
      await page.waitForFunction(() => window.calls.some(([n]) => n === 'LMSFinish'));
    },
    // Moodle's page reloaded: what the page says as it closes arrives after the next launch is built.
    async reload() {
      const attempts = await page.evaluate(() => { window.late = true; return window.moodle.attempts; });
      await open(attempts);
    },
    attempts: () => page.evaluate(() => window.moodle.attempts),
    grade: () => page.evaluate(() => window.moodle.grade()),
    calls: () => calls(page),
  };
  return m;
}

const status = (tracks) => tracks?.['cmi.core.lesson_status'];
const taskShown = async (frame) => (await view(frame)).controls.QuizStatus.text;

describe('in a Moodle course with its default settings', () => {
  test('left at task 5 of an exam: the attempt stays incomplete, no score, and the next entry goes on at task 5', async (t) => {
    const moodle = await moodleActivity(t);
    const { frame } = await moodle.enter();
    for (let task = 1; task <= 4; ++task) await answerTask(frame);
    await moodle.leave();
    const [left] = await moodle.attempts();
    assert.deepEqual([status(left), left['cmi.core.score.raw'] ?? '', left['cmi.core.exit']], ['incomplete', '', 'suspend'], 'not failed by the mastery score');
    const again = await moodle.enter();
    assert.deepEqual([again.attempt, again.mode], [1, 'normal'], 'the same attempt, not its review');
    assert.equal(await taskShown(again.frame), 'Задание 5 из 8');
    for (let task = 5; task <= 8; ++task) await answerTask(again.frame);
    await moodle.leave();
    const [done] = await moodle.attempts();
    assert.ok(['passed', 'failed'].includes(status(done)), status(done));
    assert.equal(status(done), Number(done['cmi.core.score.raw']) >= 80 ? 'passed' : 'failed');
    assert.equal(await moodle.grade(), Number(done['cmi.core.score.raw']));
  });

  test('opened and left before the first answer: the attempt is not completed, the next entry is no review', async (t) => {
    const moodle = await moodleActivity(t);
    await moodle.enter();
    await moodle.leave();
    assert.equal(status((await moodle.attempts())[0]), 'incomplete');
    const again = await moodle.enter();
    assert.deepEqual([again.attempt, again.mode], [1, 'normal']);
    await answerTask(again.frame);
    const [attempt] = await moodle.attempts();
    assert.deepEqual([status(attempt), attempt['cmi.interactions.0.id']?.slice(0, 6)], ['incomplete', 'task01'], 'the first task stored in the attempt');
  });

  test('a preview is stored as "browsed", and entering afterwards starts the attempt in normal mode', async (t) => {
    const moodle = await moodleActivity(t);
    const preview = await moodle.enter({ mode: 'browse' });
    assert.equal(preview.mode, 'browse');
    await answerTask(preview.frame);
    await moodle.leave();
    const [browsed] = await moodle.attempts();
    assert.deepEqual([status(browsed), browsed['cmi.core.score.raw'] ?? '', Object.keys(browsed).filter((k) => k.startsWith('cmi.interactions')).length],
      ['browsed', '', 0]);
    const entered = await moodle.enter();
    assert.deepEqual([entered.attempt, entered.mode], [1, 'normal']);
    assert.equal(await taskShown(entered.frame), 'Задание 1 из 8');
  });

  test('no new round in the attempt: after the summary the way is a new attempt, and the check is not left mid-round', async (t) => {
    const moodle = await moodleActivity(t);
    const { frame } = await moodle.enter();
    await answerTask(frame);
    assert.equal(await frame.locator('#QuizToggle').isDisabled(), true, '"Проверка знаний" cannot leave the round');
    assert.equal(await frame.evaluate(() => window.lumenar.deliver('QuizToggle')), false);
    assert.equal(await taskShown(frame), 'Задание 2 из 8', 'the round goes on');
    for (let task = 2; task <= 8; ++task) await answerTask(frame);
    const [over] = await moodle.attempts();
    const v = await view(frame);
    assert.match(v.controls.QuizInfo.text, /Чтобы пройти зачёт снова, начните новую попытку в системе обучения\./);
    assert.equal(await frame.locator('#QuizNext').isDisabled(), true, '"Начать заново" takes no click');
    await frame.evaluate(() => { window.lumenar.deliver('QuizNext'); window.lumenar.deliver('QuizAnswer', 1); window.lumenar.deliver('QuizToggle'); });
    const after = await view(frame);
    assert.equal(after.question.asked, false, 'no question');
    assert.equal(after.controls.QuizInfo.text, v.controls.QuizInfo.text, 'the summary stays');
    await moodle.leave();
    const [kept] = await moodle.attempts();
    assert.deepEqual([status(kept), kept['cmi.core.score.raw']], [status(over), over['cmi.core.score.raw']], 'the exam as it ended');
    const next = await moodle.enter({ newAttempt: true });
    assert.deepEqual([next.attempt, next.mode, await taskShown(next.frame)], [2, 'normal', 'Задание 1 из 8'], 'a new attempt is a new round');
  });

  test('Moodle\'s page reloaded mid-round, before the page\'s last words arrive: the round goes on where it was', async (t) => {
    const moodle = await moodleActivity(t);
    let { frame } = await moodle.enter();
    for (let reload = 1; reload <= 3; ++reload) {
      await answerTask(frame);
      await answerAnyByCore(frame);  // the next task answered, not yet given
      const before = await view(frame);
      await moodle.reload();
      ({ frame } = await moodle.enter());
      const after = await view(frame);
      assert.equal(after.controls.QuizStatus.text, `Задание ${reload + 1} из 8`, `reload ${reload}`);
      assert.deepEqual(after.signals.map((s) => s.chosen), before.signals.map((s) => s.chosen), `reload ${reload}: the answers given`);
    }
  });

  test('an attempt finished opens in review: its result shown, said to be a review, nothing stored', async (t) => {
    const moodle = await moodleActivity(t);
    const { frame } = await moodle.enter();
    for (let task = 1; task <= 8; ++task) await answerTask(frame);
    const summary = (await view(frame)).controls.QuizInfo.text;
    await moodle.leave();
    const [finished] = await moodle.attempts();
    const review = await moodle.enter();
    assert.equal(review.mode, 'review');
    const v = await view(review.frame);
    const [, ...rest] = v.controls.QuizInfo.text.split('\n');
    assert.equal(rest[0], 'Просмотр попытки: результат сохранён в системе обучения и здесь не меняется.');
    const given = summary.match(/Верных ответов: \d+ из 29\./)[0];
    assert.ok(rest.includes(given), `the attempt's result: ${given}`);
    assert.equal(await review.frame.locator('#QuizNext').isDisabled(), true);
    await review.frame.locator('#QuizCheck').click();  // "Разбор": the attempt's tasks one by one
    assert.match(await taskShown(review.frame), /^Задание 1 из 8/);
    assert.equal(await review.frame.locator('#QuizNext').isDisabled(), false);
    await moodle.leave();
    assert.deepEqual((await moodle.calls()).filter(([n]) => n === 'LMSSetValue' || n === 'LMSCommit'), [], 'nothing set in a review');
    assert.deepEqual((await moodle.attempts())[0], finished);
  });

  test('the name as Moodle gives it, first name first, under "Студент:"', async (t) => {
    const moodle = await moodleActivity(t);
    const { frame } = await moodle.enter();
    const v = await view(frame);
    assert.equal(v.controls.QuizStudent.text, 'Пётр Петров');
    assert.equal(v.controls.QuizStudentLabel.text, 'Студент:');
  });
});
