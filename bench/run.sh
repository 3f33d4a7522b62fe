#!/usr/bin/env bash
# Builds the release configuration and reports every performance figure of the trainer:
# handler and tick costs, painting (wall, CPU and the threads it wakes), start-up and peak memory
# against an empty Qt window, and the CPU it uses while three lamps flash; then the browser page
# in headless Chromium: start-up against an empty page and against the page's static twin, the
# frames it presents while lamps flash and at rest, and its CPU against a blank page.
# Usage: bench/run.sh [idle seconds, 60 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
idle=${1:-60}
runs=${STARTUP_RUNS:-15}
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" >/dev/null
b=build/release/bench

echo "== handlers and tick (ns per call) =="
$b/bench_core --benchmark_min_time=0.2
echo
echo "== the knowledge check on a computer that knows a class (µs) =="
$b/bench_check --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo
echo "== painting (ms) =="
$b/bench_paint --benchmark_min_time=0.5
echo
echo "== start-up to first paint and peak resident memory, $runs runs each, alternating =="
xvfb-run -a -s "-screen 0 1400x700x24" bash -c "
    for i in \$(seq $runs); do
        echo trainer \$($b/startup_probe 2>/dev/null)
        echo empty \$($b/startup_probe empty 2>/dev/null)
        echo label \$($b/startup_probe label 2>/dev/null)
    done" | python3 -c '
import re, statistics, sys
runs = {}
for line in sys.stdin:
    kind, rest = line.split(" ", 1)
    fields = dict(re.findall(r"(\w+)=([\d.]+)", rest))
    runs.setdefault(kind, []).append((float(fields["startup_ms"]), float(fields["peak_rss_kib"])))
med = {k: (statistics.median(a for a, _ in v), statistics.median(b for _, b in v)) for k, v in runs.items()}
for k in ("trainer", "empty", "label"):
    print(f"{k:8} start-up median {med[k][0]:7.1f} ms   peak RSS median {med[k][1] / 1024:6.1f} MiB")
t, e, l = med["trainer"], med["empty"], med["label"]
print(f"ratio trainer/empty: start-up {t[0] / e[0]:.2f}, peak RSS {t[1] / e[1]:.2f}")
print(f"ratio trainer/label: start-up {t[0] / l[0]:.2f}, peak RSS {t[1] / l[1]:.2f}")
'
echo
echo "== idle: through route 1 -> II -> 1 (Timer1, Timer4, Timer5 flashing) for $idle s =="
xvfb-run -a -s "-screen 0 1400x700x24" $b/idle_probe "$idle" 2>/dev/null

echo
echo "== the browser page in headless Chromium (web preset) =="
# shellcheck disable=SC2046  # web/deps.sh names one package a word
scripts/deps.sh $(web/deps.sh)
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" >/dev/null
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error >/dev/null && node bench.mjs "$idle")
