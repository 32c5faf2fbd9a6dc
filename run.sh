#!/usr/bin/env bash
# Builds the release binary and starts the game. Switches go to the game: ./run.sh --help
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
mkdir -p build
log=build/release-build.log
if ! { cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVARROWICK_TESTS=OFF &&
       cmake --build build/release -j"$(nproc)" --target varrowick; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (log above, also in $log)" >&2
  exit 1
fi
exec build/release/varrowick "$@"
