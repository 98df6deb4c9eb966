#!/usr/bin/env bash
# Names a new room the way a user does, with the mouse, in the built standalone program on a
# virtual display without a window manager:
#  1. the Room button clicked and "New Room" clicked in its menu; one click into the name field
#     and the name typed straight away: the saved room.json holds the whole name, so the first
#     click gave the field the keyboard;
#  2. "New Room" again and one blank typed as the name: Save stays unavailable, a click on it makes
#     no room and the room editor stays open; a name typed with blanks around it is saved without
#     them.
# Checks room.json and the rooms on disk; the room editor's panel is probed away from any text.
#
# Usage: room_name_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
# shellcheck disable=SC2317 # inner helpers are called through wait_for
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# Editor coordinates (the editor is 960 x 700): the Room button (893..917, 3..27); the room
# editor's name field and Save (window_test_support.sh).
room_button_x=905
room_button_y=15
name_x=$room_editor_name_x
name_y=$room_editor_name_y
save_x=$room_editor_save_x
save_y=$room_editor_save_y

room_count() { room_files | grep -c .; }

# Opens the room menu with a click on the Room button and clicks its first entry, "New Room", as a
# user does with the mouse (the menu's own window takes the click). Fails when no menu appeared or
# the room editor did not open.
new_room_by_mouse() {
    local before popup
    before=$(visible_windows)
    xdotool windowfocus --sync "$window" 2>/dev/null
    click_at "$room_button_x" "$room_button_y"
    popup_up() { [ -n "$(comm -13 <(echo "$before") <(visible_windows))" ]; }
    if ! wait_for 100 popup_up; then
        fail "no room menu appeared"
        return 1
    fi
    sleep 0.3
    popup=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
    # shellcheck disable=SC2034 # the geometry sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$popup")"
    # Four entries (New Room, Open Room, Edit Room, Delete Room): the middle of the first.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 8))
    sleep 0.2
    xdotool click 1
    if ! wait_for 100 room_editor_shown; then
        fail "New Room did not open the room editor"
        return 1
    fi
    sleep 0.3
}

# Waits for Save to have written a room folder more than $1 holds, then prints that room's name.
new_room_name() {
    more_rooms() { [ "$(room_count)" -gt "$1" ]; }
    wait_for 100 more_rooms "$1" || return 1
    local file
    for file in $(room_files); do
        grep -qxF "$file" <<< "$known_rooms" || room_json "$file" name
    done
}

start_app
one_room() { [ "$(room_count)" -eq 1 ]; }
wait_for 150 one_room || { fail "the first start left no room"; finish "room names"; exit 1; }
known_rooms=$(room_files)

# 1. One click into the name field, then the name typed at once.
new_room_by_mouse || { finish "room names"; exit 1; }
click_at "$name_x" "$name_y"
xdotool type --delay 40 "Night Hall"
sleep 0.3
shot "room-name-typed"
click_at "$save_x" "$save_y"
name=$(new_room_name 1)
[ "$name" = "Night Hall" ] \
    || fail "the name typed after the first click into the field was saved as '$name', not 'Night Hall'"
known_rooms=$(room_files)
wait_for 100 room_editor_hidden || fail "the room editor stayed open after Save"

# 2. A name of one blank is no name: Save makes nothing and the editor stays.
new_room_by_mouse || { finish "room names"; exit 1; }
click_at "$name_x" "$name_y"
xdotool type --delay 40 " "
sleep 0.3
shot "room-name-blank"
click_at "$save_x" "$save_y"
sleep 1
[ "$(room_count)" -eq 2 ] || fail "Save made a room of the name ' ': $(room_count) rooms on disk"
room_editor_shown || fail "the room editor closed after Save with the name ' '"

# Blanks around a name are no part of it.
xdotool type --delay 40 "  Studio B  "
sleep 0.3
click_at "$save_x" "$save_y"
name=$(new_room_name 2)
[ "$name" = "Studio B" ] || fail "the name typed as '   Studio B  ' was saved as '$name', not 'Studio B'"
sleep 0.5
shot "room-name-saved"

finish "room names"
