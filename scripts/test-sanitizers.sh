#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole test suite on it: a memory error, a leak in
# our code or undefined behaviour fails the test that met it (the settings
# are in tests/CMakeLists.txt, so ctest run by hand in build-asan/ does the
# same). The fuzzers are left out: they are built with both sanitizers anyway
# and have already run in the ordinary suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOLIN_SANITIZE=ON \
      -DTAVOLIN_BENCHMARKS=OFF >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --label-exclude fuzz "$@"
