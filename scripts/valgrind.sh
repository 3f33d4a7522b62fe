#!/usr/bin/env bash
# The window test under valgrind's memcheck, in the debug build: no invalid read or write and no
# definite leak. Slow (some minutes), so not part of scripts/test.sh; run it after changing how
# the window owns its widgets, timers or panels.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh valgrind
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(nproc)" --target test_window
QTEST_FUNCTION_TIMEOUT=1800000 xvfb-run -a -s "-screen 0 1600x1000x24" valgrind -q --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite --show-leak-kinds=definite --suppressions=tests/valgrind.supp \
    build/debug/tests/test_window -silent
