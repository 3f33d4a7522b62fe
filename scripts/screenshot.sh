#!/usr/bin/env bash
# Opens the trainer under Xvfb, sets a through route by keyboard and saves a screenshot.
# Usage: scripts/screenshot.sh [output.png] [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
build=${2:-build/release}
scripts/deps.sh imagemagick xdotool
[ -x "$build/app/lumenar-trainer" ] || { cmake --preset release >/dev/null; cmake --build --preset release --target lumenar-trainer; }
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1352x600x24" bash -c "
    '$build/app/lumenar-trainer' &
    pid=\$!
    for _ in \$(seq 50); do xdotool search --name 'Тренажер' >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 0.5
    # Route: start 1 (Down twice from 'Нет' to '1 '), then Tab to the reception, Down to 'I ',
    # Space, then Tab to the departure and Down to '2 (непр.)'... keys: ${KEYS:-default}
    ${KEYS:-xdotool key Down Down Tab space Tab Down Down}
    sleep 0.4
    import -window root '$out'
    kill \$pid
"
echo "saved $out"
