#!/usr/bin/env bash
# The sync server and its own PostgreSQL cluster, kept together in one data folder:
#
#   bash scripts/server.sh start  [--data DIR] [--port N] [--server BIN] [--snapshot-every N] [--shards N] [--fresh]
#   bash scripts/server.sh stop   [--data DIR]
#   bash scripts/server.sh status [--data DIR]
#   bash scripts/server.sh restart-db [--data DIR]   # PostgreSQL alone, as a fast shutdown does
#
# The cluster listens on a Unix socket inside the folder and on a free loopback port, and
# takes only its own password (kept in the folder, readable by its owner alone). The
# server listens on loopback: on --port, else on the port it had before, else a free one.
# What was started is written to DIR/env (addresses, the database's connection string,
# process ids), which is what `stop`, `status` and the tests read. Starting again starts
# only what is not running; a pid file whose process is gone is ignored. --fresh stops
# whatever runs in the folder and starts over from an empty one (for tests).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
pg_bin=/usr/lib/postgresql/15/bin

usage() { sed -n 4,7p "$0" | sed 's/^# *//' >&2; exit 2; }
fail() { echo "server.sh: $*" >&2; exit 1; }

command=${1:-}
[[ -n "$command" ]] || usage
shift
data="$repo/build/server-data"
port=""
server_bin="$repo/build/native/server/ondaro-server"
snapshot_every=""
shards=""
fresh=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --data) data=${2:?--data needs a folder}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --server) server_bin=${2:?--server needs a program}; shift ;;
    --snapshot-every) snapshot_every=${2:?--snapshot-every needs a number}; shift ;;
    --shards) shards=${2:?--shards needs a number}; shift ;;
    --fresh) fresh=1 ;;
    *) echo "server.sh: unknown option $1" >&2; usage ;;
  esac
  shift
done
[[ -z "$port" || "$port" =~ ^[0-9]+$ && "$port" -le 65535 ]] || fail "--port must be a port number, not $port"
[[ -z "$snapshot_every" || "$snapshot_every" =~ ^[1-9][0-9]*$ ]] || fail "--snapshot-every must be a positive number"
[[ -z "$shards" || "$shards" =~ ^[1-9][0-9]*$ ]] || fail "--shards must be a positive number"
mkdir -p "$data"
data=$(cd "$data" && pwd)
cluster="$data/pg"
socket_dir="$data/sock"
env_file="$data/env"

