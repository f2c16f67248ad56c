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
# The status, 139, is no proof of that: a program whose stack pointer is destroyed, or that
# calls ExitProcess(139), ends with it too. So a run that ended with 139 is made again, at most
# twice, only when it had finished first: its output holds GoogleTest's final summary with no
# test failed, or, for a listing, GoogleTest had written the listing's file, which it writes
# after the listing. Every other result stands.
set -euo pipefail
out=$(mktemp)
err=$(mktemp)
listing=$(mktemp)
trap 'rm -f "$out" "$err" "$listing"' EXIT

lists=false
for argument in "$@"; do
    if [[ "$argument" == --gtest_list_tests ]]; then
        lists=true
        # Z: is the root of the file system as Wine sees it.
        export GTEST_OUTPUT="json:Z:$listing"
    fi
done

# The summary: "[==========] N tests from M test suites ran.", "[  PASSED  ] P tests.", and
# "[  SKIPPED ] S tests, listed below:" when some were skipped; "1 test" for one. Finished
# without a failure when P + S = N and no line says "[  FAILED  ]".
passed_summary() {
    awk '{ sub(/\r$/, "") }
        /^\[  FAILED  \]/ { failed = 1 }
        /^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran\./ {
            ran = $2; passed = -1; skipped = 0 }
        /^\[  PASSED  \] [0-9]+ tests?\.$/ { passed = $4 }
        /^\[  SKIPPED \] [0-9]+ tests?, listed below:$/ { skipped = $4 }
        END { exit !(!failed && ran != "" && passed >= 0 && passed + skipped == ran) }' "$out"
}

# GoogleTest's file of the listing ends with the closing brace of its outermost object.
complete_listing() {
    [[ "$(tail -n1 "$listing" | tr -d '\r')" == "}" ]]
}

finished() {
    if $lists; then
        complete_listing
    else
        passed_summary
    fi
}

for attempt in 1 2 3; do
    : >"$listing"
    status=0
    wine "$@" >"$out" 2>"$err" </dev/null || status=$?
    cat "$out"
    cat "$err" >&2
    # 139: killed by SIGSEGV.
    if ((status != 139)); then
        exit "$status"
    fi
    if ! finished; then
        echo "wine-test: ${1##*/} ended with status 139 before it had finished: a failure" >&2
        exit "$status"
    fi
    if ((attempt < 3)); then
        echo "wine-test: Wine died of SIGSEGV after ${1##*/} had finished (run $attempt);" \
            "running it again" >&2
    fi
done
exit "$status"
