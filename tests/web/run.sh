#!/usr/bin/env bash
# The browser test: serves the built page on 127.0.0.1 and drives it in
# Debian's headless Chromium through playwright-core (from npm, pinned by
# package-lock.json).   tests/web/run.sh PAGE_DIR [--figures FILE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
shift
if [ ! -f "$here/node_modules/playwright-core/package.json" ] ||
   [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
# A port of its own, so that two test runs on one machine do not meet.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 "$here/../../scripts/serve_page.py" "$page" --bind 127.0.0.1 --port "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
node "$here/page_test.js" "http://127.0.0.1:$port/" "$@"
