# Sourced by the scripts: Wine in a prefix of the build folder, quiet, with one persistent
# wineserver for all the processes of a run. Expects BUILD_DIR.
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

start_wineserver() {
    mkdir -p "$WINEPREFIX"
    # Set up once; a prefix that Wine made on its own (for the build's bin/standin-host, say)
    # lacks the crash dialog's setting and is set up the same way.
    if ! grep -qs '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg"; then
        echo "wine: setting up the prefix in $WINEPREFIX"
        launch_wineserver
        timeout 300 wineboot -i </dev/null >/dev/null 2>&1 ||
            { echo "wine: wineboot could not create the prefix" >&2; return 1; }
        # With a display, a crashing or trapping test would wait on Wine's crash dialog
        # until the suite's time-out; without the dialog it ends at once with a backtrace.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            </dev/null >/dev/null 2>&1 ||
            { echo "wine: cannot turn Wine's crash dialog off" >&2; return 1; }
        # A prefix's first session leaves two of Wine's service managers running, and
        # processes then wait 10 s at a time for a service that neither starts; a new
        # session has one.
        stop_wineserver
    fi
    launch_wineserver
    # Wine's own services start with the first process of a new wineserver; started here,
    # they are up before the first test program runs instead of holding it up.
    timeout 300 wineboot </dev/null >/dev/null 2>&1 ||
        { echo "wine: wineboot failed in $WINEPREFIX" >&2; return 1; }
}

# The persistent wineserver of the prefix. It detaches once its socket is ready, so that
# the Wine processes after it all meet this one; one that is already running (exit code 2)
# serves as well.
launch_wineserver() {
    local status=0
    setsid wineserver -p </dev/null >/dev/null 2>&1 || status=$?
    if ((status != 0 && status != 2)); then
        echo "wine: wineserver did not start" >&2
        return 1
    fi
}

stop_wineserver() {
    # With none running there is nothing to stop.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}
