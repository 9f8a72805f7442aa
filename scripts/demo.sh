#!/usr/bin/env bash
# Sets up and builds the project, creates the demo data set in data/demo when it is
# missing, and starts the counter-ticket program on it.
# Usage: scripts/demo.sh [tavro|brisel] [program arguments...]   (tavro when no program is named)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
program=tavro
case "${1:-}" in
  tavro|brisel) program="$1"; shift ;;
esac
if [ ! -d data/demo ]; then
  mkdir -p data
  build/bin/icdata demo data/demo
fi
if [ "$program" = brisel ] && [ $# -eq 0 ]; then set -- --mode N; fi
exec "build/bin/$program" --data data/demo "$@"
