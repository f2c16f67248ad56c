#!/usr/bin/env bash
# Runs a command on an X display of its own, a private Xvfb that ends with it: for the test
# programs that read what the screen shows. Every windowed program's Wine desktop covers the
# whole display, the newest on top, and the screen under another program's desktop reads
# black until that desktop closes, a second after its program has ended.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
display_file=$(mktemp)
trap 'stop_xvfb; rm -f "$display_file"' EXIT
start_xvfb "$display_file"
status=0
"$@" || status=$?
exit "$status"
