#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite: the core's
# and the host's through CTest, a short run of each fuzz target over its seeds, the
# core's view models against the page's types, the page in Chromium, then the
# real window driven through WebDriver.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

(cd build/native && ctest --output-on-failure -j"$(nproc)")
(cd build/fuzz && ctest --output-on-failure -j"$(nproc)")
npm run --silent test:contract
npm run --silent test:e2e
npm run --silent test:window
