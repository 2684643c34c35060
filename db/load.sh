#!/usr/bin/env bash
# Creates a database and applies db/*.sql (and, with --demo, db/demo/*.sql)
# in name order. Stops at the first error, naming the file.
#
#   db/load.sh SOCKET_DIR DBNAME [--demo] [--template]
#
# --template marks the database as a template, for fast copies in tests.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
sock=${1:?usage: load.sh SOCKET_DIR DBNAME [--demo] [--template]}
db=${2:?usage: load.sh SOCKET_DIR DBNAME [--demo] [--template]}
shift 2
demo=0 template=0
for a in "$@"; do
  case $a in
    --demo) demo=1 ;;
    --template) template=1 ;;
    *) echo "load.sh: unknown option $a" >&2; exit 2 ;;
  esac
done

export PGOPTIONS="-c client_min_messages=warning"
psql_admin() { psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -U postgres "$@"; }

psql_admin -d postgres -c "UPDATE pg_database SET datistemplate = false WHERE datname = '$db'" \
                       -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" \
                       -c "CREATE DATABASE \"$db\"" >/dev/null
# No JIT: the module's statements are short but wide (the quotation map's
# has hundreds of columns), and compiling them costs seconds.
psql_admin -d "$db" -c "ALTER DATABASE \"$db\" SET search_path TO \"\$user\", public, oracle" \
                    -c "ALTER DATABASE \"$db\" SET datestyle TO 'ISO, DMY'" \
                    -c "ALTER DATABASE \"$db\" SET jit TO off" >/dev/null

apply() {
  local f=$1
  if ! out=$(psql_admin -d "$db" -1 -f "$f" 2>&1 >/dev/null); then
    echo "load.sh: $f failed:" >&2
    echo "$out" >&2
    exit 1
  fi
}

files=("$here"/*.sql)
[ $demo -eq 1 ] && files+=("$here"/demo/*.sql)
for f in "${files[@]}"; do
  [ -e "$f" ] && apply "$f"
done

if [ $template -eq 1 ]; then
  psql_admin -d postgres -c "ALTER DATABASE \"$db\" WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
fi
