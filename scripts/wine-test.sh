#!/usr/bin/env bash
# Runs one test program under Wine, for CTest. Wine 8 can itself die of SIGSEGV as a process
# exits while a thread of Wine's own is still starting: its signal handler then looks for the
# thread's data after libc's exit has begun. A fault of the program's own code never ends
# that way; Wine reports those as Windows exceptions, with their codes. A run that Wine's own
# crash ended is made again, at most twice, and says so; every other result stands.
set -u
status=0
for attempt in 1 2 3; do
    wine "$@"
    status=$?
    # 139: killed by SIGSEGV.
    if ((status != 139)); then
        exit "$status"
    fi
    echo "wine-test: Wine itself died of SIGSEGV (run $attempt of ${1##*/}); running it again" >&2
done
exit "$status"
