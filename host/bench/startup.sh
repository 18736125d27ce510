#!/bin/bash
# Start-up and size figures of the desktop host. Not a test: it prints numbers.
#
#   host/bench/startup.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR is the CMake build folder holding host/ondaro (default build/host-helper).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/host-helper}" && pwd)
rounds=${2:-21}
host="$build/host/ondaro"
table="$build/host/ondaro_embedded_assets.cpp"

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
strip -o "$stripped" "$host"
echo "executable: $(stat -c %s "$host") bytes, $(stat -c %s "$stripped") stripped"
echo "assets (original bytes -> stored Brotli bytes):"
sed -n 's|^// \(/[^:]*\): \([0-9]*\) bytes, \([0-9]*\) stored$|  \1\t\2 -> \3|p' "$table" | column -t -s $'\t'
awk '/^\/\/ \/.*stored$/ {original += $3; stored += $5} END {printf "  total\t%d -> %d\n", original, stored}' "$table"

bash "$here/../tests/with-session.sh" --keyring --display -- \
  env -u G_MESSAGES_DEBUG python3 "$here/measure_startup.py" "$host" "$rounds" |
  grep -E '^(start|ratio|peak|  )'
