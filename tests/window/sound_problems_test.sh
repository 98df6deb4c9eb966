#!/usr/bin/env bash
# Sounds that go missing or can't be written, in the built standalone program on a virtual
# display, run as a user that is not root (root ignores permissions; a test run as root makes a
# user of its own for the program):
#  1. a first start makes "My First Room" with its five demo gestures; Bee, the first, is
#     selected, and its Trim button in the inspector is offered (the status line explains it under
#     the mouse);
#  2. Bee's sound is deleted while the room is open: once the mouse has left the window and comes
#     back, Bee's card marks its sound as missing and its Trim button in the inspector greys out,
#     the status line says something else for it than for the offered Trim (why it is greyed), and
#     a click on it opens no trim editor;
#  3. a gesture is added, the room's folder made read-only and a good WAV loaded into the new
#     card: a notice tells why it can't be (the room's folder can't be written to), not the notice
#     a file of the same name that is no sound brings, and nothing of the room changes; with the
#     folder writable again, that other file brings its notice, and the good one is loaded.
#
# Usage: sound_problems_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

run_app_unprivileged

# The inspector's SOURCE panel (277 wide at x 677, its top at y 134) has the Trim button, 24 pixels
# square, at its right end; a point of its rounded square clear of the scissors shows its fill,
# which greys out with the button.
trim_x=$((677 + 244 + 12))
trim_y=$((edit_view_y + 98 + 4 + 12))
trim_fill_x=$((trim_x - 8))
trim_fill_y=$((trim_y + 9))
# A card's Load button (44 x 14 at (76, 33) in the card).
load_x=$((edit_view_x + 4 + 76 + 22))
load_y() { echo $((card_table_y + $1 * card_height + 33 + 7)); }
sample_count() { find "$room_folder/samples" -type f | grep -c .; }

# 1. The first start.
start_app
wait_for_first_room unrendered || exit 1
wait_for "$click_bound" card_shown 4 || fail "the first room shows no five cards"
bee=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["gestures"][0]["soundfile"])' "$room_file")
card_marked 0 && fail "Bee's card tells of a missing sound, though its sound is in place"
trim_offered=$(pixel_at "$trim_fill_x" "$trim_fill_y")
# What the status line says with the mouse on the offered Trim.
move_to "$card_blank_x" "$(card_blank_y 0)"
wait_for "$click_bound" status_steady
away_status=$(status_print)
move_to "$trim_x" "$trim_y"
wait_for "$click_bound" status_other_than "$away_status" || fail "the status line did not change with the mouse on Trim"
wait_for "$click_bound" status_steady
offered_status=$(status_print)
shot sound-in-place

# 2. Bee's sound deleted behind the program's back.
rm "$room_folder/samples/$bee"
xdotool mousemove 1275 1020
# The program has seen the mouse leave once the status line no longer explains Trim, under the
# mouse until now (away from every control it names the view and the room).
wait_for "$click_bound" status_other_than "$offered_status" || fail "the status line did not follow the mouse out of the window"
move_to "$gesture_editor_x" 300
wait_for "$click_bound" card_marked 0 || fail "Bee's card did not tell that its sound is missing once the mouse came back"
trim_greyed() { [ "$(pixel_at "$trim_fill_x" "$trim_fill_y")" != "$trim_offered" ]; }
wait_for "$click_bound" trim_greyed || fail "Bee's Trim button is still offered for a sound that is gone"
wait_for "$click_bound" status_steady
away_status=$(status_print)
# The mouse then rests on Trim: the line must follow it there without another move.
move_to "$trim_x" "$trim_y"
wait_for "$click_bound" status_other_than "$away_status" "$offered_status" \
    || fail "the status line, with the mouse resting on the greyed Trim, says what it says for an offered one"
shot sound-missing
# Trim, then the second card: had Trim opened the trim editor, that would take the second click.
click_at "$trim_x" "$trim_y"
click_at "$card_blank_x" "$(card_blank_y 1)"
card_selected() { pixel_is "$card_blank_x" "$(card_blank_y 1)" "$selected_card_fill"; }
wait_for "$click_bound" card_selected || ! notice_closed || fail "the second card was not selected"
notice_closed || fail "Trim opened the trim editor for a sound that is gone"

# 3. A good sound into a room whose folder can't be written, on a new card (a card with a sound
# takes a new one by drag and drop only).
write_sweep_wav "$work/sweep.wav"
chmod 644 "$work/sweep.wav"
new_card=5
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown "$new_card" || fail "no sixth card appeared in the gesture list after Add"
added_saved() { [ "$(room_json "$room_file" gestures | grep -c .)" -eq 6 ]; }
wait_for "$click_bound" added_saved || fail "the added gesture did not reach room.json"
chmod -R a-w "$room_folder"
samples_before=$(sample_count)
room_before=$(md5sum < "$room_file")
click_at "$load_x" "$(load_y "$new_card")"
if wait_for "$click_bound" chooser_open; then
    type_into_chooser "$work/sweep.wav"
    wait_for "$click_bound" chooser_closed || fail "the file chooser did not close on the typed path"
    wait_for "$click_bound" notice_drawn || fail "loading a sound into a read-only room told nothing"
    shot read-only-room-notice
    read_only_notice=$(notice_print)
    [ "$(sample_count)" -eq "$samples_before" ] || fail "a sound arrived in a read-only room's folder"
    [ "$(md5sum < "$room_file")" = "$room_before" ] || fail "room.json changed in a read-only room"
    close_notice "loading a sound into a read-only room told nothing"
else
    fail "the card's Load button opened no file chooser"
fi

chmod -R u+w "$room_folder"
# A file of the same name that is no sound, for the notice that tells so.
mkdir -p "$work/no-sound"
echo "no sound" > "$work/no-sound/sweep.wav"
chmod -R a+rX "$work/no-sound"
click_at "$load_x" "$(load_y "$new_card")"
if wait_for "$click_bound" chooser_open; then
    type_into_chooser "$work/no-sound/sweep.wav"
    wait_for "$click_bound" chooser_closed || fail "the file chooser did not close on the typed path"
    wait_for "$click_bound" notice_drawn || fail "loading a file that is no sound told nothing"
    shot unsupported-notice
    [ "$(notice_print)" != "$read_only_notice" ] \
        || fail "a good sound refused by a read-only room is told as a file that is no sound"
    [ "$(sample_count)" -eq "$samples_before" ] || fail "a file that is no sound arrived in the room's folder"
    close_notice "loading a file that is no sound told nothing"
else
    fail "the card's Load button opened no file chooser"
fi

click_at "$load_x" "$(load_y "$new_card")"
if wait_for "$click_bound" chooser_open; then
    type_into_chooser "$work/sweep.wav"
    wait_for "$click_bound" chooser_closed || fail "the file chooser did not close on the typed path"
    sample_added() { [ "$(sample_count)" -eq $((samples_before + 1)) ]; }
    wait_for "$click_bound" sample_added || fail "the sound did not arrive once the room's folder could be written"
    notice_closed || fail "loading the sound into a writable room showed a notice"
else
    fail "the card's Load button opened no file chooser"
fi
shot sound-loaded

close_with_button
finish "a missing sound is marked and can't be trimmed, and a room that can't be written is no unsupported sound"
