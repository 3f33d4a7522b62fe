#!/usr/bin/env bash
# Opens the trainer under Xvfb, sets a through route by keyboard and saves a screenshot.
# Usage: scripts/screenshot.sh [output.png] [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
build=${2:-build/release}
scripts/deps.sh imagemagick xdotool poppler-utils
[ -x "$build/app/lumenar-trainer" ] || { cmake --preset release >/dev/null; cmake --build --preset release --target lumenar-trainer; }
mkdir -p "$(dirname "$out")"
# A data folder of its own: the trainer takes up no round a student left, and keeps none there.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
xvfb-run -a -s "-screen 0 1352x600x24" bash -c "
    set -euo pipefail
    '$build/app/lumenar-trainer' &
    pid=\$!
    if ! win=\$(timeout 60 xdotool search --sync --onlyvisible --name 'Тренажер'); then
        echo 'FAILED: the trainer mapped no window within 60 s; no screenshot taken' >&2
        kill \$pid 2>/dev/null || true
        exit 1
    fi
    win=\${win%%\$'\\n'*}
    sleep 0.5
    xdotool windowfocus --sync \$win
    # By keyboard: start '1 ' (Down twice from 'Нет'), Tab into the reception and Up to 'II',
    # Tab into the departure and Up (round from 'Нет ') to '3 ': a through route 1 -> II -> 3.
    ${KEYS:-xdotool key --delay 150 Down Down Tab Up Tab Up}
    sleep 0.4
    import -window root '$out'
    kill \$pid
    wait \$pid || [ \$? -eq 143 ]
"
echo "saved $out"

# A picture a window test saves of itself on a real X server: its file, the test program, the test
# function, the variable that names the file to the test, and what the picture shows.
test_picture() {
    local file="$(dirname "$out")/$1" program="$build/tests/$2"
    [ -x "$program" ] || cmake --build --preset "$(basename "$build")" --target "$2"
    env "$4=$(realpath -m "$file")" QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$3" >/dev/null
    [ -s "$file" ] || { echo "FAILED: no picture of $5" >&2; exit 1; }
    echo "saved $file"
}
# The knowledge check: a which-aspects task checked with one signal wrong, as the window test
# solves it by mouse.
test_picture screenshot-quiz.png test_quiz_window aspectsTaskByMouse LUMENAR_QUIZ_SCREENSHOT "the knowledge check"
# A what-it-means task with its list of meanings, as the quiz window test reaches it.
test_picture screenshot-meaning.png test_quiz_window meaningTaskByKeyboardAndMouse LUMENAR_MEANING_SCREENSHOT \
    "the what-it-means task"
# The summary of a round with a task wrong after two rounds: "Повторить ошибки" and what is
# mastered, as the quiz window test reaches it before the window's restart.
test_picture screenshot-mistakes.png test_quiz_window whatTheStudentKnowsSurvivesARestart LUMENAR_MISTAKES_SCREENSHOT \
    "the summary of a round with mistakes"
# The window on a dark desktop, as the window test paints it under a dark palette.
test_picture screenshot-dark.png test_window aDarkDesktopKeepsTheSchemeReadable LUMENAR_DARK_SCREENSHOT \
    "the window on a dark desktop"
# The window given the whole of a 1920 x 1080 screen, as the fit test maximises it.
file="$(dirname "$out")/window-maximised.png"
[ -x "$build/tests/test_window_fit" ] || cmake --build --preset "$(basename "$build")" --target test_window_fit
env LUMENAR_MAXIMISED_SCREENSHOT="$(realpath -m "$file")" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/test_window_fit" maximisedShowsTheLayoutLetterboxed >/dev/null
[ -s "$file" ] || { echo "FAILED: no picture of the maximised window" >&2; exit 1; }
echo "saved $file"
# The guide open over the window, as the window test opens it by F1.
test_picture screenshot-guide.png test_window theGuideOpensScrollsAndCloses LUMENAR_GUIDE_SCREENSHOT \
    "the window's guide"

# The result sheet of an exam round of 8, as the quiz window test prints it to PDF, rendered back.
sheet_pdf=$(mktemp --suffix=.pdf)
[ -x "$build/tests/test_quiz_window" ] || cmake --build --preset "$(basename "$build")" --target test_quiz_window
env LUMENAR_SHEET_PDF="$sheet_pdf" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/test_quiz_window" theResultSheetShowsAndPrints >/dev/null
pdftoppm -r 80 -png -singlefile "$sheet_pdf" "$(dirname "$out")/sheet-window"
rm -f "$sheet_pdf"
echo "saved $(dirname "$out")/sheet-window.png"

# The browser page in Debian's headless Chromium: by the same keys, on a phone both ways, printed,
# with the guide open, and the result sheet of an exam round printed.
[ -s build/web/lumenar-trainer.html ] || { cmake --preset web >/dev/null; cmake --build --preset web; }
page_dir=$(realpath -m "$(dirname "$out")")  # before the cd, whether the path given is relative or not
(cd web/tests && { [ -d node_modules ] || npm ci --silent; } && node screenshot.mjs "$page_dir")
# The page under the SCORM test's platform after an exam round, as that test leaves it.
(cd web/tests && LUMENAR_SCREENSHOT_SCORM="$page_dir/page-scorm.png" node --test --test-name-pattern="a whole exam round" scorm.test.mjs >/dev/null)
[ -s "$page_dir/page-scorm.png" ] && echo "saved $page_dir/page-scorm.png"
