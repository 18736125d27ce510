#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite: the core's,
# the host's and the sync server's through CTest (the server's tests start and stop a
# PostgreSQL and server of their own), a short run of each fuzz target over its seeds,
# the core's view models against the page's types, the page in Chromium, then the
# real window driven through WebDriver, with a sync server running for it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

(cd build/native && ctest --output-on-failure -j"$(nproc)")
(cd build/fuzz && ctest --output-on-failure -j"$(nproc)")
# A sync server and its PostgreSQL for the window's tests, stopped however they end. They
# find it by its folder, $ONDARO_SERVER_DATA, whose env file says where it listens.
export ONDARO_SERVER_DATA="$PWD/build/test-server"
stop_server() { bash scripts/server.sh stop --data "$ONDARO_SERVER_DATA" >/dev/null || true; }
trap stop_server EXIT
bash scripts/server.sh start --fresh --data "$ONDARO_SERVER_DATA" >/dev/null

npm run --silent test:contract
npm run --silent test:e2e
npm run --silent test:window
