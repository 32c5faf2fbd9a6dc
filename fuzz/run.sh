#!/usr/bin/env bash
# Builds the workshop's libFuzzer targets with clang (ASan and UBSan on) and runs each for a while:
#   fuzz/run.sh [SECONDS_PER_TARGET]   (default 180)
# Not part of CI. Findings land in build/fuzz/findings/NAME/; the last line of each run reads
# "NAME: RUNS runs".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-180}"
bash scripts/deps.sh
command -v clang++ >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y clang >/dev/null
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVARROWICK_SANITIZE=ON -DVARROWICK_TESTS=OFF -DVARROWICK_FUZZ=ON >/dev/null
export VARROWICK_DATA_DIR="$root/build/fuzz/data" VARROWICK_CACHE_DIR="$root/build/fuzz/cache"
for name in workshop_record workshop_sheet workshop_weapon; do
  cmake --build build/fuzz -j"$(nproc)" --target "fuzz_$name" >/dev/null
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
  log="build/fuzz/$name.log"
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/findings/$name/" "build/fuzz/corpus/$name" >"$log" 2>&1 || {
    echo "$name: finding, see $log" >&2
    exit 1
  }
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  [ -n "$runs" ] || runs=$(grep -o '#[0-9]*' "$log" | tail -1 | tr -d '#')
  echo "$name: ${runs:-0} runs"
done
