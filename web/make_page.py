#!/usr/bin/python3
"""Assembles the trainer's page: one HTML file with the WebAssembly module, the script, the style
sheet and subsets of the Liberation fonts embedded, under a Content-Security-Policy that admits
exactly the inline script and style it carries (by their hashes) and the compiling of the module.

Debian's python3 with python3-fonttools and python3-brotli, and Debian's terser where given; nothing else.
"""
import argparse
import base64
import hashlib
import io
import json
import os
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The face names of the page, each from one Debian font file (package fonts-liberation2).
FACE_FILES = {
    'sans-regular': ('LiberationSans-Regular.ttf', 'Liberation Sans', 400),
    'sans-bold': ('LiberationSans-Bold.ttf', 'Liberation Sans', 700),
    'mono-bold': ('LiberationMono-Bold.ttf', 'Liberation Mono', 700),
}


def read_texts(path):
    """The core's list of every text it can show: one 'face<TAB>text' per line."""
    by_face = {face: set() for face in FACE_FILES}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            face, text = line.split('\t', 1)
            if face not in by_face:
                sys.exit(f'make_page: unknown face {face!r} in {path}')
            by_face[face].update(text)
    return by_face


def subset_woff2(font_path, characters):
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['kern']
    options.name_IDs = [1, 2]  # family and style only
    options.drop_tables += ['FFTM']
    font = TTFont(font_path, recalcTimestamp=False)  # the same bytes from every build
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=''.join(sorted(characters)))
    subsetter.subset(font)
    missing = [c for c in characters if ord(c) not in font.getBestCmap()]
    if missing:
        sys.exit(f'make_page: {font_path} has no glyph for {"".join(missing)!r}')
    out = io.BytesIO()
    font.flavor = 'woff2'
    font.save(out)
    return out.getvalue()


def metrics_of(font_path):
    font = TTFont(font_path)
    em = font['head'].unitsPerEm
    hhea = font['hhea']
    x_advance = font['hmtx'][font.getBestCmap()[ord('x')]][0]
    return {'ascent': hhea.ascent / em, 'descent': -hhea.descent / em, 'lineGap': hhea.lineGap / em,
            'xAdvance': x_advance / em}


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode() + "'"


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--template', required=True)
    ap.add_argument('--script', required=True, action='append',
                    help='a part of the script; the parts are joined in the order given, inside one function')
    ap.add_argument('--style', required=True)
    ap.add_argument('--wasm', required=True)
    ap.add_argument('--schema', required=True, help="the module's schema of its records (write_schema.mjs)")
    ap.add_argument('--texts', required=True)
    ap.add_argument('--fonts', required=True, help='folder of the Liberation font files')
    ap.add_argument('--icon', required=True)
    ap.add_argument('--minify', metavar='TERSER',
                    help="Debian's terser, to write the script without its comments and with short local names")
    ap.add_argument('--faces-in-style', action='store_true',
                    help='the faces as data: URLs in the style sheet, as a plain page would carry them')
    ap.add_argument('--out', required=True)
    args = ap.parse_args()

    characters = read_texts(args.texts)
    # The faces go to the script, which hands their bytes to the browser (FontFace) as it starts:
    # the browser takes them at once, where a data: URL in the style sheet is fetched and decoded
    # first.
    faces = []
    metrics = {}
    for face, (file, family, weight) in FACE_FILES.items():
        path = f'{args.fonts}/{file}'
        woff2 = base64.b64encode(subset_woff2(path, characters[face] | {'Н', 'Д'})).decode()
        faces.append({'family': family, 'weight': weight, 'woff2': woff2})
        metrics[face] = metrics_of(path)

    with open(args.style, encoding='utf-8') as f:
        style = f.read()
    if args.faces_in_style:
        style = ''.join('@font-face { font-family: "%s"; font-weight: %d; font-style: normal; font-display: block; '
                        'src: url(data:font/woff2;base64,%s) format("woff2"); }\n' % (f['family'], f['weight'], f['woff2'])
                        for f in faces) + style
        faces = []
    with open(args.wasm, 'rb') as f:
        wasm = base64.b64encode(f.read()).decode()
    with open(args.schema, encoding='utf-8') as f:
        schema = json.dumps(json.load(f), ensure_ascii=False, separators=(',', ':'))
    parts = []
    for path in args.script:
        with open(path, encoding='utf-8') as f:
            parts.append(f.read())
    # One function round all the parts: they share its scope and nothing leaks into the page's.
    script = "'use strict';\n\n(function () {\n" + '\n'.join(parts) + '})();\n'
    for token, value in (("'@SCHEMA@'", schema), ("'@FACE_METRICS@'", json.dumps(metrics))):
        if script.count(token) != 1:
            sys.exit(f'make_page: the script ({", ".join(args.script)}) must hold {token} once')
        script = script.replace(token, value)
    # The browser reads, scans and compiles every byte before the page shows anything: the script
    # goes without its comments and with short names for what is its own (the same bytes from
    # every build).
    if args.minify:
        env = dict(os.environ, NODE_PATH=':'.join(filter(None, [os.environ.get('NODE_PATH'), '/usr/share/nodejs'])))
        script = subprocess.run([args.minify, '--ecma', '2020', '--compress', '--mangle'], input=script, text=True,
                                capture_output=True, env=env, check=True).stdout
    # Nearly every function runs at start-up, so the first line tells V8 to compile them all with
    # the script (one parse) instead of each at its first call (a pre-parse, then a second parse on
    # the way to the first frame); browsers without the hint read it as a comment.
    script = '//# allFunctionsCalledOnLoad\n' + script
    # The module and the faces in base64, in a block of data beside the script (a script element of
    # a type the browser does not run): the HTML parser passes over it as text, where in the script
    # the JavaScript parser would scan it as long string literals before anything ran.
    embedded = json.dumps({'module': wasm, 'faces': faces}, separators=(',', ':')).replace('<', '\\u003c')
    with open(args.icon, 'rb') as f:
        icon = 'data:image/svg+xml;base64,' + base64.b64encode(f.read()).decode()

    csp = '; '.join([
        "default-src 'none'",
        f"script-src {sha256(script)} 'wasm-unsafe-eval'",
        f"style-src {sha256(style)}",
        'font-src data:',
        'img-src data:',
        "base-uri 'none'",
        "form-action 'none'",
    ])
    with open(args.template, encoding='utf-8') as f:
        page = f.read()
    for token, value in (('@CSP@', csp), ('@ICON@', icon), ('@STYLE@', style), ('@EMBEDDED@', embedded), ('@SCRIPT@', script)):
        if page.count(token) != 1:
            sys.exit(f'make_page: {args.template} must hold {token} once')
        page = page.replace(token, value)
    with open(args.out, 'w', encoding='utf-8') as f:
        f.write(page)


if __name__ == '__main__':
    main()
