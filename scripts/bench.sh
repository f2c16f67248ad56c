#!/usr/bin/env bash
# Builds the optimised build and runs the benchmark under Wine: the table goes to standard
# output, the same numbers as CSV to out/bench/.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="${BUILD_DIR:-$ROOT/build-bench}"
OUT_DIR="$ROOT/out/bench"

bash "$ROOT/scripts/setup.sh"
source "$ROOT/scripts/wine-env.sh"
trap stop_wineserver EXIT

echo "bench: configuring and building the optimised build in $BUILD_DIR"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTARNEL_TRAP_UB=OFF -DTARNEL_TESTS=OFF -DTARNEL_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target tarnel_bench --parallel "$(nproc)" >/dev/null

start_wineserver
mkdir -p "$OUT_DIR"
csv="$OUT_DIR/bench.csv"
cpu=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "bench: $(nproc) processors, ${cpu:-unknown processor}, $(wine --version)"
echo "bench: running (about five minutes: the host program renders 10,000 frames)"
(cd "$BUILD_DIR/bin" && wine tarnel_bench.exe "$(winepath -w "$csv")")
echo "bench: CSV written to $csv"
