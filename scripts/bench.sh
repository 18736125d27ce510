#!/usr/bin/env bash
# The core's benchmarks, after a build: every action and selector natively (Google
# Benchmark), then the page's path for a set of actions natively and in the
# WebAssembly core under Node, at 10,000 orders and 100,000 messages.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs

build/native/core/bench/core_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"

cmake --build build/native --target action_timing >/dev/null
cmake --build build/wasm --target action_timing >/dev/null
native=$(build/native/core/bench/action_timing)
# Node's fetch cannot read a file path, so the module reads its .wasm from disk instead.
wasm=$(node --no-experimental-fetch build/wasm/core/action_timing.cjs)
echo "== the page's path for each action, median µs: native, WebAssembly (Node), ratio"
awk 'NR == FNR { if (FNR > 1) wasm[$1] = $2; next }
     FNR > 1 { printf "%-24s %10.1f %10.1f %6.1f×\n", $1, $2, wasm[$1], wasm[$1] / $2 }' \
  <(echo "$wasm") <(echo "$native")
