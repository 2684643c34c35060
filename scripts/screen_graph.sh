#!/bin/sh
# The include graph between the screen folders of purchasing/: one line
# "from -> to" per pair of folders, then the folders on a cycle, as tsort
# finds them. A folder of requisitions/ counts on its own; requisitions/
# itself holds what they share. The rooms of quotation_map/ count as the map.
#   scripts/screen_graph.sh [--allow folder,folder,...]
# Exits 1 when a folder outside the allowed ones is on a cycle.
set -eu
allowed=""
if [ "${1:-}" = "--allow" ]; then
  allowed=",${2:-},"
fi
cd "$(dirname "$0")/../purchasing"
edges=$(grep -rHo '#include "purchasing/[^"]*"' --include='*.h' --include='*.cpp' . |
  sed -E 's|^\./||; s|:#include "purchasing/|	|; s|"$||' |
  awk -F'\t' '
    function folder(path,   n, p) {
      n = split(path, p, "/")
      if (n == 1) return "purchasing"
      if (p[1] == "requisitions" && n > 2) return p[1] "/" p[2]
      if (p[1] == "quotation_map") return p[1]
      return p[1]
    }
    { a = folder($1); b = folder($2); if (a != b) print a, b }' | sort -u)
echo "$edges" | sed 's/ / -> /'
loops=$(echo "$edges" | tsort 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //' | sort -u || true)
if [ -z "$loops" ]; then
  echo "no cycle"
  exit 0
fi
echo "on a cycle:" $loops
for f in $loops; do
  case "$allowed" in
    *",$f,"*) ;;
    *) echo "not allowed on a cycle: $f"; exit 1 ;;
  esac
done
