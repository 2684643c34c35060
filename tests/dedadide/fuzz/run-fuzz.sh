#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one briefly from the
# hand-made return files. Any crash, hang or sanitizer report fails.
#   run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 seconds=${2:-10}
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
for nome in itau400 caixa240 caixa400; do
  corpus=$build/corpus-$nome
  rm -rf "$corpus" && mkdir -p "$corpus"
  cp "$here/../retornos/$nome"*.ret "$corpus/"
  "$build/fuzz_retorno_$nome" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$corpus" \
    > "$build/$nome.log" 2>&1 || { tail -40 "$build/$nome.log"; exit 1; }
  echo "$nome: $(ls "$corpus" | wc -l) inputs in the corpus, no failure"
done
