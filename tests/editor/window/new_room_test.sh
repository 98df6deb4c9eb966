#!/usr/bin/env bash
# Creates a new room the way a user does, in the built standalone program on a virtual display:
# the room menu's "New Room", a name typed into the room editor, the "Church" size preset picked
# from its box, then Save. Checks the result on disk only: the new room's folder and room.json
# hold that name and the preset's size and wall values, and the room that was open before still
# has its room.json with all of its gestures (the first start's demo gestures).
#
# Usage: new_room_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window (otherwise they stay in the
# test's temporary folder, which is removed).
set -uo pipefail

if [ "${1:-}" != "--on-display" ]; then
    app=${1:-}
    if [ -z "$app" ] || [ ! -x "$app" ]; then
        echo "FAIL: no standalone program at '$app' (build the Orvela_Standalone target first)" >&2
        exit 1
    fi
    work=$(mktemp -d "${TMPDIR:-/tmp}/orvela-new-room.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/home" "$work/tmp"
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME HOME="$work/home" TMPDIR="$work/tmp" \
        xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$0" --on-display "$app" "$work"
    exit $?
fi

app=$2
work=$3
shots=${ORVELA_SHOT_DIR:-$work/shots}
mkdir -p "$shots"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
note() { echo "- $*"; }

new_room_name="Night Hall"
# The "Church" size preset and the wall material that comes with it (Brick).
expected_size="15 12 25"
expected_acoustics="0.04 0.15 0.4 3.5"

"$app" > "$work/app.log" 2>&1 &
pid=$!
stop_app() {
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
}
trap stop_app EXIT

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Reads a room.json: `room_json FILE name|gestures|size|acoustics` prints the name, the gesture
# names one per line, or the size or acoustic values on one line.
room_json() {
    python3 - "$1" "$2" <<'EOF'
import json, sys
try:
    room = json.load(open(sys.argv[1], encoding="utf-8"))
except (OSError, ValueError):
    sys.exit(1)
what = sys.argv[2]
number = lambda v: format(float(v), "g")
if what == "name":
    print(room["name"])
elif what == "gestures":
    for gesture in room.get("gestures", []):
        print(gesture["name"])
elif what == "size":
    print(" ".join(number(room["size"][k]) for k in ("width", "height", "depth")))
elif what == "acoustics":
    print(" ".join(number(room["acoustics"][k]) for k in ("absorption", "hfDamping", "scattering", "rt60")))
EOF
}

main_window() { xdotool search --onlyvisible --name '^Orvela$' 2>/dev/null | head -n 1; }
has_main_window() { [ -n "$(main_window)" ]; }
if ! wait_for 300 has_main_window; then
    fail "no window named Orvela appeared"
    cat "$work/app.log" >&2
    exit 1
fi
window=$(main_window)

# The stock standalone window frames the 960 x 700 editor with a thin border and puts its title
# bar above it.
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(((WIDTH - 960) / 2))
title_bar=$((HEIGHT - 700 - 2 * border))
note "window $window: ${WIDTH} x ${HEIGHT}, border $border px, title bar $title_bar px"

# The first start opens "My First Room" with the demo gestures and writes them to its room.json.
rooms="$HOME/.config/Kestrune/Orvela"
room_files() { find "$rooms" -mindepth 2 -maxdepth 2 -name room.json 2>/dev/null | sort; }
first_room_has_gestures() {
    local files
    files=$(room_files)
    [ "$(echo "$files" | grep -c .)" -eq 1 ] && [ -n "$(room_json "$files" gestures)" ]
}
if ! wait_for 150 first_room_has_gestures; then
    fail "the first start left no single room.json with gestures in $rooms"
    exit 1
fi
first_room_file=$(room_files)
first_room_gestures=$(room_json "$first_room_file" gestures)
note "first room: $first_room_file, gestures: $(echo "$first_room_gestures" | paste -sd, -)"

# Clicks at editor coordinates.
click_at() {
    xdotool mousemove --window "$window" $(($1 + border)) $(($2 + border + title_bar)) click 1
}
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# A popup menu closes at once while no window of the program has the keyboard focus.
xdotool windowfocus --sync "$window"
sleep 0.3

# Opens the popup that a click at editor coordinates ($1, $2) brings up, then types the keys
# after them into it; false when no popup appeared or it did not close again.
pick_from_popup() {
    local x=$1 y=$2
    shift 2
    local before
    before=$(visible_windows)
    click_at "$x" "$y"
    new_windows() { comm -13 <(echo "$before") <(visible_windows); }
    popup_appeared() { [ -n "$(new_windows)" ]; }
    popup_gone() { [ -z "$(new_windows)" ]; }
    wait_for 50 popup_appeared || return 1
    sleep 0.3
    xdotool key --delay 80 "$@"
    wait_for 30 popup_gone
}

# The Room button (893..917, 3..27): the menu's first entry is "New Room".
pick_from_popup 905 15 Down Return || fail "the room menu did not open and close on New Room"
sleep 0.5

# The room editor's form, in editor coordinates (the editor is 960 x 700): the name field at
# (492, 189, 312, 24), the size preset box at (552, 259, 252, 18), Save at (654, 515, 90, 26).
click_at 648 201
sleep 0.2
xdotool type --delay 40 "$new_room_name"
sleep 0.3
# The box opens on the current preset, Studio; five entries further down is Church.
pick_from_popup 678 268 Down Down Down Down Down Return || fail "the size preset box did not open and close"
sleep 0.5
import -window root "$shots/new-room-editor.png"

click_at 699 528
two_rooms() { [ "$(room_files | grep -c .)" -eq 2 ]; }
wait_for 100 two_rooms || fail "Save left $(room_files | grep -c .) room files, expected 2"
sleep 0.5
import -window root "$shots/new-room-saved.png"

new_room_file=$(room_files | grep -vxF "$first_room_file" | head -n 1)
if [ -n "$new_room_file" ]; then
    note "new room: $new_room_file"
    name=$(room_json "$new_room_file" name)
    [ "$name" = "$new_room_name" ] || fail "the new room is named '$name', not '$new_room_name'"
    size=$(room_json "$new_room_file" size)
    [ "$size" = "$expected_size" ] || fail "the new room's size is '$size', not the preset's '$expected_size'"
    acoustics=$(room_json "$new_room_file" acoustics)
    [ "$acoustics" = "$expected_acoustics" ] \
        || fail "the new room's acoustics are '$acoustics', not the preset material's '$expected_acoustics'"
    [ -z "$(room_json "$new_room_file" gestures)" ] || fail "the new room has gestures"
else
    fail "no room.json besides the first room's"
fi

[ -f "$first_room_file" ] || fail "the first room's room.json is gone"
[ "$(room_json "$first_room_file" gestures)" = "$first_room_gestures" ] \
    || fail "the first room's room.json no longer holds its gestures: $(room_json "$first_room_file" gestures | paste -sd, -)"
[ "$(room_json "$first_room_file" name)" = "My First Room" ] || fail "the first room lost its name"

kill -0 "$pid" 2>/dev/null || fail "the program ended during the test"
if [ "$failures" -ne 0 ]; then
    echo "--- program output ---" >&2
    tail -n 40 "$work/app.log" >&2
    exit 1
fi
echo "PASS: new room from the room editor"
