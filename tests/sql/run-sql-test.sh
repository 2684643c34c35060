#!/usr/bin/env bash
# Runs one SQL test file in a fresh copy of a template database.
# A test fails by raising an exception; psql stops at the first error.
#   run-sql-test.sh SOCKET_FILE TEMPLATE FILE
set -euo pipefail
sock=$(cat "$1") template=$2 file=$3
db="t_$(basename "$file" .sql)_$$"
export PGOPTIONS="-c client_min_messages=warning"
psql -X -q -h "$sock" -U postgres -d postgres -c "CREATE DATABASE \"$db\" TEMPLATE $template"
# A copy takes neither the template's privileges nor its settings.
psql -X -q -h "$sock" -U postgres -d "$db" -c "SELECT norva_privado.protege_banco()" >/dev/null
trap 'psql -X -q -h "$sock" -U postgres -d postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)"' EXIT
psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -U postgres -d "$db" -f "$file"
echo "$(basename "$file"): ok"
