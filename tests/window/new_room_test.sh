#!/usr/bin/env bash
# Creates a new room the way a user does, in the built standalone program on a virtual display:
# the room menu's "New Room", a name typed into the room editor, the "Church" size preset picked
# from its box, then Save. Checks the result on disk only: the new room's folder and room.json
# hold that name and the preset's size and wall values, and the room that was open before still
# has its room.json with all of its gestures (the first start's demo gestures).
#
# Usage: new_room_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

new_room_name="Night Hall"
# The "Church" size preset and the wall material that comes with it (Brick).
expected_size="15.0 12.0 25.0"
expected_acoustics="0.04 0.15 0.4 3.5"

start_app

# The first start opens "My First Room" with the demo gestures and writes them to its room.json.
first_room_has_gestures() {
    local files
    files=$(room_files)
    [ "$(echo "$files" | grep -c .)" -eq 1 ] && [ -n "$(room_json "$files" gestures)" ]
}
if ! wait_for "$click_bound" first_room_has_gestures; then
    fail "the first start left no single room.json with gestures in $(rooms_folder)"
    exit 1
fi
first_room_file=$(room_files)
first_room_gestures=$(room_json "$first_room_file" gestures)
note "first room: $first_room_file, gestures: $(echo "$first_room_gestures" | paste -sd, -)"

# The Room button (893..917, 3..27): the menu's first entry is "New Room".
pick_from_popup 905 15 Down Return || fail "the room menu did not open and close on New Room"
wait_for "$click_bound" room_editor_shown || fail "New Room did not open the room editor"

# The room editor's form, in editor coordinates (the editor is 960 x 700): the name field and Save
# (window_test_support.sh), the size preset box at (552, 259, 252, 18).
click_at "$room_editor_name_x" "$room_editor_name_y"
xdotool type --delay 40 "$new_room_name"
# The box opens on the current preset, Studio; five entries further down is Church.
pick_from_popup 678 268 Down Down Down Down Down Return || fail "the size preset box did not open and close"
shot new-room-editor

click_at "$room_editor_save_x" "$room_editor_save_y"
two_rooms() { [ "$(room_files | grep -c .)" -eq 2 ]; }
wait_for "$click_bound" two_rooms || fail "Save left $(room_files | grep -c .) room files, expected 2"
shot new-room-saved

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

finish "new room from the room editor"
