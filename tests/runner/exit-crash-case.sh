#!/usr/bin/env bash
# Runs the exit-crash stub through scripts/wine-test.sh with a fresh first-run marker, and
# checks the status that the runner ends with and how often it ran the stub again.
# Usage: exit-crash-case.sh STATUS RERUNS WINE-TEST STUB [ARGUMENT...]
set -euo pipefail
expected_status=$1
expected_reruns=$2
wine_test=$3
shift 3

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
status=0
EXIT_CRASH_MARKER="Z:$folder/first-run" "$wine_test" "$@" >"$folder/out" 2>"$folder/err" ||
    status=$?
cat "$folder/out" "$folder/err"
reruns=$(grep -c "running it again" "$folder/err" || true)
if ((status != expected_status || reruns != expected_reruns)); then
    echo "exit-crash-case: ended with status $status after $reruns reruns;" \
        "expected $expected_status after $expected_reruns" >&2
    exit 1
fi
echo "exit-crash-case: ended with status $status after $reruns reruns, as it should"
