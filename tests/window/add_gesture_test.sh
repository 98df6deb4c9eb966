#!/usr/bin/env bash
# Adds a gesture the way a user does, in the built standalone program on a virtual display: on a
# first start (My First Room with the five demo gestures) a click on the gesture list's Add
# button, then a save through the room menu (Room button, Open Room, the open room itself: the
# menu saves the open room before it opens the one chosen). Checks room.json: the five demo
# gestures as they were, and a sixth, "New Gesture", on a key none of the others takes. The room
# is then read back from that file, so the list must still show six cards.
#
# Usage: add_gesture_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

start_app
wait_for_first_room || exit 1
demo_gestures=$(room_json "$room_file" gestures)
note "demo gestures: $(echo "$demo_gestures" | cut -f1 | paste -sd, -)"

# The sixth card appears under the five demo cards: its colour stripe covers the bare panel.
card_bare 5 || fail "a sixth card shows before Add was clicked"
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown 5 || fail "no sixth card appeared in the gesture list after Add"
shot add-gesture-added

# The room button (893..917, 3..27): below "New Room" comes the "Open Room" sub-menu, whose only
# entry is the open room.
saved_before=$(stat -c %y "$room_file")
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on Open Room"
six_gestures_saved() { [ "$(room_json "$room_file" gestures | grep -c .)" -eq 6 ]; }
if wait_for "$click_bound" six_gestures_saved; then
    gestures=$(room_json "$room_file" gestures)
    note "saved gestures: $(echo "$gestures" | paste -sd, - | tr '\t' ' ')"
    [ "$(echo "$gestures" | head -n 5)" = "$demo_gestures" ] || fail "the demo gestures changed: $gestures"
    sixth=$(echo "$gestures" | tail -n 1)
    [ "$(echo "$sixth" | cut -f1)" = "New Gesture" ] || fail "the sixth gesture is named '$(echo "$sixth" | cut -f1)'"
    key=$(echo "$sixth" | cut -f2)
    { [ "$key" -ge 0 ] && [ "$key" -le 127 ]; } 2>/dev/null || fail "the sixth gesture's key '$key' is no MIDI key"
    [ "$(echo "$gestures" | cut -f2 | sort -n | uniq -d)" = "" ] || fail "two gestures share a key: $gestures"
else
    [ "$(stat -c %y "$room_file")" = "$saved_before" ] && note "room.json was not written again"
    fail "room.json holds $(room_json "$room_file" gestures | grep -c .) gestures after the save, expected 6"
fi
[ "$(room_files | grep -c .)" -eq 1 ] || fail "the save left $(room_files | grep -c .) rooms, expected 1"

# Opening the room read it back from the file just written.
wait_for "$click_bound" card_shown 5 || fail "the reopened room shows no sixth card"
shot add-gesture-saved

finish "add gesture, then save through the room menu"
