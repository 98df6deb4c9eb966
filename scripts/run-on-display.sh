#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb with GLX, 1280 x 1024 x 24) that stays
# the same from the command's start to its end, and prints nothing of its own unless the display
# fails to start. The command's exit status is this script's.
#
# Why not plain `xvfb-run -a`: an X server resets when its last client disconnects and forgets
# every atom interned until then. Test programs connect and disconnect all the time (ctest runs
# them side by side and one after another), and a window made just after such a reset, on a
# display without the atoms a window manager creates, dies of a BadAtom error: the framework only
# looks those atoms up, it never creates them. So the server here never resets (-noreset), and
# the window-manager atoms are interned before the command starts and then live as long as the
# server. The server picks a free display number itself (-displayfd), so displays started side by
# side (the window tests each start one) can never race for the same number.
#
# Usage: run-on-display.sh command [args...]
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 command [args...]" >&2
    exit 2
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/orvela-display.XXXXXX")
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 +extension GLX \
    3> "$folder/display" > "$folder/xvfb.log" 2>&1 &
server=$!
stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$folder"
}
trap stop_server EXIT

# The server writes its display number and a newline once it accepts connections. A loaded
# machine may take seconds to start it: the limit is generous, and in time, not tries.
deadline=$((SECONDS + 60))
until grep -q '^[0-9][0-9]*$' "$folder/display" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        echo "run-on-display: Xvfb did not start" >&2
        cat "$folder/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
export DISPLAY=":$(cat "$folder/display")"

# The atoms a window manager would create. Without -noreset they would vanish again with this
# short-lived client.
if ! python3 - <<'EOF'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("run-on-display: cannot connect to the new display")
names = ["WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
         "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"]
if any(x11.XInternAtom(display, name.encode(), 0) == 0 for name in names):
    sys.exit("run-on-display: the server refused an atom")
x11.XCloseDisplay(display)
EOF
then
    exit 1
fi

"$@"
