  // ---- The module, deflated by the build ------------------------------------------------------

  // The build deflates the module (a raw DEFLATE stream, as zlib writes it) to about a third of
  // its size, and the browser reads and parses the page that much sooner before its first frame.
  // Inflated here, once, after that frame: every browser the page runs in can, where not every
  // one has a DecompressionStream. `size` is the module's own size.

  // The base lengths and distances of the codes, and their extra bits, as DEFLATE defines them:
  // the extra bits grow by one every four lengths and every two distances.
  const LENGTH_EXTRA = [], LENGTH_BASE = [], DISTANCE_EXTRA = [], DISTANCE_BASE = [];
  for (let i = 0, base = 3; i < 28; ++i) {
    LENGTH_EXTRA.push(i < 8 ? 0 : (i >> 2) - 1);
    LENGTH_BASE.push(base);
    base += 1 << LENGTH_EXTRA[i];
  }
  LENGTH_EXTRA.push(0);
  LENGTH_BASE.push(258);
  for (let i = 0, base = 1; i < 30; ++i) {
    DISTANCE_EXTRA.push(i < 2 ? 0 : (i >> 1) - 1);
    DISTANCE_BASE.push(base);
    base += 1 << DISTANCE_EXTRA[i];
  }
  // The order in which a dynamic block gives the lengths of its code lengths' code.
  const CODE_LENGTH_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical Huffman code from its lengths, as a table looked up by the next bits of the
  // stream, as many as its longest code has: each entry the symbol whose code those bits begin
  // with and its code's length (symbol << 4 | length). The stream gives a code's bits first to
  // last from the lowest bit on, so each code stands in the table reversed.
  function huffmanTable(lengths) {
    const counts = new Uint16Array(16), next = new Uint16Array(16);
    let longest = 0;
    for (const length of lengths) {
      counts[length] += 1;
      longest = Math.max(longest, length);
    }
    counts[0] = 0;
    for (let length = 1, c = 0; length < 16; ++length) {
      c = (c + counts[length - 1]) << 1;
      next[length] = c;
    }
    const table = new Uint32Array(1 << longest);
    lengths.forEach((length, s) => {
      if (!length) return;
      let c = next[length]++, reversed = 0;
      for (let i = 0; i < length; ++i, c >>= 1) reversed = (reversed << 1) | (c & 1);
      for (let i = reversed; i < table.length; i += 1 << length) table[i] = (s << 4) | length;
    });
    return { table, mask: (1 << longest) - 1, longest };
  }
  const FIXED_LITERALS = huffmanTable(Array.from({ length: 288 }, (_, i) => (i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8)));
  const FIXED_DISTANCES = huffmanTable(new Array(30).fill(5));

  function inflate(data, size) {
    const out = new Uint8Array(size);
    const end = data.length;
    // The bits come from the first byte's lowest on. Reading a code looks ahead as far as the
    // longest code, past the end too, where it finds zeros; a whole stream never takes those
    // bits, and one cut short is caught by its length at the end.
    let at = 0, pos = 0, buffer = 0, held = 0;
    const damaged = () => new Error('the page\'s module is damaged');
    const reader = {
      bits(n) {
        while (held < n) {
          buffer |= (at < end ? data[at] : 0) << held;
          at += 1;
          held += 8;
        }
        const value = buffer & ((1 << n) - 1);
        buffer >>>= n;
        held -= n;
        return value;
      },
      symbol({ table, mask, longest }) {
        while (held < longest) {
          buffer |= (at < end ? data[at] : 0) << held;
          at += 1;
          held += 8;
        }
        const entry = table[buffer & mask];
        const length = entry & 15;
        if (!length) throw damaged();
        buffer >>>= length;
        held -= length;
        return entry >>> 4;
      },
    };
    // A dynamic block's own codes, given by the lengths of their codes, themselves coded.
    const dynamic = () => {
      const literalCount = reader.bits(5) + 257, distanceCount = reader.bits(5) + 1, codeLengthCount = reader.bits(4) + 4;
      const codeLengths = new Array(19).fill(0);
      for (let i = 0; i < codeLengthCount; ++i) codeLengths[CODE_LENGTH_ORDER[i]] = reader.bits(3);
      const lengthCode = huffmanTable(codeLengths);
      const lengths = [];
      while (lengths.length < literalCount + distanceCount) {
        const s = reader.symbol(lengthCode);
        if (s < 16) lengths.push(s);
        else {
          if (s === 16 && !lengths.length) throw damaged();
          const length = s === 16 ? lengths.at(-1) : 0;
          const repeat = s === 16 ? 3 + reader.bits(2) : s === 17 ? 3 + reader.bits(3) : 11 + reader.bits(7);
          for (let i = 0; i < repeat; ++i) lengths.push(length);
        }
      }
      if (lengths.length !== literalCount + distanceCount) throw damaged();
      return [huffmanTable(lengths.slice(0, literalCount)), huffmanTable(lengths.slice(literalCount))];
    };
    let last;
    do {
      last = reader.bits(1);
      const type = reader.bits(2);
      if (type === 0) {
        // Stored: from the next whole byte, its length and that many bytes as they are.
        at -= held >> 3;
        buffer = held = 0;
        const length = data[at] | (data[at + 1] << 8);
        at += 4;
        if (at + length > end || pos + length > size) throw damaged();
        out.set(data.subarray(at, at + length), pos);
        at += length;
        pos += length;
        continue;
      }
      if (type === 3) throw damaged();
      const [literals, distances] = type === 1 ? [FIXED_LITERALS, FIXED_DISTANCES] : dynamic();
      for (;;) {
        // A literal, the end, or a length.
        const s = reader.symbol(literals);
        if (s < 256) {
          if (pos >= size) throw damaged();
          out[pos++] = s;
          continue;
        }
        if (s === 256) break;
        const l = s - 257;
        if (l >= LENGTH_BASE.length) throw damaged();
        const length = LENGTH_BASE[l] + reader.bits(LENGTH_EXTRA[l]);
        const d = reader.symbol(distances);
        if (d >= DISTANCE_BASE.length) throw damaged();
        const distance = DISTANCE_BASE[d] + reader.bits(DISTANCE_EXTRA[d]);
        if (distance > pos || pos + length > size) throw damaged();
        // A copy from as far back as it reaches: where it overlaps what it writes, it repeats the
        // bytes from there, in runs no longer than the distance.
        for (let done = 0; done < length;) {
          const run = Math.min(length - done, distance);
          out.copyWithin(pos, pos - distance, pos - distance + run);
          pos += run;
          done += run;
        }
      }
    } while (!last);
    if (pos !== size) throw damaged();
    return out;
  }
