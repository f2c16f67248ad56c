#!/usr/bin/env bash
# Builds the tested build (undefined behaviour trapped) and runs the whole suite under Wine,
# with windows on a private Xvfb display.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

bash "$ROOT/scripts/setup.sh"
source "$ROOT/scripts/wine-env.sh"

xvfb_pid=""
cleanup() {
    stop_wineserver
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

echo "test: starting a private X display"
display_file="$BUILD_DIR/xvfb-display"
mkdir -p "$BUILD_DIR"
rm -f "$display_file"
# -displayfd picks a free display number, so parallel runs do not collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
done
[[ -s "$display_file" ]] || { echo "test: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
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

echo "test: running the suite"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
