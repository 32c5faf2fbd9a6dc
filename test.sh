#!/usr/bin/env bash
# Builds the debug tree with AddressSanitizer and UndefinedBehaviorSanitizer (the benchmarks too, so
# they cannot rot; they are run by bench/run.sh) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
# VARROWICK_JOBS caps the parallelism on a shared machine; ccache, where installed, speeds up rebuilds.
jobs=${VARROWICK_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DVARROWICK_SANITIZE=ON -DVARROWICK_WERROR=${VARROWICK_WERROR:-ON} -DVARROWICK_BENCH=ON "${launcher[@]}"
cmake --build build/debug -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/debug
ctest --output-on-failure -j"$jobs"
