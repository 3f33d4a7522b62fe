  // ---- The module's answers, read by the names its schema gives them -------------------------

  // The module writes every answer into one buffer of numbers as records; its schema says, for
  // each record, its size and where each field lies and what it holds, and the numbers of the
  // core's enumerations. The script reads every record by these names and knows no offset of its
  // own. The schema comes with the module (SCHEMA, from the module's schema() at build time).

  let core;     // the module's exports, each call watched for the module stopping
  let schema;   // records, enums and counts, as the module describes them
  let decoder;
  const texts = new Map();
  const recordReaders = new Map();

  function numbers() {
    return new Float64Array(core.memory.buffer, core.out_data(), core.out_size());
  }
  // Told each record a call's answer holds, as it is read: how the build keeps the start's answers.
  let onRecord = null;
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

  // The module stops (a trap) when an answer does not fit its buffer or a call makes no sense,
  // and leaves its reason behind: the page reports it and goes no further.
  function stopped(message) {
    document.documentElement.dataset.failed = message;
    console.error('the trainer stopped: ' + message);
  }
  function watched(exports) {
    const reason = () => {
      const at = exports.failure(), length = exports.failure_size();
      return length ? decoder.decode(new Uint8Array(exports.memory.buffer, at, length)) : '';
    };
    const wrapped = {};
    for (const [name, value] of Object.entries(exports)) {
      if (typeof value !== 'function') {
        wrapped[name] = value;
        continue;
      }
      wrapped[name] = (...args) => {
        try {
          return value(...args);
        } catch (e) {
          if (!(e instanceof WebAssembly.RuntimeError)) throw e;
          const message = reason() || String(e.message);
          stopped(message);
          throw new Error(message);
        }
      };
    }
    return wrapped;
  }

  function readSchema() {
    schema = SCHEMA;
  }

  // A function that reads one record at an offset of the numbers into an object, field by field.
  function recordReader(name) {
    let read = recordReaders.get(name);
    if (read) return read;
    const record = schema.records[name];
    if (!record) throw new Error(`the module writes no record ${name}`);
    const fields = Object.entries(record.fields).map(([field, { at, type }]) => {
      switch (type) {
        case 'number': return (n, o, r) => { r[field] = n[o + at]; };
        case 'flag': return (n, o, r) => { r[field] = n[o + at] === 1; };
        case 'text': return (n, o, r) => { r[field] = text(n[o + at], n[o + at + 1]); };
        case 'builtText': return (n, o, r) => { r[field] = liveText(n[o + at], n[o + at + 1]); };
        case 'box': return (n, o, r) => { r[field] = { left: n[o + at], top: n[o + at + 1], width: n[o + at + 2], height: n[o + at + 3] }; };
        case 'point': return (n, o, r) => { r[field] = { x: n[o + at], y: n[o + at + 1] }; };
        default: throw new Error(`the record ${name} has a field ${field} of a type the page does not know: ${type}`);
      }
    });
    read = (n, o) => {
      const r = {};
      for (const f of fields) f(n, o, r);
      return r;
    };
    recordReaders.set(name, read);
    return read;
  }

  // The records of the buffer in the order a call wrote them. The script and the module agree on
  // every answer's length, or the page stops at once.
  function records(what) {
    if (carried) return carriedRecords(what);
    const n = numbers();
    let o = 0;
    const take = (name) => {
      const size = schema.records[name]?.size;
      const read = recordReader(name);
      if (o + size > n.length) throw new Error(`the core's ${what} ends before its ${name} record`);
      const r = read(n, o);
      o += size;
      onRecord?.(name, r);
      return r;
    };
    return recordsReader(take, () => {
      if (o !== n.length) throw new Error(`the core's ${what} holds ${n.length} numbers, not ${o}`);
    });
  }

  // An answer's records, read by name one after the other (`take`), to its end (`end` checks that
  // nothing is left).
  function recordsReader(take, end) {
    return {
      take,
      takeMany(name, count) {
        const list = [];
        for (let i = 0; i < count; ++i) list.push(take(name));
        return list;
      },
      end,
    };
  }

  // A call that writes `count` records of one kind (its return value): the records.
  function read(call, name, ...args) {
    const count = core[call](...args);
    const r = records(call);
    const list = r.takeMany(name, count);
    r.end();
    return list;
  }

  // The answer to an event or to start-up: what to bring up to date, the timers' commands, the
  // areas to repaint and what to paint in them.
  function readUpdate(what) {
    const r = records(what);
    const update = r.take('update');
    const commands = r.takeMany('timer', schema.counts.timers);
    const areas = r.takeMany('area', update.areas).map((a) => a.box);
    const primitives = r.takeMany('primitive', update.primitives);
    r.end();
    return { update, commands, areas, primitives };
  }

  // The answer to view(): every control in the table's order, the signals, the focus order, the
  // knowledge check, the question asked, the guide and the results' sheet.
  function readViewAnswer() {
    const r = records('view');
    const v = {
      controls: r.takeMany('controlView', schema.counts.controls),
      signals: r.takeMany('signalView', schema.counts.signals),
      entries: r.takeMany('focusEntry', schema.counts.focusStops).map((e) => e.control),
      quiz: r.take('quizView'),
      question: r.take('question'),
      guide: r.take('guide'),
      sheet: r.take('sheet'),
    };
    r.end();
    return v;
  }

  // ---- The start, carried by the page ------------------------------------------------------

  // The build runs the page's start once on the module and carries the elements it built as
  // markup, and the answers the page reads before its module runs (its tables and the first
  // picture) record by record, each as its fields' values in the schema's order
  // (write_start.mjs). The page shows the start from them while the module compiles, through a
  // stand-in that answers exactly those calls in exactly that order; then it asks the module
  // itself.
  let carried = null;  // the answer being read, while the stand-in answers

  function carriedCore(answers) {
    let next = 0;
    const standIn = {};
    for (const [call] of answers) {
      standIn[call] = (...args) => {
        const answer = answers[next];
        if (!answer || answer[0] !== call || JSON.stringify(answer[1]) !== JSON.stringify(args))
          throw new Error(`the start the page carries answers ${answer ? answer[0] : 'nothing more'}, not ${call}`);
        next += 1;
        carried = { what: call, records: answer[3], next: 0 };
        return answer[2];
      };
    }
    return standIn;
  }

  function carriedRecords(what) {
    const answer = carried;
    if (answer.what !== what) throw new Error(`the start the page carries has no answer ${what} here`);
    const take = (name) => {
      const row = answer.records[answer.next];
      if (!row || row[0] !== name) throw new Error(`the carried ${what} has no ${name} record here`);
      answer.next += 1;
      const r = {};
      Object.keys(schema.records[name].fields).forEach((field, i) => { r[field] = row[i + 1]; });
      return r;
    };
    return recordsReader(take, () => {
      if (answer.next !== answer.records.length) throw new Error(`the carried ${what} holds more records`);
    });
  }

  // From here on the module answers.
  function answerFromModule(exports) {
    core = exports;
    carried = null;
  }

  function css(rgb) {
    return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
  }
