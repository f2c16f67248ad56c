#!/usr/bin/env bash
# Builds TRNL.FLT again from a copy of this checkout's sources, in a new tree elsewhere, and
# compares it byte for byte with the file given. Neither file may name a folder it was built
# in: this checkout, the copy, the copy's build folder, or a FOLDER given after the file (the
# given file's own build folder, say). Exit code 0 when identical and clean, 1 when not.
# Usage: scripts/reproduce.sh TRNL.FLT [FOLDER...]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
if (($# < 1)); then
    echo "usage: scripts/reproduce.sh TRNL.FLT [FOLDER...]" >&2
    exit 2
fi
given=$(realpath "$1")
shift
[[ -f "$given" ]] || { echo "reproduce: $given: no such file" >&2; exit 2; }

# The copy's folders differ in length from this checkout and the FOLDERs: a path left in the
# file then also shifts whatever follows it.
length_differs() {
    local path=$1 other
    shift
    for other in "$@"; do
        ((${#path} != ${#other})) || return 1
    done
}
tree=$(mktemp -d "${TMPDIR:-/tmp}/tarnel-reproduce.XXXXXX")
trap 'rm -rf "$tree"' EXIT
source_copy=$tree/source
build_copy=$tree/build
while ! length_differs "$source_copy" "$ROOT" "$@"; do source_copy+=-; done
while ! length_differs "$build_copy" "$ROOT" "$@"; do build_copy+=-; done

# Only what the build of TRNL.FLT reads; the stand-in's folder because the project
# configures it.
echo "reproduce: copying the sources to $source_copy"
mkdir "$source_copy"
for part in CMakeLists.txt cmake host runtime product filter dialogs module standin; do
    cp -R "$ROOT/$part" "$source_copy/"
done

# Linked in a later second than the given file, so that a link time left in it would show.
while (($(date +%s) <= $(stat -c %Y "$given"))); do sleep 0.1; done
echo "reproduce: building TRNL.FLT in $build_copy"
log=$tree/build.log
if ! { cmake -S "$source_copy" -B "$build_copy" -DTARNEL_TESTS=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$source_copy/cmake/mingw-i686.cmake" &&
    cmake --build "$build_copy" --target trnl --parallel "$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "reproduce: FAIL: the copy did not build" >&2
    exit 1
fi
rebuilt=$build_copy/bin/TRNL.FLT

status=0
if cmp -s "$given" "$rebuilt"; then
    echo "reproduce: $given is identical to the rebuilt file:" \
        "$(stat -c %s "$given") bytes, SHA-256 $(sha256sum <"$given" | cut -d' ' -f1)"
else
    echo "reproduce: FAIL: $given differs from TRNL.FLT built again from a copy" >&2
    sha256sum "$given" "$rebuilt" >&2
    echo "reproduce: sizes $(stat -c %s "$given") and $(stat -c %s "$rebuilt") bytes;" \
        "$(cmp -l "$given" "$rebuilt" 2>/dev/null | wc -l) bytes differ, the first at offsets:" >&2
    cmp -l "$given" "$rebuilt" 2>/dev/null | head -n 8 |
        awk '{ printf "  0x%x\n", $1 - 1 }' >&2 || true
    status=1
fi
for module in "$given" "$rebuilt"; do
    python3 "$ROOT/tests/plugin/ShippedModuleCheck.py" folders "$module" \
        "$ROOT" "$source_copy" "$build_copy" "$@" ||
        { echo "reproduce: FAIL: $module names a folder of a build" >&2; status=1; }
done
exit "$status"
