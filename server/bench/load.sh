#!/usr/bin/env bash
# The load benchmark against a PostgreSQL and server of its own, started in a scratch
# folder and stopped after (after a build). Options go to load_bench, e.g.
#   bash server/bench/load.sh                      # 20 businesses × 5 devices, 60 s, flat out
#   bash server/bench/load.sh --rate 500           # the same at 500 actions/s in all
# SERVER_SHARDS sets the server's database threads (its --shards).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
bench="$repo/build/native/server/load_bench"
[[ -x "$bench" ]] || { echo "build first: $bench is missing" >&2; exit 2; }
data=$(mktemp -d /tmp/ondaro-load.XXXXXX)
stop() {
  bash "$repo/scripts/server.sh" stop --data "$data" >/dev/null || true
  rm -rf "$data"
}
trap stop EXIT
bash "$repo/scripts/server.sh" start --data "$data" --server "$repo/build/native/server/ondaro-server" \
  ${SERVER_SHARDS:+--shards "$SERVER_SHARDS"} >/dev/null
# The server sends the devices thousands of frames a second: more open files than the default.
ulimit -n 65536 2>/dev/null || true
"$bench" --env "$data/env" "$@"
