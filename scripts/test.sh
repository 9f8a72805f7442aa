#!/usr/bin/env bash
# Sets up and builds the project, then runs every test twice: on SQLite data sets, then with
# every data set a test makes on a throwaway PostgreSQL server (scripts/pgcluster.sh), which
# is stopped and removed however the run ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "=== the whole suite on SQLite"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
echo "=== the whole suite on PostgreSQL"
# shellcheck source=scripts/pgcluster.sh
source scripts/pgcluster.sh
trap pg_cluster_stop EXIT INT TERM
pg_cluster_start
ICS_TEST_BACKEND=postgresql ctest --test-dir build --output-on-failure --parallel "$(nproc)" \
  --timeout 300
