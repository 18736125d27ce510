#!/usr/bin/env bash
# Installs what is missing, builds everything and opens Ondaro on the kulfi sample
# (any arguments go to the host). Without a display it runs under Xvfb and saves a
# screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

exec bash scripts/open-window.sh build/native/host/ondaro "$@"
