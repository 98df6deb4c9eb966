#!/usr/bin/env bash
# A long sound whose room is left and opened again while it is imported, in the built standalone
# program on a virtual display:
#  1. Add makes a new gesture in the first room, and its card's Load button gives it a generated
#     330 MB WAV (half an hour of stereo at 48 kHz) through the file chooser;
#  2. while the import runs, Room > Open Room opens a second room and, at once, the first room
#     again: opening a room cleans up files its room.json does not name, and the files the import
#     is still writing must not be taken for such;
#  3. the import ends in the open room as if it had never been left: no notice, the card shows
#     the sound, room.json names it, the sound is whole in its samples folder and its dry file is
#     beside it;
#  4. quit and started again, the room still names the sound and its files are all there.
#
# Usage: import_room_return_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

new_card=5 # under the five demo cards
sound="$work/long take.wav"
# An hour of sound at 44.1 kHz, which the import converts as it copies: it must still run once the
# room menu has been worked through twice, however fast the machine (half an hour was over first on
# six fast cores). With the sample and dry file the import makes of it (691 MB each), its render
# (1.4 GB in float) and the program rendering it (up to 8 GB), the test needs nearly 4 GB of disk
# and 8 GB of memory: CTest never runs it beside another test of a long sound (RESOURCE_LOCK
# long_sound_import).
write_long_sound "$sound" 3600 44100

# The first room, and a second one, Zither Room, listed after it.
start_with_two_rooms

# The new gesture's sound as the first room's room.json names it; empty while it names none.
named_sound() { room_json "$room_file" soundfile "$new_card" 2>/dev/null; }
has_sound() { [ -n "$(named_sound)" ]; }
sample_whole() { same_length_of_sound "$room_folder/samples/$(named_sound)" "$sound"; }
# Dry files of the first room that are not hidden (a file being written is).
dry_files() { find "$room_folder/dry" -type f ! -name '.*' 2>/dev/null | sort; }
# Everything in the first room's samples folder, hidden files (being written) included.
sample_files() { find "$room_folder/samples" -type f 2>/dev/null | sort; }

# 1. A new gesture, and the long sound loaded into it.
dry_before=$(dry_files)
samples_before=$(sample_files)
load_into_new_card "$new_card" "$sound"
import_done() { [ "$(dry_files)" != "$dry_before" ]; }
import_writing() { [ "$(sample_files)" != "$samples_before" ]; }
wait_for "$click_bound" import_writing || fail "the import wrote nothing into the samples folder"
shot import-room-return-importing

# 2. Another room and straight back, while the import runs.
pick_from_popup 905 15 Down Down Right Down Return || fail "the room menu did not open and close on Zither Room"
wait_for "$click_bound" zither_open || fail "choosing Zither Room did not open it: the settings name '$(settings_room)'"
wait_for "$click_bound" card_bare 0 || fail "the gesture list still shows cards in the empty Zither Room"
# The import is still writing its files, and the room's other sounds are short: the room opens as
# fast as any.
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on My First Room"
wait_for "$click_bound" first_open || fail "choosing My First Room did not open it: the settings name '$(settings_room)'"
wait_for "$click_bound" card_shown "$new_card" || fail "the new gesture's card is not shown in the first room"
returned_at=$(date +%s%N)
import_done && fail "the import was over before the first room was open again: nothing was tried"
has_sound && fail "the first room's room.json named the sound before it was open again: nothing was tried"
note "back in the first room with $(sample_files | grep -c .) file(s) in its samples folder"
shot import-room-return-back

# 3. The import ends in the open room: the card gets the sound, and room.json names it once the
# room is saved (its autosave).
if wait_for 1200 has_sound; then
    note "room.json named the sound $(( ($(date +%s%N) - returned_at) / 1000000 )) ms after the return"
    sample_whole || fail "the imported sample $(named_sound) is not the whole chosen file"
    import_done || fail "no dry file was written for the imported sound"
else
    fail "room.json never named a sound for the new gesture: the import was lost"
fi
notice_closed || fail "a notice came up while the import ended in the room opened again"
card_marked "$new_card" && fail "the new gesture's card shows its sound as missing"
first_open || fail "the import's end opened another room: the settings name '$(settings_room)'"
sample=$room_folder/samples/$(named_sound)
dry=$(dry_files)
shot import-room-return-ended

# 4. Quit and start again: the sound and its dry file stay, named by room.json. The start opens a
# room that holds half an hour of sound.
close_with_button
program_should_run=1
start_bound=$long_room_bound start_app
wait_for "$long_room_bound" card_shown "$new_card" || fail "the new gesture's card is not shown after the restart"
[ "$(settings_room)" = "$first_id" ] || fail "the restart opened '$(settings_room)', not the first room"
[ "$room_folder/samples/$(named_sound)" = "$sample" ] || fail "room.json names another sound after the restart"
sample_whole || fail "the imported sample is gone or cut after the restart"
[ "$(dry_files)" = "$dry" ] || fail "the dry files changed over the restart: $(dry_files)"
card_marked "$new_card" && fail "the new gesture's card shows its sound as missing after the restart"
notice_closed || fail "the restart brought up a notice"
close_with_button

finish "a long sound imported into a room left and opened again ends in that room"
