#!/bin/sh
# The include graph between the screen folders of purchasing/: one line
# "from -> to" per pair of folders, then the cycles tsort finds. A folder of
# requisitions/ counts on its own; requisitions/ itself holds what they share.
# Exits 1 when there is a cycle.
set -eu
cd "$(dirname "$0")/../purchasing"
edges=$(grep -rHo '#include "purchasing/[^"]*"' --include='*.h' --include='*.cpp' . |
  sed -E 's|^\./||; s|:#include "purchasing/|	|; s|"$||' |
  awk -F'\t' '
    function folder(path,   n, p) {
      n = split(path, p, "/")
      if (n == 1) return "purchasing"
      if (p[1] == "requisitions" && n > 2) return p[1] "/" p[2]
      return p[1]
    }
    { a = folder($1); b = folder($2); if (a != b) print a, b }' | sort -u)
echo "$edges" | sed 's/ / -> /'
if ! echo "$edges" | tsort >/dev/null 2>/tmp/screen_graph.$$; then
  sed 's/^tsort: //' /tmp/screen_graph.$$
  rm -f /tmp/screen_graph.$$
  exit 1
fi
rm -f /tmp/screen_graph.$$
echo "no cycle"
