#!/usr/bin/env bash
# Names a new room the way a user does, with the mouse, in the built standalone program on a
# virtual display without a window manager:
#  1. the Room button clicked and "New Room" clicked in its menu; one click into the name field
#     gives it the keyboard (its outline shows it), and the name typed then: the saved room.json
#     holds the whole name;
#  2. "New Room" again and one blank typed as the name: Save stays unavailable, a click on it makes
#     no room and the room editor stays open; a name typed with blanks around it is saved without
#     them;
#  3. the program quits, and two rooms of an older build are put beside those (no copy of their
#     names beside room.json), one named with a tab in it; the next start, with no room menu
#     opened, keeps both names (the tab a blank), and opening the room menu twice writes neither
#     again; once the first's room.json is damaged its name stays taken: a new room of that name is
#     refused with a notice, which OK closes over the room editor.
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
# The name field has the keyboard: its outline is two pixels thick in the focus colour (one grey
# pixel otherwise), so its second row, just below the top edge, shows that colour.
name_focused() { pixel_is 780 190 3A6AD8; }
# Save (its left edge at x 654) takes a click: its outline is drawn in the colour of a button that
# is offered, which it is only while the name field holds a name.
save_offered() { button_drawn 654 "$save_y"; }

# Opens the room menu with a click on the Room button and clicks its first entry, "New Room", as a
# user does with the mouse (the menu's own window takes the click) once the entry is lit under the
# mouse, then clicks into the name field. Fails when no menu appeared, the room editor did not open
# or the click gave the name field no keyboard.
new_room_by_mouse() {
    if ! wait_for "$click_bound" editor_drawn; then
        fail "the editor was never drawn"
        return 1
    fi
    if ! open_popup "$room_button_x" "$room_button_y"; then
        fail "no room menu appeared"
        return 1
    fi
    # The menu takes no click released within a quarter of a second of its opening (that would be
    # the release of the click that opened it): the click on the entry comes later, as a user's.
    sleep 0.3
    # shellcheck disable=SC2034 # the geometry sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$popup")"
    # Four entries (New Room, Open Room, Edit Room, Delete Room): the middle of the first.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 8))
    if ! wait_for "$click_bound" popup_entry_lit "$popup" $((HEIGHT / 8)); then
        fail "New Room was not lit under the mouse"
        return 1
    fi
    xdotool click 1
    if ! wait_for "$click_bound" room_editor_shown; then
        fail "a click on the room menu's New Room did not open the room editor"
        return 1
    fi
    click_at "$name_x" "$name_y"
    if ! wait_for "$click_bound" name_focused; then
        fail "the first click into the name field did not give it the keyboard"
        return 1
    fi
}

# Waits for Save to have written a room folder more than $1 holds, then prints that room's name.
new_room_name() {
    more_rooms() { [ "$(room_count)" -gt "$1" ]; }
    wait_for "$click_bound" more_rooms "$1" || return 1
    local file
    for file in $(room_files); do
        grep -qxF "$file" <<< "$known_rooms" || room_json "$file" name
    done
}

start_app
one_room() { [ "$(room_count)" -eq 1 ]; }
wait_for "$click_bound" one_room || { fail "the first start left no room"; finish "room names"; exit 1; }
known_rooms=$(room_files)

# 1. One click into the name field, then the name typed at once.
new_room_by_mouse || { finish "room names"; exit 1; }
xdotool type --delay 40 "Night Hall"
# The keys reach the field in their order, before the click on Save.
wait_for "$click_bound" save_offered || fail "the name 'Night Hall' typed into the field did not offer Save"
shot "room-name-typed"
click_at "$save_x" "$save_y"
name=$(new_room_name 1)
[ "$name" = "Night Hall" ] \
    || fail "the name typed after the first click into the field was saved as '$name', not 'Night Hall'"
known_rooms=$(room_files)
wait_for "$click_bound" room_editor_hidden || fail "the room editor stayed open after Save"

# 2. A name of one blank is no name: Save makes nothing and the editor stays.
new_room_by_mouse || { finish "room names"; exit 1; }
xdotool type --delay 40 " "
shot "room-name-blank"
click_at "$save_x" "$save_y"

# Blanks around a name are no part of it. Save offered for it also shows that the program took the
# click on Save before it.
xdotool type --delay 40 "  Studio B  "
wait_for "$click_bound" save_offered || fail "the name '   Studio B  ' typed into the field did not offer Save"
[ "$(room_count)" -eq 2 ] || fail "Save made a room of the name ' ': $(room_count) rooms on disk"
room_editor_shown || fail "the room editor closed after Save with the name ' '"
click_at "$save_x" "$save_y"
name=$(new_room_name 2)
[ "$name" = "Studio B" ] || fail "the name typed as '   Studio B  ' was saved as '$name', not 'Studio B'"
wait_for "$click_bound" room_editor_hidden || fail "the room editor stayed open after Save"
shot "room-name-saved"

# 3. Rooms of an older build: their names are kept from the next start on.
close_with_button
older_room() {
    local folder
    folder="$(rooms_folder)/$(python3 -c 'import uuid; print(uuid.uuid4())')"
    mkdir -p "$folder"
    python3 -c 'import json, sys; json.dump({"name": sys.argv[1]}, open(sys.argv[2], "w"))' "$1" "$folder/room.json"
    echo "$folder"
}
old_hall=$(older_room "Old Hall")
tab_room=$(older_room $'Tab\tRoom')
records_kept() { [ "$(cat "$old_hall/room-name.txt" 2> /dev/null)" = "Old Hall" ] \
    && [ "$(cat "$tab_room/room-name.txt" 2> /dev/null)" = "Tab Room" ]; }
program_should_run=1
start_app
wait_for "$click_bound" records_kept || fail "the start kept no name of the older rooms: '$(cat "$old_hall/room-name.txt" \
    2> /dev/null)', '$(cat "$tab_room/room-name.txt" 2> /dev/null)'"
record_times() { stat -c %.9Y "$old_hall/room-name.txt" "$tab_room/room-name.txt" 2> /dev/null; }
times=$(record_times)
for _ in 1 2; do pick_from_popup "$room_button_x" "$room_button_y" Escape || fail "the room menu did not open"; done
[ "$(record_times)" = "$times" ] || fail "opening the room menu wrote a name that had not changed again"
echo '{"name": "Old' > "$old_hall/room.json"
rooms_now=$(room_count)
new_room_by_mouse || { finish "room names"; exit 1; }
xdotool type --delay 40 "Old Hall"
wait_for "$click_bound" save_offered || fail "the name 'Old Hall' typed into the field did not offer Save"
click_at "$save_x" "$save_y"
wait_for "$click_bound" notice_drawn || fail "Save with the name of a room whose room.json is damaged showed no notice"
shot "room-name-kept"
[ "$(room_count)" -eq "$rooms_now" ] || fail "a new room took the name of a room whose room.json is damaged"
close_notice "Save with the name of a room whose room.json is damaged showed no notice" room_editor_shown

finish "room names"
