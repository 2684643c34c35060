#!/usr/bin/env bash
# Installs what is missing, builds, starts the demo database (a private
# PostgreSQL cluster under var/), loads the schema and demo data when they
# are new or have changed, and opens the module through tavolin-host.
# Without a display it runs itself again under a virtual one (xvfb-run).
# The database server it started stops when it ends, however it ends.
# Extra arguments go to tavolin-host (--language 1|2|3, --company N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: running on a virtual one (xvfb-run)."
  exec xvfb-run -a "$0" "$@"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what it runs: the host and the module library (tests and benchmarks build
# with scripts/test.sh).
cmake --build build --target tavolin-host Tavolin

if ! scripts/pg.sh status var/pg; then
  trap 'scripts/pg.sh stop var/pg' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  scripts/pg.sh start var/pg
fi
sock=$(scripts/pg.sh socket var/pg)

# Reload the demo database whenever a file under db/ changed.
stamp=$(cat db/*.sql db/demo/*.sql db/load.sh 2>/dev/null | md5sum | cut -c1-32)
stampfile=$(dirname "$sock")/demo.stamp
if [ "$(cat "$stampfile" 2>/dev/null)" != "$stamp" ]; then
  echo "Loading the demo database..."
  db/load.sh "$sock" tavolin --demo
  echo "$stamp" > "$stampfile"
fi

export TAVOLIN_DB="host=$sock dbname=tavolin user=${TAVOLIN_USER:-comprador}"
build/bin/tavolin-host "$@"
