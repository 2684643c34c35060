#!/usr/bin/env bash
# A private PostgreSQL cluster for one checkout or one build folder.
#
#   pg.sh start DIR [--fast]   initdb on first use, then start (Unix socket only)
#   pg.sh stop DIR             stop it (no error when it is not running)
#   pg.sh status DIR           exit 0 when it is running
#   pg.sh socket DIR           print the socket folder (the libpq "host")
#   pg.sh destroy DIR          stop it and remove the cluster
#
# PostgreSQL refuses to run as root: started as root, the server runs as the
# "postgres" user. When that user cannot reach DIR (a checkout under /root),
# the cluster lives in a folder under /tmp named after DIR instead.
set -euo pipefail

cmd=${1:?usage: pg.sh start|stop|status|socket|destroy DIR [--fast]}
dir=$(realpath -m "${2:?usage: pg.sh start|stop|status|socket|destroy DIR [--fast]}")
fast=${3:-}

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$PGBIN/pg_ctl" ] || { echo "pg.sh: PostgreSQL server binaries not found; run scripts/setup-deps.sh" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

cluster_root() {
  if [ "$(id -u)" -ne 0 ]; then echo "$dir"; return; fi
  local probe=$dir
  while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
  if runuser -u postgres -- test -x "$probe" 2>/dev/null; then
    echo "$dir"
  else
    echo "/tmp/tavolin-pg-$(printf '%s' "$dir" | md5sum | cut -c1-12)"
  fi
}

root=$(cluster_root)
data=$root/data
sock=$root/sock

case $cmd in
  socket)
    echo "$sock" ;;
  status)
    [ -f "$data/PG_VERSION" ] && as_owner "$PGBIN/pg_ctl" -D "$data" status >/dev/null 2>&1 ;;
  start)
    mkdir -p "$root"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$root"
    if [ ! -f "$data/PG_VERSION" ]; then
      as_owner mkdir -p "$sock"
      as_owner "$PGBIN/initdb" -D "$data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$root/initdb.log" 2>&1 \
        || { cat "$root/initdb.log" >&2; exit 1; }
    fi
    if as_owner "$PGBIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then exit 0; fi
    # jit off as db/load.sh sets it per database: the copies tests make of a
    # template database do not inherit per-database settings.
    opts="-c listen_addresses='' -c unix_socket_directories='$sock' -c max_connections=200 -c jit=off"
    # Test clusters trade durability for speed; the demo cluster keeps it.
    [ "$fast" = "--fast" ] && opts="$opts -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    as_owner "$PGBIN/pg_ctl" -D "$data" -l "$root/server.log" -o "$opts" -w -t 60 start >/dev/null \
      || { tail -20 "$root/server.log" >&2; exit 1; }
    ;;
  stop)
    if [ -f "$data/PG_VERSION" ]; then
      as_owner "$PGBIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
    fi ;;
  destroy)
    if [ -f "$data/PG_VERSION" ]; then
      as_owner "$PGBIN/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$root" ;;
  *)
    echo "pg.sh: unknown command $cmd" >&2; exit 2 ;;
esac
