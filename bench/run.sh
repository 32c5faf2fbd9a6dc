#!/usr/bin/env bash
# Builds the release benchmarks and runs them all, or the one named: bench/run.sh [NAME]
# Each folder bench/NAME/ makes one executable, bench_NAME; its last line reads "NAME: VALUE UNIT".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVARROWICK_BENCH=ON -DVARROWICK_TESTS=OFF >/dev/null
if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for dir in bench/*/; do
    [ -f "$dir/CMakeLists.txt" ] && names+=("$(basename "$dir")")
  done
fi
status=0
for name in "${names[@]}"; do
  if ! cmake --build build/bench -j"$(nproc)" --target "bench_$name" >/dev/null; then
    echo "$name: build failed" >&2
    status=1
    continue
  fi
  "build/bench/bench/$name/bench_$name" || status=1
done
exit $status
