#!/usr/bin/env bash
# Builds everything: the core to WebAssembly, the page, then natively the core's
# tests and benchmarks and the desktop host with the page packed inside, and last
# the fuzz targets with clang and its sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Emscripten's tools look for their JavaScript modules here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/wasm -j"$jobs"

npm run --silent build

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release -DONDARO_BUILD_HOST=ON >/dev/null
cmake --build build/native -j"$jobs"

cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DONDARO_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"$jobs"
