// A document just large enough for the page's own code to build its start in Node, as it builds it
// in the browser, and to write what it built out again: the markup of the page's root and a style
// sheet with what the code set through the elements' style objects. The build carries the start
// this way, so the browser parses it with the page, as it would a static page, instead of the
// script building it before the first frame (write_start.mjs).
//
// It knows only what the start uses, and stops on anything else: a property of an element or of
// the document that it does not know, set or read, is an error, so the start it writes is the one
// the page's code built or none at all. It writes only the root's content: what the start sets on
// the root itself, on the document's element and elsewhere the page sets again as it starts.

const VOID = new Set(['input', 'br', 'img', 'meta', 'link', 'hr', 'wbr']);

// Properties that stand for an attribute, as the browser reflects them.
const STRINGS = {
  id: 'id', className: 'class', type: 'type', step: 'step', title: 'title', name: 'name', min: 'min', max: 'max',
  value: 'value', autocomplete: 'autocomplete', role: 'role',
};
const BOOLEANS = { hidden: 'hidden', inert: 'inert', disabled: 'disabled', checked: 'checked' };
const NUMBERS = { tabIndex: 'tabindex', maxLength: 'maxlength' };

const kebab = (name) => name.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());

// What the code sets as el.style.left or el.style.setProperty('--x', ...), in the order set.
function styleDeclaration() {
  const properties = new Map();
  const methods = {
    setProperty: (name, value) => { properties.set(name, String(value)); },
    removeProperty: (name) => { properties.delete(name); },
    getPropertyValue: (name) => properties.get(name) ?? '',
  };
  return {
    properties,
    style: new Proxy({}, {
      get(_, name) {
        if (typeof name !== 'string') return undefined;
        if (name in methods) return methods[name];
        return properties.get(kebab(name)) ?? '';
      },
      set(_, name, value) {
        if (value === '' || value === null) properties.delete(kebab(name));
        else properties.set(kebab(name), String(value));
        return true;
      },
    }),
  };
}

class Text {
  constructor(data) {
    this.data = data;
    this.parent = null;
  }
}

class Element {
  constructor(tag) {
    this.tag = tag.toLowerCase();
    this.attributes = new Map();
    this.childNodes = [];
    this.parent = null;
    const { properties, style } = styleDeclaration();
    this.styleProperties = properties;
    this.style = style;
    this.dataset = new Proxy({}, {
      get: (_, name) => (typeof name === 'string' ? this.getAttribute('data-' + kebab(name)) ?? undefined : undefined),
      set: (_, name, value) => { this.setAttribute('data-' + kebab(name), value); return true; },
    });
    // A canvas draws nothing here: the page paints its picture from the start's list itself.
    if (this.tag === 'canvas') this.getContext = () => new Proxy({}, { get: () => () => {}, set: () => true });
    this.span = null;  // where its content lies in the markup it was read from
    const tokens = () => (this.getAttribute('class') || '').split(/\s+/).filter(Boolean);
    const setTokens = (list) => this.setAttribute('class', list.join(' '));
    this.classList = {
      add: (...names) => setTokens([...new Set([...tokens(), ...names])]),
      remove: (...names) => setTokens(tokens().filter((t) => !names.includes(t))),
      toggle: (name, force) => {
        const on = force === undefined ? !tokens().includes(name) : Boolean(force);
        if (on) this.classList.add(name); else this.classList.remove(name);
        return on;
      },
      contains: (name) => tokens().includes(name),
    };
  }

  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  removeAttribute(name) { this.attributes.delete(name); }
  hasAttribute(name) { return this.attributes.has(name); }
  toggleAttribute(name, force) {
    const on = force === undefined ? !this.attributes.has(name) : Boolean(force);
    if (on) this.attributes.set(name, ''); else this.attributes.delete(name);
    return on;
  }

  get textContent() {
    return this.childNodes.map((n) => (n instanceof Text ? n.data : n.textContent)).join('');
  }
  set textContent(value) {
    this.replaceChildren();
    if (value !== '') this.adopt(new Text(String(value)), null);
  }
  get parentElement() { return this.parent; }
  set scrollTop(_) {}  // nothing scrolls here
  get scrollTop() { return 0; }

