#!/usr/bin/env bash
# The long random play: the random-play test of tests/play under the
# sanitizers, FRAMES frames (default 1000000) per mode and seed, for SEEDS
# seeds (default 4) at once. Usage: scripts/random_play.sh [FRAMES] [SEEDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
marelle_install_deps
frames=${1:-1000000}
seeds=${2:-4}
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMARELLE_SANITIZE=ON -DMARELLE_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(marelle_jobs)" --target test_play marelle
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for s in $(seq "$seeds"); do
  MARELLE_RANDOM_PLAY_FRAMES=$frames MARELLE_RANDOM_PLAY_SEED=$((s * 7919)) \
    build-asan/tests/test_play >build-asan/random_play_$s.log 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  s=$((i + 1))
  wait "${pids[$i]}" || status=1
  grep -E 'frames,|FAILED|ERROR|runtime error' build-asan/random_play_$s.log || true
done
exit $status
