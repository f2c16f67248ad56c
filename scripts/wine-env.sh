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
        wineboot -i </dev/null >/dev/null 2>&1 || true
    fi
}

stop_wineserver() {
    wineserver -k >/dev/null 2>&1 || true
}
