#!/usr/bin/env bash
# The gesture list's copy and bin buttons act only on a gesture the user can see, in the built
# standalone program on a virtual display: on a first start (My First Room with the five demo
# gestures) Bee's card is selected, "OCEAN" typed into the search field (Bee's card goes, Ocean
# Waves' stays) and both the copy button and the bin clicked; the search is cleared and the room
# saved through the room menu. room.json must still hold the five gestures, no copy among them,
# Bee's sound its sample, and the list no sixth card. Then, with Bee's card in view again, the bin
# deletes it and the copy button copies the gesture selected after it: saved each time, room.json
# holds the four others, then those and the copy.
#
# Usage: hidden_gesture_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# The search field fills the list's width below its 18-pixel title row; copy and the bin are the
# second and third of the buttons at the bottom, 30 pixels apart.
search_x=$((edit_view_x + 4 + 138))
search_y=$((edit_view_y + 4 + 18 + 11))
copy_x=$((add_button_x + 30))
bin_x=$((add_button_x + 60))
bin_y=$add_button_y

start_app
five_gestures() { [ "$(room_files | grep -c .)" -eq 1 ] && [ "$(room_json "$(room_files)" gestures | grep -c .)" -eq 5 ]; }
wait_for "$click_bound" five_gestures || { fail "the first start left no room.json with the five demo gestures"; finish "copy and bin"; exit 1; }
room_file=$(room_files)
room_folder=$(dirname "$room_file")
gesture_names() { room_json "$room_file" gestures | cut -f1 | paste -sd, -; }
note "gestures: $(gesture_names)"
bee_sample=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["gestures"][0]["soundfile"])' "$room_file")

save_room() {
    local before
    before=$(stat -c %Y.%s "$room_file")
    sleep 1 # a new modification time
    pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on Open Room"
    saved() { [ "$(stat -c %Y.%s "$room_file")" != "$before" ]; }
    wait_for "$click_bound" saved || fail "room.json was not written again"
}
# Types $1 into the search box, which replaces what it held; waits until the list shows what the
# search leaves, $2 cards.
type_search() {
    click_at "$search_x" "$search_y"
    xdotool key ctrl+a BackSpace
    [ -z "$1" ] || xdotool type --delay 40 "$1"
    shown_cards() { card_shown $(($1 - 1)) && card_bare "$1"; }
    wait_for "$click_bound" shown_cards "$2" || fail "the search for '$1' does not leave $2 cards in the list"
}

# Bee's card, the first, selected.
click_at "$card_blank_x" "$(card_blank_y 0)"
bee_selected() { pixel_is "$card_blank_x" "$(card_blank_y 0)" "$selected_card_fill"; }
wait_for "$click_bound" bee_selected || fail "a click on Bee's card did not select it"

type_search "OCEAN" 1
shot hidden-gesture-search
click_at "$copy_x" "$bin_y"
click_at "$bin_x" "$bin_y"
type_search "" 5
# The list shows all five again once it has taken the clicks before: none of them made or took a
# card.
save_room
[ "$(gesture_names)" = "Bee,Helicopter,Bouncing Ball,Wind Chimes,Ocean Waves" ] \
    || fail "copy or the bin took a gesture the search hid: room.json holds $(gesture_names)"
[ -f "$room_folder/samples/$bee_sample" ] || fail "Bee's sample $bee_sample went"
card_shown 4 || fail "the list shows no fifth card"
card_shown 5 && fail "the list shows a sixth card: copy made a gesture the search hid"

# Bee's card in view again (and still selected): the bin deletes it.
bee_selected || fail "Bee is no longer selected"
click_at "$bin_x" "$bin_y"
wait_for "$click_bound" card_bare 4 || fail "a fifth card is still shown after the delete"
shot hidden-gesture-deleted
save_room
[ "$(gesture_names)" = "Helicopter,Bouncing Ball,Wind Chimes,Ocean Waves" ] \
    || fail "the bin did not delete the selected gesture in view: room.json holds $(gesture_names)"

# Helicopter, selected after Bee went, is in view: copy copies it.
click_at "$copy_x" "$bin_y"
wait_for "$click_bound" card_shown 4 || fail "the list shows no card for the copy"
shot hidden-gesture-copied
save_room
[ "$(gesture_names)" = "Helicopter,Bouncing Ball,Wind Chimes,Ocean Waves,Helicopter copy" ] \
    || fail "copy did not copy the selected gesture in view: room.json holds $(gesture_names)"

finish "copy and the bin act only on a gesture in view"
