#!/usr/bin/env bash
# Builds Tarnel and the stand-in host, then renders the stand-in's default scene through the
# real TRNL.FLT under Wine: PNG frames and a contact sheet in out/demo/.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="${BUILD_DIR:-$ROOT/build-demo}"
OUT_DIR="$ROOT/out/demo"

bash "$ROOT/scripts/setup.sh"
source "$ROOT/scripts/wine-env.sh"
trap stop_wineserver EXIT

echo "demo: configuring and building in $BUILD_DIR"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTARNEL_TRAP_UB=OFF -DTARNEL_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target trnl standin_host

start_wineserver

echo "demo: rendering the default scene"
# Frames of an earlier run would otherwise mix with these.
rm -rf "$OUT_DIR"
wine "$BUILD_DIR/bin/standin-host.exe" render --out "$(winepath -w "$OUT_DIR")" | tr -d '\r'

# Frame files sort in frame order; listed in the C locale, the first and last are the ends.
frames=$(cd "$OUT_DIR" && LC_ALL=C ls frame-*.png)
echo "demo: $(wc -l <<<"$frames") frames, $(head -n1 <<<"$frames") to $(tail -n1 <<<"$frames"), and contact-sheet.png are in $OUT_DIR"
# The same sources build the same bytes anywhere (scripts/reproduce.sh compares two builds).
echo "demo: the shipped file $BUILD_DIR/bin/TRNL.FLT has SHA-256" \
    "$(sha256sum <"$BUILD_DIR/bin/TRNL.FLT" | cut -d' ' -f1)"
