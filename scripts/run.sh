#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and opens the trainer's window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target lumenar-trainer
exec build/release/app/lumenar-trainer
