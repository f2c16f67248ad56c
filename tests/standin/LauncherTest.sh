#!/usr/bin/env bash
# The build's bin/standin-host, started through a link from another folder, runs the
# standin-host.exe beside it, with its arguments as given, under Wine in the prefix that the
# suite's scripts use (their WINEPREFIX, which CTest passes on), never in the user's own.
# Usage: LauncherTest.sh LAUNCHER
set -euo pipefail

launcher=$(realpath "$1")
[[ -n "${WINEPREFIX:-}" ]] ||
    { echo "launcher test: WINEPREFIX is unset; run the suite through scripts/test.sh" >&2; exit 1; }
scripts_prefix=$(realpath -m "$WINEPREFIX")
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnel-launcher.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/elsewhere" "$work/home" "$work/fake"
ln -s "$launcher" "$work/elsewhere/standin-host"
failed=0
fail() {
    echo "launcher test: FAIL: $*" >&2
    failed=1
}

# What it hands to Wine, as a stand-in wine first on the path sees it.
cat >"$work/fake/wine" <<'FAKE'
#!/usr/bin/env bash
printf '%s\n' "WINEPREFIX=$WINEPREFIX" "WINEDEBUG=$WINEDEBUG" "$@"
FAKE
chmod +x "$work/fake/wine"
seen=$(cd "$work/elsewhere" && env -u WINEPREFIX -u WINEDEBUG PATH="$work/fake:$PATH" \
    ./standin-host render "my scene.json" --out "")
expected=$(printf '%s\n' "WINEPREFIX=$scripts_prefix" "WINEDEBUG=-all" \
    "$(dirname "$launcher")/standin-host.exe" render "my scene.json" --out "")
[[ "$seen" == "$expected" ]] ||
    fail "Wine was handed"$'\n'"$seen"$'\n'"instead of"$'\n'"$expected"

# The real program, with a home of its own: Wine must not make a prefix there.
status=0
usage=$(cd "$work/elsewhere" && env -u WINEPREFIX HOME="$work/home" ./standin-host --help) ||
    status=$?
((status == 0)) || fail "--help ended with exit code $status"
[[ "$usage" == "usage: standin-host "* ]] || fail "--help printed: ${usage:0:200}"
[[ ! -e "$work/home/.wine" ]] || fail "Wine made a prefix in the home folder"

((failed == 0)) && echo "launcher test: runs standin-host.exe in $scripts_prefix from any folder"
exit "$failed"