# initdb and postgres refuse to run as root: then the cluster belongs to the postgres user.
as_cluster_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# A process killed but not yet reaped (where nothing reaps orphans) counts as gone.
alive() {
  [[ -n "${1:-}" ]] && kill -0 "$1" 2>/dev/null || return 1
  local state
  state=$(sed -n 's/^[^)]*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null)
  [[ -n "$state" && "$state" != Z ]]
}

read_env() {
  PG_PORT="" PG_PID="" SERVER_PORT="" SERVER_PID=""
  # shellcheck disable=SC1090
  [[ -f "$env_file" ]] && source "$env_file"
  return 0
}

write_env() {
  cat >"$env_file.new" <<EOF
PG_PORT=$PG_PORT
PG_PID=$PG_PID
PG_SOCKET=$socket_dir
PGPASSFILE=$data/pgpass
DB='host=$socket_dir port=$PG_PORT dbname=ondaro user=ondaro'
SERVER_PORT=$SERVER_PORT
SERVER_PID=$SERVER_PID
SERVER_URL=ws://127.0.0.1:$SERVER_PORT/sync
EOF
  mv "$env_file.new" "$env_file"
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

free_port() {
  local candidate
  for _ in $(seq 50); do
    candidate=$((20000 + RANDOM % 40000))
    port_in_use "$candidate" || { echo "$candidate"; return; }
  done
  fail "no free loopback port found"
}

postgres_pid() {
  local pid
  pid=$(head -n1 "$cluster/postmaster.pid" 2>/dev/null || true)
  alive "$pid" && echo "$pid"
  return 0
}

make_cluster() {
  [[ -f "$cluster/PG_VERSION" ]] && return
  echo "Creating a PostgreSQL cluster in $cluster"
  rm -rf "$cluster" "$socket_dir"
  mkdir -p "$cluster" "$socket_dir"
  chmod 0700 "$cluster"
  local password
  password=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
  (umask 077; echo "*:*:*:ondaro:$password" >"$data/pgpass")
  local pwfile="$cluster.pw"
  (umask 077; echo "$password" >"$pwfile")
  if [[ $(id -u) -eq 0 ]]; then
    # The cluster's owner must reach its folders through every parent.
    chmod o+x "$data"
    chown postgres: "$cluster" "$socket_dir" "$pwfile"
  fi
  as_cluster_owner "$pg_bin/initdb" -D "$cluster" -U ondaro --pwfile="$pwfile" --auth=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$data/initdb.log" 2>&1 || { rm -f "$pwfile"; fail "initdb failed: $(tail -n5 "$data/initdb.log")"; }
  rm -f "$pwfile"
}

start_postgres() {
  local pid
  pid=$(postgres_pid)
  if [[ -n "$pid" ]]; then PG_PID=$pid; return; fi
  local stale
  stale=$(head -n1 "$cluster/postmaster.pid" 2>/dev/null || true)
  if [[ -n "$stale" ]]; then
    # PostgreSQL takes a live pid in its lock file for a running cluster, and one killed
    # but not reaped stays "live". Its backends end soon after it; once none is left the
    # lock file is only stale.
    for _ in $(seq 100); do [[ -z "$(pgrep -P "$stale" 2>/dev/null)" ]] && break; sleep 0.1; done
    [[ -z "$(pgrep -P "$stale" 2>/dev/null)" ]] || fail "what is left of PostgreSQL pid $stale still runs in $cluster"
    rm -f "$cluster/postmaster.pid"
  fi
  touch "$data/postgres.log"
  [[ $(id -u) -eq 0 ]] && chown postgres: "$data/postgres.log"
  local previous=$PG_PORT
  [[ -n "$PG_PORT" ]] || PG_PORT=$(free_port)
  local attempt
  for attempt in 1 2 3 4 5; do
    if as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster" -l "$data/postgres.log" -w -t 60 \
         -o "-p $PG_PORT -k $socket_dir -c listen_addresses=127.0.0.1" start >/dev/null 2>&1; then
      PG_PID=$(postgres_pid)
      # A server still running against the old port would never reach the new one.
      if [[ -n "$previous" && "$previous" != "$PG_PORT" ]]; then stop_server; fi
      return 0
    fi
    # The port is taken: by what is left of a cluster killed a moment ago (it goes), or
    # by another program (then another port).
    if ((attempt < 3)); then sleep 1; else PG_PORT=$(free_port); fi
  done
  fail "PostgreSQL did not start: $(tail -n5 "$data/postgres.log")"
}

apply_schema() {
  PGPASSFILE="$data/pgpass" "$pg_bin/psql" -X -q -w -v ON_ERROR_STOP=1 \
    "host=$socket_dir port=$PG_PORT dbname=postgres user=ondaro" \
    -tc "SELECT 1 FROM pg_database WHERE datname = 'ondaro'" | grep -q 1 ||
    PGPASSFILE="$data/pgpass" "$pg_bin/createdb" -w -h "$socket_dir" -p "$PG_PORT" -U ondaro ondaro
  PGPASSFILE="$data/pgpass" "$pg_bin/psql" -X -q -w -v ON_ERROR_STOP=1 \
    "host=$socket_dir port=$PG_PORT dbname=ondaro user=ondaro options='-c client_min_messages=warning'" \
    -f "$repo/server/schema.sql" >/dev/null
}

start_server() {
  if alive "$SERVER_PID" && [[ "$(cat "/proc/$SERVER_PID/comm" 2>/dev/null)" == ondaro-server ]]; then return; fi
  [[ -x "$server_bin" ]] || fail "$server_bin is not built; run bash scripts/build.sh first"
  local listen_port=${port:-${SERVER_PORT:-0}}
  [[ "$listen_port" != 0 ]] && port_in_use "$listen_port" && fail "port $listen_port is in use by another program"
  local options=(--listen 127.0.0.1 --port "$listen_port" --db "host=$socket_dir port=$PG_PORT dbname=ondaro user=ondaro")
  [[ -n "$snapshot_every" ]] && options+=(--snapshot-every "$snapshot_every")
  [[ -n "$shards" ]] && options+=(--shards "$shards")
  touch "$data/server.log"
  local before
  before=$(wc -l <"$data/server.log")
  PGPASSFILE="$data/pgpass" setsid "$server_bin" "${options[@]}" >>"$data/server.log" 2>&1 </dev/null &
  SERVER_PID=$!
  local line=""
  for _ in $(seq 100); do
    line=$(tail -n +$((before + 1)) "$data/server.log" | grep -m1 -o 'listening on ws://127.0.0.1:[0-9]*' || true)
    [[ -n "$line" ]] && break
    alive "$SERVER_PID" || break
    sleep 0.1
  done
  if [[ -z "$line" ]]; then
    alive "$SERVER_PID" && kill "$SERVER_PID"
    fail "the server did not start: $(tail -n5 "$data/server.log")"
  fi
  SERVER_PORT=${line##*:}
}

stop_server() {
  alive "$SERVER_PID" && [[ "$(cat "/proc/$SERVER_PID/comm" 2>/dev/null)" == ondaro-server ]] || return 0
  kill -TERM "$SERVER_PID"
  for _ in $(seq 50); do alive "$SERVER_PID" || return 0; sleep 0.1; done
  kill -KILL "$SERVER_PID" 2>/dev/null || true
}

stop_postgres() {
  [[ -n "$(postgres_pid)" ]] || return 0
  as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster" -m fast -w -t 60 stop >/dev/null
}

case "$command" in
  start)
    [[ -n "$port" && "$port" != 0 ]] && port_in_use "$port" && ! { read_env; [[ "$SERVER_PORT" == "$port" ]] && alive "$SERVER_PID"; } &&
      fail "port $port is in use by another program"
    if [[ -n "$fresh" ]]; then
      unknown=$(find "$data" -mindepth 1 -maxdepth 1 ! -name pg ! -name sock ! -name 'env*' ! -name pgpass \
        ! -name '*.log' ! -name 'pg.pw' | head -n1)
      [[ -z "$unknown" ]] || fail "--fresh empties only a folder of its own, and $data holds $unknown"
      read_env
      stop_server
      stop_postgres
      rm -rf "$data"
      mkdir -p "$data"
    fi
    read_env
    make_cluster
    start_postgres
    apply_schema
    write_env
    start_server
    write_env
    echo "PostgreSQL on $socket_dir and 127.0.0.1:$PG_PORT (pid $PG_PID)"
    echo "ondaro-server on ws://127.0.0.1:$SERVER_PORT/sync (pid $SERVER_PID); see $env_file"
    ;;
  stop)
    read_env
    stop_server
    stop_postgres
    SERVER_PID="" PG_PID=""
    [[ -f "$env_file" ]] && write_env
    echo "stopped"
    ;;
  status)
    read_env
    pg=$(postgres_pid)
    [[ -n "$pg" ]] && echo "PostgreSQL: running (pid $pg, port $PG_PORT)" || echo "PostgreSQL: stopped"
    if alive "$SERVER_PID" && [[ "$(cat "/proc/$SERVER_PID/comm" 2>/dev/null)" == ondaro-server ]]; then
      echo "ondaro-server: running (pid $SERVER_PID, ws://127.0.0.1:$SERVER_PORT/sync)"
    else
      echo "ondaro-server: stopped"
      exit 3
    fi
    [[ -n "$pg" ]] || exit 3
    ;;
  restart-db)
    read_env
    [[ -n "$(postgres_pid)" ]] || fail "PostgreSQL is not running in $data"
    as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster" -l "$data/postgres.log" -m fast -w -t 60 \
      -o "-p $PG_PORT -k $socket_dir -c listen_addresses=127.0.0.1" restart >/dev/null
    PG_PID=$(postgres_pid)
    write_env
    echo "PostgreSQL restarted (pid $PG_PID)"
    ;;
  *) usage ;;
esac
