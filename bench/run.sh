#!/usr/bin/env bash
# Builds the release benchmarks and runs them all, or the one named: bench/run.sh [NAME]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVARROWICK_BENCH=ON -DVARROWICK_TESTS=OFF >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build/bench -j"$(nproc)" --target "bench_$1" >/dev/null
  exec "build/bench/bench/$1/bench_$1"
fi
cmake --build build/bench -j"$(nproc)" >/dev/null
status=0
for exe in build/bench/bench/*/bench_*; do
  [ -x "$exe" ] || continue
  "$exe" || status=1
done
exit $status
