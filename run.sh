#!/usr/bin/env bash
# Builds the release binary and starts the game. Switches go to the game: ./run.sh --help
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVARROWICK_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target varrowick >/dev/null
exec build/release/varrowick "$@"
