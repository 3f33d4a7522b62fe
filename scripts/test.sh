#!/usr/bin/env bash
# Installs what is missing and runs every check of the trainer, each suite once: the hardened
# release build with the browser page, the Debian package, a short fuzzing run, the whole suite
# under AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors), and the page's
# tests in headless Chromium, side by side by file. Prints each section's time at the end.
# (The window test under valgrind is scripts/valgrind.sh, not part of this.)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# shellcheck disable=SC2046  # web/deps.sh names one package a word
scripts/deps.sh clang libclang-rt-14-dev binutils dpkg-dev desktop-file-utils appstream lintian xdotool x11-utils \
    dbus at-spi2-core python3-pyatspi $(web/deps.sh)

times=()
current=""
started=$SECONDS
section() {
    [ -z "$current" ] || times+=("$(printf '%5d s  %s' $((SECONDS - started)) "$current")")
    current="$*"
    started=$SECONDS
    [ -z "$current" ] || printf '\n==== %s ====\n' "$current"
}
report() {
    section ""
    printf '\n==== time of each section ====\n'
    printf '%s\n' "${times[@]}"
}
trap report EXIT

section "release build, the page with it, hardening"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
scripts/check-hardening.sh build/release/app/lumenar-trainer

section "Debian package"
scripts/check-package.sh
contents=$(dpkg-deb -c build/release/lumenar-trainer_*.deb)
grep -q ' ./usr/share/lumenar-trainer/lumenar-trainer.html$' <<<"$contents" || { echo "the package lacks the page"; exit 1; }
grep -q ' ./usr/share/lumenar-trainer/lumenar-trainer-scorm.zip$' <<<"$contents" || { echo "the package lacks the SCORM package"; exit 1; }

section "fuzzing the event sequences and the kept check, side by side (${FUZZ_SECONDS:=30} s)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
# Each fuzzer's output, its corpus and any input that fails (crash-*, leak-*, timeout-*) stay here.
fuzz_out=build/fuzz/artifacts
rm -rf "$fuzz_out"
targets=(fuzz_events fuzz_kept)
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$fuzz_out/$target/corpus"
    build/fuzz/tests/$target -max_total_time="$FUZZ_SECONDS" -max_len=512 -print_final_stats=1 \
        -artifact_prefix="$fuzz_out/$target/" "$fuzz_out/$target/corpus" >"$fuzz_out/$target/fuzz.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    log="$fuzz_out/$target/fuzz.log"
    if [ "$status" -ne 0 ]; then
        # The report: from the first line naming the fault (an invariant, a sanitizer, a signal) on.
        awk '/^(after )?event [0-9]+|runtime error|ERROR:/ { found = 1 } found' "$log" | grep . || tail -n 80 "$log"
        echo "FAILED: $target stopped with status $status; its whole report is $log, the input beside it"
        failed=1
    else
        echo "$target: $(grep -E '^Done' "$log")"
    fi
done
[ "$failed" -eq 0 ] || exit 1

section "the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

section "the browser page's tests in headless Chromium"
# The page the release build made for its package, the same build as the web preset's.
page_dir=$PWD/build/release/web-page
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
files=(web/tests/*.test.mjs)
(cd web/tests && LUMENAR_PAGE="$page_dir/lumenar-trainer.html" \
    LUMENAR_RENDER_WINDOW="$PWD/../../build/asan/tests/render_window" node --test --test-concurrency=${#files[@]})
