#!/usr/bin/env bash
# CTest fixture: the test run's own PostgreSQL cluster.
#   pg-fixture.sh start|stop CLUSTER_DIR SOCKET_FILE
# start loads two template databases, tavolin_tmpl (schema) and
# tavolin_demo_tmpl (schema and demo data), and writes the socket folder into
# SOCKET_FILE for the tests.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
cmd=$1 dir=$2 sockfile=$3
case $cmd in
  start)
    # A fresh cluster each run: nothing a former run left (roles are
    # cluster-wide) can change the outcome.
    "$src/scripts/pg.sh" destroy "$dir"
    "$src/scripts/pg.sh" start "$dir" --fast
    sock=$("$src/scripts/pg.sh" socket "$dir")
    "$src/db/load.sh" "$sock" tavolin_tmpl --template
    "$src/db/load.sh" "$sock" tavolin_demo_tmpl --demo --template
    echo "$sock" > "$sockfile" ;;
  stop)
    "$src/scripts/pg.sh" stop "$dir"
    rm -f "$sockfile" ;;
esac
