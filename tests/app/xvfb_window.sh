# Shared by the end-to-end tests (sourced): starts a virtual X server and the program on a
# structure, and finds where the workspace's top-left corner is on the screen.
#   start_window PROGRAM STRUCTURE    sets work, window, origin_x, origin_y; cleans up at exit,
#                                     telling on a failure what the program and the server printed
start_window() {
    local program=$1 structure=$2
    work=$(mktemp -d)
    cp "$structure" "$work/structure.stw"
    # A home of the test's own: the settings and recent files the program writes stay in it.
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    # Xvfb picks a free display number and writes it to the file. Without -noreset it starts
    # afresh whenever its last client leaves: each xdotool call below is such a client, and a
    # program connecting during the reset fails to start.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    pid=""
    trap 'end_window $?' EXIT
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"

    "$program" "$work/structure.stw" >"$work/out.log" 2>&1 &
    pid=$!
    wait_for_window || { echo "the window did not appear"; exit 1; }

    # The workspace begins where the window's client area shows the workspace colour
    # (58,110,165); the window may take a moment to be painted.
    local wx wy top=""
    read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
    for _ in $(seq 50); do
        import -window root "$work/shot.png"
        top=$(convert "$work/shot.png" -crop "1x400+$((wx + 10))+${wy}" txt:- |
              awk -F'[ :,]+' '/srgb\(58,110,165\)/ { print $2; exit }' || true)
        [ -n "$top" ] && break
        sleep 0.1
    done
    [ -n "$top" ] || { echo "no workspace found in the screenshot"; exit 1; }
    origin_y=$((wy + top))
    origin_x=$((wx + 1))
}

# Sets window to the program's main window once it is there (ten seconds at the most); fails
# when it does not appear.
wait_for_window() {
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "SW - " 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    return 1
}

# The exit trap: on a failure, what the program printed, and how it ended if it ended by itself.
end_window() {
    local status=$1
    if [ "$status" -ne 0 ] && [ -n "$pid" ]; then
        if ! kill -0 "$pid" 2>/dev/null; then
            local code=0
            wait "$pid" || code=$?
            echo "the program ended by itself, with status $code"
        fi
        echo "what the program printed:"
        cat "$work/out.log" 2>/dev/null || true
        if kill -0 "$xvfb" 2>/dev/null; then
            echo "the X server on $DISPLAY still runs"
        else
            echo "the X server on $DISPLAY has ended"
        fi
        echo "what the X server printed:"
        cat "$work/xvfb.log" 2>/dev/null || true
    fi
    kill $pid "$xvfb" 2>/dev/null || true
    # The program stores the window's place as it closes: the home goes once it has ended.
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}

# A left click at a workspace point, and a moment for the window to answer it.
click_at() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
    sleep 0.3
}

# Presses ctrl+s until the saved file matches a pattern (grep -E); fails naming what it found.
save_until() {
    local pattern=$1
    for _ in $(seq 20); do
        xdotool key --window "$window" ctrl+s
        sleep 0.25
        # Texts may hold line breaks: the file is matched as one line.
        tr -d '\n' <"$work/structure.stw" | grep -qE "$pattern" && return 0
    done
    echo "the saved file does not match $pattern:"
    cat "$work/structure.stw"
    exit 1
}

# A left-button drag from one workspace point to another, in steps.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4
    xdotool mousemove $((origin_x + x1)) $((origin_y + y1)) mousedown 1
    for i in 1 2 3 4; do
        xdotool mousemove $((origin_x + x1 + (x2 - x1) * i / 4)) $((origin_y + y1 + (y2 - y1) * i / 4))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.1
}
