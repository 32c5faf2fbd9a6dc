#!/usr/bin/env bash
# Builds the release benchmarks and runs them all, or the one named: bench/run.sh [NAME]
# Each folder bench/NAME/ makes one executable, bench_NAME; its last line reads "NAME: VALUE UNIT".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
release=(-DCMAKE_BUILD_TYPE=Release -DVARROWICK_BENCH=ON -DVARROWICK_TESTS=OFF)
# The release tree is built plainly. VARROWICK_PGO=1 (GCC only) builds it profile-guided: an
# instrumented tree (build/bench-train) fights two battles of other line-ups than the benchmark's, and
# build/bench is optimised with their counts; the training runs again only when the instrumented
# program changed. The counted battles now run faster plainly, so the profile is no longer the default.
pgo=()
if [ "${VARROWICK_PGO:-0}" != 0 ] && "${CXX:-c++}" -v 2>&1 | grep -q '^gcc version'; then
  profile="$root/build/bench-profile"
  cmake -S . -B build/bench-train "${release[@]}" -DVARROWICK_PGO=generate -DVARROWICK_PGO_DIR="$profile" >/dev/null
  cmake --build build/bench-train -j"$(nproc)" --target bench_battle >/dev/null
  trainer=build/bench-train/bench/battle/bench_battle
  if [ ! -f "$profile/trained" ] || [ "$trainer" -nt "$profile/trained" ]; then
    echo "bench: training the profile-guided build (two battles)" >&2
    rm -rf "$profile"
    mkdir -p "$profile"
    for seed in 3 11; do
      VARROWICK_BATTLE_COUNTED=1 VARROWICK_BATTLE_SEED=$seed "$trainer" >/dev/null || { echo "bench: the training battle failed" >&2; exit 1; }
    done
    touch "$profile/trained"
    # The optimised objects do not depend on the counts in the build's eyes.
    if [ -d build/bench ]; then cmake --build build/bench --target clean >/dev/null 2>&1 || true; fi
  fi
  pgo=(-DVARROWICK_PGO=use -DVARROWICK_PGO_DIR="$profile")
else
  pgo=(-DVARROWICK_PGO=)
fi
cmake -S . -B build/bench "${release[@]}" "${pgo[@]}" >/dev/null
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
