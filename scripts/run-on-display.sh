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
# Starting a server costs a second or more of processor time, more than most test cases take, and
# the suite has hundreds of cases that each want a display. So the test command starts a pool of
# displays once, one for each test that may run at a time, and tells CTest about them (its resource
# file); CTest then hands each test that asks for a display (RESOURCE_GROUPS) one
# that no other test holds meanwhile, and this script runs the test on it, with the pointer back
# in the middle of the screen as on a new server. Run any other way, a test gets a server of its
# own as before.
#
# Usage: run-on-display.sh command [args...]
#        run-on-display.sh --pool COUNT RESOURCE_FILE command [args...]
#            also starts COUNT displays for the tests the command runs, written to RESOURCE_FILE as
#            CTest's resource file ("display" resources); they end with the command.
set -uo pipefail

pool_size=0
if [ "${1:-}" = "--pool" ]; then
    pool_size=${2:-}
    spec_file=${3:-}
    shift 3 2>/dev/null || set --
    if ! [[ "$pool_size" =~ ^[0-9]+$ ]] || [ -z "$spec_file" ]; then
        echo "usage: $0 --pool COUNT SPEC_FILE command [args...]" >&2
        exit 2
    fi
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 command [args...]" >&2
    exit 2
fi

# A display of the pool that CTest allotted to this test ("id:NUMBER,slots:1"): no server to
# start, only the pointer to put back where a new server has it.
allotted=${CTEST_RESOURCE_GROUP_0_DISPLAY:-}
if [ "$pool_size" -eq 0 ] && [[ "$allotted" =~ ^id:([0-9]+), ]]; then
    export DISPLAY=":${BASH_REMATCH[1]}"
    xdotool mousemove 640 512 2>/dev/null
    exec "$@"
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/orvela-display.XXXXXX")
servers=()
stop_servers() {
    local server
    for server in "${servers[@]}"; do kill "$server" 2>/dev/null; done
    for server in "${servers[@]}"; do wait "$server" 2>/dev/null; done
    rm -rf "$folder"
}
trap stop_servers EXIT

# Starts a server whose number is written to $folder/display-$1; sets `number`. Fails, saying
# why, when it does not start.
start_server() {
    local name=$folder/display-$1
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 +extension GLX \
        3> "$name" > "$name.log" 2>&1 &
    local server=$!
    servers+=("$server")
    # The server writes its display number and a newline once it accepts connections. A loaded
    # machine may take seconds to start it: the limit is generous, and in time, not tries.
    local deadline=$((SECONDS + 60))
    until grep -q '^[0-9][0-9]*$' "$name" 2>/dev/null; do
        if ! kill -0 "$server" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            echo "run-on-display: Xvfb did not start" >&2
            cat "$name.log" >&2
            return 1
        fi
        sleep 0.05
    done
    number=$(cat "$name")
}

# The atoms a window manager would create, on every display given as an argument. Without
# -noreset they would vanish again with this short-lived client.
intern_atoms() {
    python3 - "$@" <<'EOF'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
names = ["WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
         "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"]
for name in sys.argv[1:]:
    display = x11.XOpenDisplay(name.encode())
    if not display:
        sys.exit("run-on-display: cannot connect to the new display " + name)
    if any(x11.XInternAtom(display, atom.encode(), 0) == 0 for atom in names):
        sys.exit("run-on-display: the server refused an atom")
    x11.XCloseDisplay(display)
EOF
}

displays=()
for index in $(seq 0 "$pool_size"); do
    start_server "$index" || exit 1
    displays+=(":$number")
done
intern_atoms "${displays[@]}" || exit 1
export DISPLAY=${displays[0]}

if [ "$pool_size" -gt 0 ]; then
    {
        printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
        for index in $(seq 1 "$pool_size"); do
            [ "$index" -eq 1 ] || printf ', '
            printf '{"id": "%s", "slots": 1}' "${displays[index]#:}"
        done
        printf ']}]}\n'
    } > "$spec_file"
fi

"$@"
