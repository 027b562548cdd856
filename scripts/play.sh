#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
marelle_install_deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(marelle_jobs)" --target marelle
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
No display here, so the game cannot open a window.
Play it headless instead, for example:
  build/app/marelle --headless --mode challenge --lvl 1 --screen game \\
      --input tests/e2e/fixtures/start.jsonl --screenshot 240:shot.png
(see "Headless play" in README.md for the input script and the trace).
MSG
  exit 1
fi
# With no argument the game starts as a player meets it, on its start-up
# screen; the flags (--screen NAME and the rest) still open any screen directly.
exec build/app/marelle "$@"
