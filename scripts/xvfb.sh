# Sourced by the scripts: a private Xvfb for programs with windows. start_xvfb FILE starts
# one on a free display number (written into FILE) and exports DISPLAY; stop_xvfb ends it.
xvfb_pid=""

start_xvfb() {
    local display_file=$1
    rm -f "$display_file"
    # -displayfd picks a free display number, so parallel runs do not collide.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" \
        </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s "$display_file" ]] && break
        sleep 0.1
    done
    [[ -s "$display_file" ]] || { echo "xvfb: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$display_file")"
}

stop_xvfb() {
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
}
