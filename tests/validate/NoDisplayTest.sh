#!/usr/bin/env bash
# The dialogs check declares that it needs a display. Started from a shell without DISPLAY, as
# a CI job without an X server would start it, the validator skips the check with the need
# that was missing, without starting it, in the text and the JSON report, and exits 0. The
# contract check, which needs no display, runs and says it called no ShowControl.
# (A Wine program started by another keeps that one's display, so this is a shell's test.)
# Usage: NoDisplayTest.sh STANDIN-HOST.EXE MODULE TEST-FOLDER
set -euo pipefail
program=$1
module=$2
folder=$3

fail() {
    echo "no-display: FAILED: $*" >&2
    sed 's/^/  out: /' out.txt >&2 || true
    exit 1
}

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
echo "no-display: validate --level 4 --only dialogs,contract without DISPLAY"
status=0
env -u DISPLAY wine "$program" validate "$(winepath -w "$module")" --level 4 \
    --only dialogs,contract --json report.json </dev/null >out.txt 2>err.txt || status=$?
((status == 0)) || fail "exit code $status"
grep -qx '\[skip\] 6 dialogs: needs a display, and no dialog can open here' out.txt ||
    fail "no skip line for the dialogs check"
grep -q '^\[pass\] 8 contract: .* renders; without a display, no ShowControl: no thread' out.txt ||
    fail "no pass line without ShowControl for the contract check"
python3 - <<'PY' || fail "the JSON report does not say so"
import json
check = [c for c in json.load(open("report.json"))["checks"] if c["number"] == 6][0]
assert check["status"] == "skip", check
assert check["reason"] == "needs a display, and no dialog can open here", check
assert check["seconds"] is None and check["exitCode"] is None, check
PY
echo "no-display: passed"
