#!/usr/bin/env bash
# The README's "Modules" table, made from the headers: one row a header, its module name (the
# file name), where it is, and the first sentence of the header's opening comment.
#   bash scripts/modules.sh           print the table
#   bash scripts/modules.sh --check   exit 1, saying what differs, unless README.md holds it
#   bash scripts/modules.sh --write   put the table into README.md
set -euo pipefail
cd "$(dirname "$0")/.."

table() {
  echo "| module | file | what it is |"
  echo "|---|---|---|"
  find host frame gls ics ars aps tavro brisel tools -name '*.h' | LC_ALL=C sort | while read -r h; do
    awk -v path="$h" '
      BEGIN { text = "" }
      /^\/\// {
        line = $0; sub(/^\/\/ ?/, "", line)
        if (line == "") exit
        text = (text == "" ? line : text " " line)
        if (text ~ /[.]$/ || text ~ /[.] /) exit
        next
      }
      { exit }
      END {
        if (match(text, /[.]( |$)/)) text = substr(text, 1, RSTART)
        gsub(/\|/, "\\|", text)
        n = path; sub(/.*\//, "", n); sub(/\.h$/, "", n)
        printf "| %s | `%s` | %s |\n", n, path, text
      }' "$h"
  done
}

begin='<!-- modules: made by scripts/modules.sh --write -->'
end='<!-- end of modules -->'
current() { awk -v b="$begin" -v e="$end" '$0 == e { on = 0 } on { print } $0 == b { on = 1 }' README.md; }

case "${1:-}" in
  --check)
    if ! diff <(current) <(table) >/tmp/modules.diff.$$; then
      echo "README.md's Modules table differs from the headers (bash scripts/modules.sh --write):"
      cat /tmp/modules.diff.$$; rm -f /tmp/modules.diff.$$; exit 1
    fi
    rm -f /tmp/modules.diff.$$; echo "Modules table matches the headers." ;;
  --write)
    if ! grep -qxF "$begin" README.md; then
      printf '\n## Modules\n\nOne row a header: the module, its file, and the first sentence of what the header says it is.\n\n%s\n%s\n' "$begin" "$end" >> README.md
    fi
    t=$(mktemp); table > "$t.table"
    awk -v b="$begin" -v e="$end" -v tf="$t.table" '
      $0 == b { print; while ((getline l < tf) > 0) print l; skip = 1; next }
      $0 == e { skip = 0 }
      !skip { print }' README.md > "$t"
    mv "$t" README.md; rm -f "$t.table" ;;
  *) table ;;
esac
