#!/usr/bin/env bash
# Installs what is missing, builds, starts the demo database (a private
# PostgreSQL cluster under var/), loads the schema and demo data when they
# are new or have changed, and opens the module through tavolin-host.
# Extra arguments go to tavolin-host (--language 1|2|3, --company N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

scripts/pg.sh start var/pg
sock=$(scripts/pg.sh socket var/pg)

# Reload the demo database whenever a file under db/ changed.
stamp=$(cat db/*.sql db/demo/*.sql db/load.sh 2>/dev/null | md5sum | cut -c1-32)
stampfile=$(dirname "$sock")/demo.stamp
if [ "$(cat "$stampfile" 2>/dev/null)" != "$stamp" ]; then
  echo "Loading the demo database..."
  db/load.sh "$sock" tavolin --demo
  echo "$stamp" > "$stampfile"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: run it as 'xvfb-run -a scripts/run.sh' or set QT_QPA_PLATFORM." >&2
  exit 1
fi
export TAVOLIN_DB="host=$sock dbname=tavolin user=${TAVOLIN_USER:-comprador}"
exec build/bin/tavolin-host "$@"
