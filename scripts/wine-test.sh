#!/usr/bin/env bash
# Runs one test program under Wine, for CTest.
#
# The program's output goes through files, not straight into CTest's pipe: the first program
# that uses windows starts Wine's desktop process, which inherits the program's output and
# lives on for a second after the last such program. CTest would wait for that second on
# every program it lists or runs on its own.
#
# Wine 8 can itself die of SIGSEGV as a process exits while a thread of Wine's own is still
# starting: its signal handler then looks for the thread's data after libc's exit has begun.
# A fault of the program's own code never ends that way; Wine reports those as Windows
# exceptions, with their codes. A run that Wine's own crash ended is made again, at most
# twice, and says so; every other result stands.
set -u
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
for attempt in 1 2 3; do
    wine "$@" >"$out" 2>"$err" </dev/null
    status=$?
    cat "$out"
    cat "$err" >&2
    # 139: killed by SIGSEGV.
    if ((status != 139)); then
        exit "$status"
    fi
    echo "wine-test: Wine itself died of SIGSEGV (run $attempt of ${1##*/}); running it again" >&2
done
exit "$status"
