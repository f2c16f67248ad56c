#!/usr/bin/env bash
# Builds the tested build (undefined behaviour trapped) and runs the whole suite under Wine,
# with windows on a private Xvfb display; then replays the fuzz targets' corpora natively and
# runs the exhaustive check of the exact conversions (scripts/fuzz.sh).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

bash "$ROOT/scripts/setup.sh"
source "$ROOT/scripts/wine-env.sh"
source "$ROOT/scripts/xvfb.sh"

cleanup() {
    stop_wineserver
    stop_xvfb
}
trap cleanup EXIT

echo "test: starting a private X display"
mkdir -p "$BUILD_DIR"
start_xvfb "$BUILD_DIR/xvfb-display"
echo "test: DISPLAY=$DISPLAY"

start_wineserver

# Configured once; the build reconfigures itself when a CMakeLists.txt changes, and a
# configure run for nothing would make the suite list its tests afresh.
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
    echo "test: configuring $BUILD_DIR"
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Debug -DTARNEL_TRAP_UB=ON -DTARNEL_TESTS=ON >/dev/null
fi
echo "test: building in $BUILD_DIR"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"

# The demo and the benchmark build the optimised configuration, whose warnings (errors here)
# the tested one does not show.
optimised="$BUILD_DIR/optimised"
if [[ ! -f "$optimised/CMakeCache.txt" ]]; then
    echo "test: configuring the optimised build in $optimised"
    cmake -S "$ROOT" -B "$optimised" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DTARNEL_TRAP_UB=OFF -DTARNEL_TESTS=OFF -DTARNEL_BENCH=ON \
        >/dev/null
fi
echo "test: building the optimised build of the demo and the benchmark"
cmake --build "$optimised" --parallel "$(nproc)" >/dev/null

echo "test: running the suite"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"

echo "test: replaying the fuzz corpora natively, and every float through the exact conversions"
FUZZ_BUILD_DIR="$BUILD_DIR/fuzz" bash "$ROOT/scripts/fuzz.sh" --seconds 0 --exhaustive
