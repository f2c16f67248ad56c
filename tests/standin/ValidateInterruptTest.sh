#!/usr/bin/env bash
# Ctrl+C as a user sends it from a shell, to a command without safe points of its own: the
# validator, half way through its checks, must end at once with exit code 130 and say so on
# stderr, never with a code that a script would read as a verdict.
# Usage: ValidateInterruptTest.sh STANDIN-HOST.EXE MODULE TEST-FOLDER
set -euo pipefail
program=$1
module=$2
folder=$3

fail() {
    echo "validate-interrupt: FAILED: $*" >&2
    [[ -f out.txt ]] && sed 's/^/  stdout: /' out.txt >&2
    [[ -f err.txt ]] && sed 's/^/  stderr: /' err.txt >&2
    exit 1
}

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

# Level 5 takes many seconds; the first check ends within a fraction of one.
wine "$program" validate "$(winepath -w "$module")" --level 5 --seed 1 \
    </dev/null >out.txt 2>err.txt &
pid=$!
deadline=$((SECONDS + 60))
until grep -qs '^\[pass\] 1 ' out.txt; do
    kill -0 "$pid" 2>/dev/null || fail "validate ended before the signal"
    ((SECONDS < deadline)) || fail "no first check within 60 s"
    sleep 0.01
done
echo "validate-interrupt: kill -INT $pid"
kill -INT "$pid"
deadline=$((SECONDS + 30))
while kill -0 "$pid" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
        kill -KILL "$pid"
        fail "still running 30 s after the signal"
    fi
    sleep 0.01
done
status=0
wait "$pid" || status=$?

grep -q '^result:' out.txt && fail "the validation finished before the signal"
((status == 130)) || fail "exit code $status, not 130"
[[ "$(cat err.txt)" == "validate: interrupted before it finished" ]] || fail "unexpected stderr"
echo "validate-interrupt: passed"
