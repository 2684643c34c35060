#!/usr/bin/env bash
# Builds the spreadsheet writer's fuzz target with clang and runs it briefly
# from the hand-made seeds. Any crash, leak, hang or sanitizer report fails.
#   run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 seconds=${2:-10}
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
corpus=$build/corpus
rm -rf "$corpus" && mkdir -p "$corpus"
cp "$here"/seeds/* "$corpus/"
"$build/fuzz_planilha" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -artifact_prefix="$build/" "$corpus" \
  > "$build/fuzz_planilha.log" 2>&1 || { tail -40 "$build/fuzz_planilha.log"; exit 1; }
echo "fuzz_planilha: $(ls "$corpus" | wc -l) inputs in the corpus, no failure"
