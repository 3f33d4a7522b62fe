#!/usr/bin/env bash
# Installs what is missing and runs every check of the trainer:
#   the hardened release build, the Debian package, a short fuzzing run, the whole suite under AddressSanitizer and
#   UndefinedBehaviorSanitizer, the window test under valgrind, the whole suite in the debug
#   build (warnings are errors), and the browser page's build and tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# shellcheck disable=SC2046  # web/deps.sh names one package a word
scripts/deps.sh clang libclang-rt-14-dev valgrind binutils dpkg-dev desktop-file-utils appstream lintian xdotool x11-utils \
    dbus at-spi2-core python3-pyatspi $(web/deps.sh)
section() { printf '\n==== %s ====\n' "$*"; }

section "release build, hardening"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
scripts/check-hardening.sh build/release/app/lumenar-trainer

section "Debian package"
scripts/check-package.sh

section "fuzzing the event sequences (${FUZZ_SECONDS:=30} s)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
# The fuzzer's output, its corpus and any input that fails (crash-*, leak-*, timeout-*) stay here.
fuzz_out=build/fuzz/artifacts
rm -rf "$fuzz_out" && mkdir -p "$fuzz_out/corpus"
status=0
build/fuzz/tests/fuzz_events -max_total_time="$FUZZ_SECONDS" -max_len=512 -print_final_stats=1 \
    -artifact_prefix="$fuzz_out/" "$fuzz_out/corpus" >"$fuzz_out/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    # The report: from the first line naming the fault (an invariant, a sanitizer, a signal) on.
    awk '/^event [0-9]+ \(|runtime error|ERROR:/ { found = 1 } found' "$fuzz_out/fuzz.log" | grep . ||
        tail -n 80 "$fuzz_out/fuzz.log"
    echo "FAILED: the fuzzer stopped with status $status; its whole report is $fuzz_out/fuzz.log, the input beside it"
    exit 1
fi
grep -E 'stat::number_of_executed_units|^Done' "$fuzz_out/fuzz.log"

section "the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

section "debug build"
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs"

section "the window test under valgrind"
# The memos' test paints the window some two hundred times: under valgrind that takes minutes, more
# than Qt Test gives a test function by default.
QTEST_FUNCTION_TIMEOUT=1800000 xvfb-run -a -s "-screen 0 1600x1000x24" valgrind -q --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite --show-leak-kinds=definite --suppressions=tests/valgrind.supp \
    build/debug/tests/test_window -silent

section "the whole suite"
ctest --preset debug -j"$jobs"

section "the browser page: WebAssembly build, tests in headless Chromium"
contents=$(dpkg-deb -c build/release/lumenar-trainer_*.deb)
grep -q ' ./usr/share/lumenar-trainer/lumenar-trainer.html$' <<<"$contents" || { echo "the package lacks the page"; exit 1; }
grep -q ' ./usr/share/lumenar-trainer/lumenar-trainer-scorm.zip$' <<<"$contents" || { echo "the package lacks the SCORM package"; exit 1; }
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
(cd web/tests && LUMENAR_RENDER_WINDOW="$PWD/../../build/debug/tests/render_window" node --test --test-concurrency=1)