  // Puts a node (moved from wherever it was) before `next`, or last.
  adopt(node, next) {
    if (node.parent) node.parent.childNodes.splice(node.parent.childNodes.indexOf(node), 1);
    node.parent = this;
    const at = next === null ? this.childNodes.length : this.childNodes.indexOf(next);
    if (at < 0) throw new Error('start_dom: insertBefore a node that is not a child');
    this.childNodes.splice(at, 0, node);
  }
  node(value) { return typeof value === 'string' ? new Text(value) : value; }
  append(...nodes) { for (const n of nodes) this.adopt(this.node(n), null); }
  insertBefore(node, next) { this.adopt(node, next); return node; }
  after(...nodes) {
    const siblings = this.parent.childNodes;
    let at = siblings.indexOf(this) + 1;
    while (at < siblings.length && nodes.includes(siblings[at])) at += 1;
    const next = siblings[at] || null;
    for (const n of nodes) this.parent.adopt(this.node(n), next);
  }
  remove() { if (this.parent) this.parent.childNodes.splice(this.parent.childNodes.indexOf(this), 1); this.parent = null; }
  replaceChildren(...nodes) {
    for (const n of this.childNodes) n.parent = null;
    this.childNodes = [];
    this.append(...nodes);
  }
  addEventListener() {}
  removeEventListener() {}
  focus() {}

  *descendants() {
    for (const n of this.childNodes) {
      if (!(n instanceof Element)) continue;
      yield n;
      yield* n.descendants();
    }
  }
}

// Each reflected property as the browser has it.
for (const [property, attribute] of Object.entries(STRINGS)) {
  Object.defineProperty(Element.prototype, property, {
    get() { return this.getAttribute(attribute) ?? ''; },
    set(value) { this.setAttribute(attribute, value); },
  });
}
for (const [property, attribute] of Object.entries(BOOLEANS)) {
  Object.defineProperty(Element.prototype, property, {
    get() { return this.hasAttribute(attribute); },
    set(value) { this.toggleAttribute(attribute, Boolean(value)); },
  });
}
for (const [property, attribute] of Object.entries(NUMBERS)) {
  Object.defineProperty(Element.prototype, property, {
    get() { const v = this.getAttribute(attribute); return v === null ? -1 : Number(v); },
    set(value) { this.setAttribute(attribute, String(Math.trunc(value))); },
  });
}
Object.defineProperty(Element.prototype, 'spellcheck', {
  get() { return this.getAttribute('spellcheck') !== 'false'; },
  set(value) { this.setAttribute('spellcheck', value ? 'true' : 'false'); },
});

// An element or the document as the page's code sees it (`what` names it): what it does not know
// is an error, read or set.
function guarded(object, what) {
  Object.preventExtensions(object);
  return new Proxy(object, {
    get(target, name, receiver) {
      if (typeof name === 'string' && !(name in target) && name !== 'then')
        throw new Error(`start_dom: the start reads ${what}.${name}, which this document does not have`);
      return Reflect.get(target, name, receiver);
    },
    set(target, name, value, receiver) {
      if (!(name in target)) throw new Error(`start_dom: the start sets ${what}.${name}, which this document does not have`);
      return Reflect.set(target, name, value, receiver);
    },
  });
}

const escapeText = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/\u00a0/g, '&nbsp;');
const escapeAttribute = (s) => s.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/\u00a0/g, '&nbsp;');
const unescape = (s) => s.replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&nbsp;/g, '\u00a0').replace(/&amp;/g, '&');

