#!/usr/bin/env bash
# The browser test: serves the page from a sub-folder of a plain static server
# on 127.0.0.1 (as a host would: /games/marelle/, every file with a Last-Modified
# a year old and no Cache-Control, so that the browser's HTTP cache keeps
# them) and drives it in Debian's headless Chromium through playwright-core
# (from npm, pinned by package-lock.json).
#   tests/web/run.sh PAGE_DIR|BUNDLE.zip [--figures FILE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$1
shift
if [ ! -f "$here/node_modules/playwright-core/package.json" ] ||
   [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
site=$(mktemp -d)
folder=games/marelle
mkdir -p "$site/games"
if [ -f "$src" ]; then
  # The zip as it ships: one folder, unpacked where a host would put it.
  python3 -m zipfile -e "$src" "$site/games/"
  mv "$site/games"/marelle-web-* "$site/$folder"
else
  cp -r "$src" "$site/$folder"
fi
# A game portal's page, showing the game in a frame of its own.
cat > "$site/portal.html" <<'HTML'
<!doctype html>
<html><head><meta charset="utf-8"><title>A portal</title><link rel="icon" href="data:,"></head>
<body style="margin:0"><iframe id="game" src="games/marelle/index.html" allow="fullscreen; autoplay"
  style="border:0; width:100vw; height:100vh"></iframe></body></html>
HTML
find "$site" -type f -exec touch -d '1 year ago' {} +
# A port of its own, so that two test runs on one machine do not meet.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# What each response cost on the wire, for the check of a first visit's weight.
wire_log=$site.served.log
python3 "$here/../../scripts/serve_page.py" "$site" --bind 127.0.0.1 --port "$port" --log "$wire_log" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$site" "$wire_log"' EXIT
for _ in $(seq 100); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/$folder/index.html')" 2>/dev/null && break
  sleep 0.1
done
node "$here/page_test.js" "http://127.0.0.1:$port/$folder/" --site "$site/$folder" --server-log "$wire_log" "$@"
