// Moodle's SCORM activity of one SCO as its server and its SCORM 1.2 player treat a student's
// sessions, with Moodle's default settings: grading method "highest grade", attempts graded
// "highest attempt", "mastery score overrides status" on, no forced new attempt, unlimited
// attempts. Written from Moodle's documented behaviour for the package's tests; the harness puts
// scorm-again's API (the values and their checks) in front of it.
//
// What the tests lean on:
// - A launch picks the attempt and the mode: "Войти" opens the last attempt in normal mode, but
//   an attempt whose status is "completed", "passed" or "failed" is finished, and then the student
//   gets review mode unless they ask for a new attempt. A preview opens the last attempt in browse.
// - The values a launch starts with are the attempt's tracks: the status ("not attempted" where
//   none is stored), the score, the round kept; cmi.core.entry is "ab-initio" for an attempt with
//   no status stored, "resume" where the exit stored is "suspend", "" otherwise.
// - A commit stores what the page set (in review mode nothing). Closing the session (LMSFinish)
//   first turns "not attempted" into "completed", then in normal mode with credit, where a mastery
//   score and a score are given, overrides the status with "passed" or "failed" by the score; a
//   browsed status comes only from "not attempted", which the first rule has already changed.
// - The attempt's grade is its score; the activity's grade under "highest attempt" the highest of
//   them, under "last attempt" the score of the last attempt whose status is "completed" or
//   "passed".
'use strict';

window.MoodleActivity = class MoodleActivity {
  constructor({ mastery = '', launchData = '', student = 'Пётр Петров', whatGrade = 'highest' } = {}) {
    Object.assign(this, { mastery, launchData, student, whatGrade });
    this.attempts = [];  // the tracks of each attempt: element → value
  }

  static finished(tracks) {
    return ['completed', 'passed', 'failed'].includes(tracks?.['cmi.core.lesson_status']);
  }

  // A launch from the activity's page: its attempt, its mode and the cmi the player starts with.
  launch({ mode = 'normal', newAttempt = false } = {}) {
    let attempt = Math.max(1, this.attempts.length);
    if (mode === 'normal' && MoodleActivity.finished(this.attempts[attempt - 1])) {
      if (newAttempt) attempt += 1;
      else mode = 'review';
    }
    const tracks = this.attempts[attempt - 1] ?? {};
    const status = tracks['cmi.core.lesson_status'] ?? '';
    const entry = status === '' ? 'ab-initio' : tracks['cmi.core.exit'] === 'suspend' ? 'resume' : '';
    const cmi = {
      core: {
        student_id: 'student', student_name: this.student, lesson_mode: mode, credit: mode === 'normal' ? 'credit' : 'no-credit',
        entry, lesson_status: status || 'not attempted',
        score: { raw: tracks['cmi.core.score.raw'] ?? '', min: tracks['cmi.core.score.min'] ?? '', max: tracks['cmi.core.score.max'] ?? '' },
      },
      suspend_data: tracks['cmi.suspend_data'] ?? '',
      launch_data: this.launchData,
      student_data: { mastery_score: this.mastery },
    };
    return { attempt, mode, cmi };
  }

  // A commit's request: the values set, stored as the attempt's tracks.
  store(session, values) {
    if (session.mode === 'review') return;
    const tracks = (this.attempts[session.attempt - 1] ??= {});
    Object.assign(tracks, values);
  }

  // LMSFinish: the player's rules for a closing session, then its request.
  close(session, values) {
    const v = { ...values };
    if (v['cmi.core.lesson_status'] === 'not attempted') v['cmi.core.lesson_status'] = 'completed';
    if (session.mode === 'normal' && this.mastery !== '' && (v['cmi.core.score.raw'] ?? '') !== '')
      v['cmi.core.lesson_status'] = Number(v['cmi.core.score.raw']) >= Number(this.mastery) ? 'passed' : 'failed';
    this.store(session, v);
  }

  // The grade in the gradebook: '' where no attempt counts.
  grade() {
    const scored = this.attempts.filter((t) => (t['cmi.core.score.raw'] ?? '') !== '');
    if (this.whatGrade === 'last') {
      const last = this.attempts.filter((t) => ['completed', 'passed'].includes(t['cmi.core.lesson_status'])).at(-1);
      return last ? Number(last['cmi.core.score.raw'] || 0) : '';
    }
    return scored.length ? Math.max(...scored.map((t) => Number(t['cmi.core.score.raw']))) : '';
  }
};
