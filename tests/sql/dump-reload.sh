#!/usr/bin/env bash
# The demo database after the attacks on its dates (as each login of the
# demo; whether they are refused is application_role_test's) dumps and loads
# again into an empty database.
#   dump-reload.sh SOCKET_FILE
set -euo pipefail
sock=$(cat "$1")
src="t_dump_src_$$" dst="t_dump_dst_$$"
admin() { psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -U postgres "$@"; }
trap 'admin -d postgres -c "DROP DATABASE IF EXISTS \"$src\" WITH (FORCE)" -c "DROP DATABASE IF EXISTS \"$dst\" WITH (FORCE)" >/dev/null' EXIT
export PGOPTIONS="-c client_min_messages=warning"
admin -d postgres -c "CREATE DATABASE \"$src\" TEMPLATE tavolin_demo_tmpl" -c "CREATE DATABASE \"$dst\" TEMPLATE template0"
admin -d "$src" -c "SELECT norva_privado.protege_banco()" >/dev/null
holiday="WHERE id_feriado = (SELECT min(id_feriado) FROM norva_fin.feriado)"
for attack in "UPDATE norva_fin.feriado SET data = oracle.add_months('infinity'::date, 1) $holiday" \
              "UPDATE norva_fin.feriado SET data = add_months('infinity'::date, 1) $holiday" \
              "UPDATE norva_fin.feriado SET data = last_day('-infinity'::date) $holiday" \
              "UPDATE norva_mat.processo_compra SET data_abertura = round('infinity'::date, 'YYYY')"; do
  for login in comprador solicitante compradorpy; do
    # The search path the module's database gives its sessions (a copy
    # does not carry it).
    psql -X -q -h "$sock" -U "$login" -d "$src" -c 'SET search_path TO "$user", public, oracle' \
         -c "$attack" >/dev/null 2>&1 || true
  done
done
pg_dump -h "$sock" -U postgres --no-owner "$src" | admin -d "$dst" -f - >/dev/null
# A restored database has the database-level defences once its owner applies them.
admin -d "$dst" -c "SELECT norva_privado.protege_banco()" >/dev/null
[ "$(admin -d "$dst" -Atc "SELECT has_database_privilege('norva_user', current_database(), 'TEMPORARY')")" = f ]
[ "$(admin -d "$dst" -Atc "SELECT count(*) FROM norva_fin.feriado")" = \
  "$(admin -d "$src" -Atc "SELECT count(*) FROM norva_fin.feriado")" ]
echo "dump-reload: ok"
