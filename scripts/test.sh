#!/usr/bin/env bash
# Builds and runs every test: once as the game ships, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a minute of each
# libFuzzer target (scripts/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
marelle_install_deps
jobs=$(marelle_jobs)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# Every interface text reads against what is drawn behind it, in every language.
/usr/bin/python3 scripts/contrast.py
# Real runs kept as replays end exactly as they ended when they were recorded.
for replay in tests/e2e/fixtures/replays/*.jsonl; do
    build/app/marelle --headless --replay "$replay"
done

# The Debian package: made, installed into a scratch root, played, removed.
bash scripts/package.sh --deb
version=$(build/app/marelle --version | sed -n 's/^marelle //p')
bash tests/package/run.sh "dist/marelle_${version}_$(dpkg --print-architecture).deb"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMARELLE_SANITIZE=ON -DMARELLE_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"

bash scripts/fuzz.sh 60

# The browser build zipped as it ships, and that zip served from a sub-folder
# of a plain static server to headless Chromium with real touches.
bash scripts/package.sh --web
bash scripts/web.sh --test --bundle "dist/marelle-web-${version}.zip"