// A document with the elements of the page's body, as the template of the page has it (a
// template's content stays text: it is no part of the document).
export function startDocument(page) {
  const byId = new Map();
  const document = {};
  const make = (tag) => guarded(new Element(tag), tag);
  const html = make('html');
  const body = make('body');
  html.append(body);
  const from = page.indexOf('<body>') + '<body>'.length, to = page.indexOf('</body>');
  if (from < '<body>'.length || to < from) throw new Error('start_dom: the page has no body');
  // The markup read as the browser reads it: tags, their attributes, the text and blanks.
  const open = [body];
  const token = /<\/([a-z0-9-]+)\s*>|<(template)\b[^>]*>[\s\S]*?<\/template>|<([a-z0-9-]+)((?:\s+[a-z-]+(?:="[^"]*")?)*)\s*>|([^<]+)/gy;
  token.lastIndex = from;
  let m;
  while (token.lastIndex < to && (m = token.exec(page))) {
    if (m[1]) {
      const el = open.pop();
      if (el.tag !== m[1]) throw new Error(`start_dom: </${m[1]}> closes <${el.tag}>`);
      el.span[1] = m.index;
    } else if (m[2]) {
      open.at(-1).append(unescape(m[0]));
    } else if (m[3]) {
      const el = make(m[3]);
      for (const a of m[4].matchAll(/([a-z-]+)(?:="([^"]*)")?/g)) el.setAttribute(a[1], unescape(a[2] ?? ''));
      el.span = [token.lastIndex, token.lastIndex];
      open.at(-1).append(el);
      if (!VOID.has(el.tag)) open.push(el);
    } else {
      open.at(-1).append(unescape(m[5]));
    }
  }
  if (token.lastIndex !== to) throw new Error(`start_dom: cannot read the page at ${page.slice(token.lastIndex, token.lastIndex + 40)}`);
  if (open.length !== 1) throw new Error(`start_dom: <${open.at(-1).tag}> is not closed`);
  const given = new Set(body.descendants());

  Object.assign(document, {
    documentElement: html,
    body,
    title: '',
    activeElement: null,
    createElement: make,
    addEventListener() {},
    removeEventListener() {},
    // An element of the markup, or a stand-in for one of the page's in its templates (its
    // dialogs), which the start only holds: the page asks only for elements it has.
    getElementById(id) {
      for (const el of body.descendants()) if (el.id === id) return el;
      if (!byId.has(id)) {
        const el = make('div');
        el.id = id;
        byId.set(id, el);
      }
      return byId.get(id);
    },
  });
  return { document: guarded(document, 'document'), given };
}

// The markup of `root`'s content and the style sheet of what was set through style objects. An
// element the start added directly to one of the given ones is marked data-carried, so that the
// page can take it away again; an element with a style has a rule of its own (by its id, or by a
// number given it here), more specific than any rule of the page's own (which name the root at
// most once), so that it wins where the style it stands for would; a number given as an attribute
// weighs less than an id, so that rule names the root twice.
export function writeStart(root, given) {
  const rules = [];
  let unnamed = 0;
  const elementMarkup = (el) => {
    const attributes = new Map(el.attributes);
    if (!given.has(el) && given.has(el.parent)) attributes.set('data-carried', '');
    // A carried input shows the start, never what a browser that restores a form on reloading
    // remembers of the last visit.
    if (el.tag === 'input') attributes.set('autocomplete', 'off');
    if (el.styleProperties.size) {
      let selector;
      if (el.id) {
        if (!/^[A-Za-z][\w-]*$/.test(el.id)) throw new Error(`start_dom: id ${el.id} is no plain name`);
        selector = '#root #' + el.id;
      } else {
        unnamed += 1;
        attributes.set('data-carried-style', String(unnamed));
        selector = `#root#root [data-carried-style="${unnamed}"]`;
      }
      rules.push(selector + ' { ' + [...el.styleProperties].map(([p, v]) => `${p}: ${v};`).join(' ') + ' }');
    }
    const open = '<' + el.tag + [...attributes].map(([a, v]) => (v === '' ? ' ' + a : ` ${a}="${escapeAttribute(v)}"`)).join('') + '>';
    if (VOID.has(el.tag)) return open;
    return open + content(el) + '</' + el.tag + '>';
  };
  const content = (el) => el.childNodes.map((n) => (n instanceof Text ? escapeText(n.data) : elementMarkup(n))).join('');
  const markup = content(root);
  return { markup, style: rules.join('\n') + '\n' };
}
