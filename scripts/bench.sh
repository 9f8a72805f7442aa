#!/usr/bin/env bash
# Runs the benchmark of the two storage backends (build/bench_backends) against a throwaway
# PostgreSQL server on a unix socket (scripts/pgcluster.sh, fsync kept), stopped however the
# run ends. Arguments go to the benchmark (e.g. --records=100000).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/pgcluster.sh
source scripts/pgcluster.sh
trap pg_cluster_stop EXIT INT TERM
PG_CLUSTER_DURABLE=1 pg_cluster_start
ICS_BENCH_PG="$ICS_TEST_PG" build/bench_backends "$@"
