#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) into
# build-fuzz/ and runs each of them at once for SECONDS (default 600), from a
# copy of its seed corpus in fuzz/corpus/. Crashes and broken round trips are
# kept in build-fuzz/findings/TARGET/; the status is non-zero if any was found.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
marelle_install_deps
seconds=${1:-600}
targets=(progress_file touch_script touch_line)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARELLE_FUZZ=ON \
  -DMARELLE_TESTS=OFF -DMARELLE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(marelle_jobs)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  work=build-fuzz/corpus/$t findings=build-fuzz/findings/$t
  rm -rf "$work" && mkdir -p "$work" "$findings"
  cp fuzz/corpus/"$t"/* "$work"/
  (cd "$findings" && exec "$OLDPWD/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 \
     -timeout=10 -print_final_stats=1 "$OLDPWD/$work") >build-fuzz/fuzz_$t.log 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FOUND; status=1; fi
  runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' build-fuzz/fuzz_$t.log | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'exec/s: *[0-9]*' build-fuzz/fuzz_$t.log | tail -1 | grep -o '[0-9]*$' || echo 0)
  echo "fuzz_$t: $result, $runs runs in ${seconds}s, $rate exec/s (log: build-fuzz/fuzz_$t.log)"
  [ "$result" = ok ] || tail -n 30 build-fuzz/fuzz_$t.log
done
exit $status
