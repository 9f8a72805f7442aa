#!/usr/bin/env bash
# Sets up and builds the project, creates the demo data set in data/demo when it is
# missing, and starts the counter-ticket program on it.
# Usage: scripts/demo.sh [tavro|brisel] [program arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
program="${1:-tavro}"
[ $# -gt 0 ] && shift
if [ ! -d data/demo ]; then
  mkdir -p data
  build/icdata demo data/demo
fi
if [ "$program" = brisel ] && [ $# -eq 0 ]; then set -- --mode N; fi
exec "build/$program" --data data/demo "$@"
