#!/usr/bin/env bash
# Copies the pictures that the README shows into docs/: the dialogs, as the last run of
# scripts/test.sh photographed them, and the contact sheet of the last scripts/demo.sh.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
DEMO_OUT="${DEMO_OUT:-$ROOT/out/demo}"

pictures=(
    "$BUILD_DIR/screenshots/control-dialog.png"
    "$BUILD_DIR/screenshots/select-by-name.png"
    "$BUILD_DIR/screenshots/about-box.png"
    "$DEMO_OUT/contact-sheet.png"
)
for picture in "${pictures[@]}"; do
    if [[ ! -f "$picture" ]]; then
        echo "docs-pictures: $picture is missing: run scripts/test.sh and scripts/demo.sh" >&2
        exit 1
    fi
done
cp "${pictures[@]}" "$ROOT/docs/"
echo "docs-pictures: copied ${#pictures[@]} pictures into docs/"
