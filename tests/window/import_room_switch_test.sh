#!/usr/bin/env bash
# A long sound whose room is left while it is imported, in the built standalone program on a
# virtual display:
#  1. Add makes a new gesture in the first room, and its card's Load button gives it a generated
#     330 MB WAV (half an hour of stereo at 48 kHz) through the file chooser;
#  2. while the import runs (no dry file for it yet), Room > Open Room opens a second room, which
#     the program shows with no notice;
#  3. the import ends in the room it was chosen for although that room is no longer open: its
#     room.json on disk names the new sound for the new gesture, the sound is in its samples
#     folder whole and its dry file beside it, and they are still there some seconds later;
#  4. the first room, opened again, shows the new gesture with its sound, named by room.json, and
#     its files stay.
#
# Usage: import_room_switch_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

new_card=5 # under the five demo cards
sound="$work/long take.wav"
# Half an hour of sound (330 MB): its import must still run once the room menu has been worked
# through, however fast the machine. With the sample and dry file the import makes of it (330 MB
# each), the first room's render (691 MB in float) and the program rendering it (up to 4 GB), the
# test needs nearly 2 GB of disk and 4 GB of memory: CTest never runs it beside another test of a
# long sound (RESOURCE_LOCK long_sound_import).
write_long_sound "$sound" 1800 44100

# The first room, and a second one, Zither Room, listed after it.
start_with_two_rooms

# The new gesture's sound as the first room's room.json names it; empty while it names none.
named_sound() { room_json "$room_file" soundfile "$new_card" 2>/dev/null; }
has_sound() { [ -n "$(named_sound)" ]; }
sample_whole() { same_length_of_sound "$room_folder/samples/$(named_sound)" "$sound"; }
# Dry files of the first room that are not hidden (a file being written is).
dry_files() { find "$room_folder/dry" -type f ! -name '.*' 2>/dev/null | sort; }

# 1. A new gesture, and the long sound loaded into it.
dry_before=$(dry_files)
load_into_new_card "$new_card" "$sound"
shot import-room-switch-importing

# 2. Another room, while the import runs. Room button, Open Room, the second entry.
import_done() { [ "$(dry_files)" != "$dry_before" ]; }
import_done && fail "the import was over before the room was left: nothing was tried"
pick_from_popup 905 15 Down Down Right Down Return || fail "the room menu did not open and close on Zither Room"
wait_for "$click_bound" zither_open || fail "choosing Zither Room did not open it: the settings name '$(settings_room)'"
wait_for "$click_bound" card_bare 0 || fail "the gesture list still shows cards in the empty Zither Room"
switched_at=$(date +%s%N)
if has_sound; then
    fail "the first room's room.json named the sound as it was left: the import was over before the switch"
fi
note "left the first room $(if import_done; then echo after; else echo before; fi) the import's dry file was written"
notice_closed || fail "leaving the room during an import brought up a notice"
shot import-room-switch-other-room

# 3. The import ends in the first room's file, though that room is not open.
if wait_for 1200 has_sound; then
    note "the first room's room.json named the sound $(( ($(date +%s%N) - switched_at) / 1000000 )) ms after the switch"
    sample_whole || fail "the imported sample $(named_sound) is not the whole chosen file"
    import_done || fail "no dry file was written for the imported sound"
    sample=$room_folder/samples/$(named_sound)
    dry=$(dry_files)
    # Files a clean-up of the room left would delete go within moments: a few seconds show it.
    sleep 5
    [ -f "$sample" ] || fail "the imported sample was deleted after the import ended"
    [ "$(dry_files)" = "$dry" ] || fail "the dry files changed after the import ended: $(dry_files)"
else
    fail "the first room's room.json never named a sound for the new gesture: the import was dropped"
fi
zither_open || fail "the import's end opened another room: the settings name '$(settings_room)'"
notice_closed || fail "a notice came up while the import ended in the room left"
[ "$(room_json "$(rooms_folder)/$zither_id/room.json" gestures | grep -c .)" -eq 0 ] ||
    fail "Zither Room got a gesture"

# 4. Back to the first room: the gesture plays the sound its file names, and the files stay. The
# room now holds half an hour of sound, which the program reads as it opens the room.
click_bound=$long_room_bound pick_from_popup 905 15 Down Down Right Return ||
    fail "the room menu did not open and close on My First Room"
wait_for "$long_room_bound" first_open || fail "choosing My First Room did not open it: the settings name '$(settings_room)'"
wait_for "$long_room_bound" card_shown "$new_card" || fail "the new gesture's card is not shown in the first room"
has_sound || fail "the first room's room.json names no sound for the new gesture once it is open again"
sample_whole || fail "the imported sample is gone or cut once the first room is open again"
import_done || fail "the imported sound's dry file is gone once the first room is open again"
card_marked "$new_card" && fail "the new gesture's card shows its sound as missing"
notice_closed || fail "opening the first room again brought up a notice"
shot import-room-switch-back

finish "a long sound imported into a room that was left ends in that room"
