#!/usr/bin/env bash
# Names the Debian packages the browser page needs besides the desktop build's: the WebAssembly
# toolchain (clang 14 comes with the package clang), binaryen's optimiser, terser, the font
# subsetter, Chromium and Node.js for its tests and benchmarks, and poppler's tools to read the
# page printed to PDF. Node.js and npm only where missing: a Node.js from elsewhere may carry its own npm, which
# Debian's npm package would conflict with.
set -euo pipefail
echo lld-14 binaryen wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 \
    python3-fonttools python3-brotli terser chromium poppler-utils
command -v node >/dev/null || echo nodejs
command -v npm >/dev/null || echo npm
