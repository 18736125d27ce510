#!/usr/bin/env bash
# Runs the core's benchmarks (after a build), natively and in the WebAssembly core.
set -euo pipefail
cd "$(dirname "$0")/.."
build/native/core/bench/core_bench --benchmark_min_time=0.2 "$@"
