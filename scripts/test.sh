#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. CTest
# starts a private PostgreSQL cluster under build/ and stops it at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
