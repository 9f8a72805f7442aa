# A throwaway PostgreSQL cluster for tests and benchmarks, to be sourced:
#   pg_cluster_start   initdb into a new temporary folder and start a server that listens on a
#                      unix socket in that folder only; exports ICS_TEST_PG, the server data set
#                      name without its dataset parameter, e.g.
#                      postgresql://ics@%2Ftmp%2Fics-pg.abc/postgres
#   pg_cluster_stop    stop the server and remove the folder (safe to call twice)
# The server runs as an unprivileged user (nobody when run as root, else the caller), owning
# the folder. Durability is traded for speed (no fsync): the data are thrown away anyway;
# PG_CLUSTER_DURABLE=1 keeps fsync and gives up only waiting for the log at each commit (a
# commit survives a crash of the program, not a power loss), as the SQLite backend does.

pg_cluster_bin() {
  local d
  for d in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && { echo "$d"; return 0; }
  done
  command -v initdb >/dev/null && { dirname "$(command -v initdb)"; return 0; }
  echo "no PostgreSQL server found (scripts/setup.sh installs postgresql-15)" >&2
  return 1
}

# Runs a command as the cluster's user.
pg_cluster_as() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

pg_cluster_start() {
  local bin
  bin=$(pg_cluster_bin) || return 1
  PG_CLUSTER_DIR=$(mktemp -d /tmp/ics-pg.XXXXXX)
  export PG_CLUSTER_DIR
  [ "$(id -u)" -eq 0 ] && chown nobody "$PG_CLUSTER_DIR"
  chmod 0755 "$PG_CLUSTER_DIR"
  pg_cluster_as "$bin/initdb" -D "$PG_CLUSTER_DIR/data" -U ics -A trust -E UTF8 \
    --locale=C >"$PG_CLUSTER_DIR/initdb.log" 2>&1 || {
    cat "$PG_CLUSTER_DIR/initdb.log" >&2
    return 1
  }
  local durability="-c fsync=off -c full_page_writes=off"
  [ "${PG_CLUSTER_DURABLE:-0}" = 1 ] && durability=""
  pg_cluster_as "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -l "$PG_CLUSTER_DIR/server.log" -w \
    -o "-c listen_addresses='' -k $PG_CLUSTER_DIR $durability -c synchronous_commit=off \
        -c max_connections=200 -c shared_buffers=128MB" \
    start >/dev/null || {
    cat "$PG_CLUSTER_DIR/server.log" >&2
    return 1
  }
  ICS_TEST_PG="postgresql://ics@${PG_CLUSTER_DIR//\//%2F}/postgres"
  export ICS_TEST_PG
}

pg_cluster_stop() {
  [ -n "${PG_CLUSTER_DIR:-}" ] && [ -d "$PG_CLUSTER_DIR" ] || return 0
  local bin
  bin=$(pg_cluster_bin) || return 0
  pg_cluster_as "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_CLUSTER_DIR"
  PG_CLUSTER_DIR=
}
