#!/usr/bin/env bash
# Loads the schema and the demo data twice in a row into a throw-away
# database: a second load must not trip over what the first left behind in
# the cluster (roles are cluster-wide).
#   load-twice.sh SOCKET_FILE
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
sock=$(cat "$1")
db="t_load_twice_$$"
trap 'psql -X -q -h "$sock" -U postgres -d postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" >/dev/null' EXIT
for run in 1 2; do
  "$src/db/load.sh" "$sock" "$db" --demo
done
echo "load-twice: ok"
