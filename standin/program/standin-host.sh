#!/usr/bin/env bash
# Runs standin-host.exe, which sits beside this launcher in a build's bin/ folder, under Wine
# in that build's own prefix: the one its scripts use (scripts/wine-env.sh), not the user's.
set -euo pipefail

bin=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
export WINEPREFIX="${bin%/*}/wineprefix"
export WINEDEBUG=-all
# As the scripts do: a new prefix is made without offering to install .NET and a browser.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$bin/standin-host.exe" "$@"
