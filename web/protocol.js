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
    const n = numbers();
    let o = 0;
    const take = (name) => {
      const size = schema.records[name]?.size;
      const read = recordReader(name);
      if (o + size > n.length) throw new Error(`the core's ${what} ends before its ${name} record`);
      const r = read(n, o);
      o += size;
      return r;
    };
    return {
      take,
      takeMany(name, count) {
        const list = [];
        for (let i = 0; i < count; ++i) list.push(take(name));
        return list;
      },
      end() {
        if (o !== n.length) throw new Error(`the core's ${what} holds ${n.length} numbers, not ${o}`);
      },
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

  function css(rgb) {
    return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
  }
