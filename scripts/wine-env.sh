# Sourced by the scripts: Wine in a prefix of the build folder, quiet, with one persistent
# wineserver for all the processes of a run. Expects BUILD_DIR.
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

start_wineserver() {
    mkdir -p "$WINEPREFIX"
    # Detached: in the foreground it can hold the script's output open.
    setsid wineserver -p </dev/null >/dev/null 2>&1 &
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        echo "wine: creating the prefix in $WINEPREFIX"
        timeout 300 wineboot -i </dev/null >/dev/null 2>&1 ||
            { echo "wine: wineboot could not create the prefix" >&2; return 1; }
    else
        # Wine's own services start with the first process of a new wineserver; started here,
        # they are up before the first test program runs instead of holding it up.
        timeout 300 wineboot </dev/null >/dev/null 2>&1 ||
            { echo "wine: wineboot failed in $WINEPREFIX" >&2; return 1; }
    fi
    # With a display, a crashing or trapping test would wait on Wine's crash dialog until
    # the suite's time-out; without the dialog it ends at once with a backtrace.
    if ! grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            </dev/null >/dev/null 2>&1 ||
            { echo "wine: cannot turn Wine's crash dialog off" >&2; return 1; }
    fi
}

stop_wineserver() {
    wineserver -k >/dev/null 2>&1 || true
}
