#!/usr/bin/env bash
# A long sound imported into a room that another copy of the program takes while the import runs:
# two copies of the built standalone program on one virtual display.
#  1. A first start makes "My First Room" and quits; its settings remember the room.
#  2. Copy 1 starts and holds the room; copy 2 starts on the same settings and only watches it
#     (ROOM IN USE).
#  3. In copy 1 Add makes a new gesture, and its card's Load button gives it a generated 635 MB
#     WAV; while it is imported, copy 1 opens a second room, so that copy 2 takes the first room
#     (its overlay goes), and then the first room again, which copy 1 now only watches (its
#     overlay comes).
#  4. The import ends without touching the room copy 2 holds: its room.json names no sound for
#     the new gesture, and the imported sound's files are gone.
#  5. Copy 2 quits, saving the room; copy 1 takes the room back and its notice says why the sound
#     was not added.
#  6. Once copy 1 has quit too, every gesture of the room names a sound in its samples folder and
#     every sound there is named by a gesture; started again, the program marks no sound missing.
#
# Usage: import_room_in_use_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

card=5 # the new gesture, under the five demo cards
sound="$work/long take.wav"
# An hour of sound at 44.1 kHz, which the import converts as it copies: it must still run once the
# room menu has been worked through twice and the other copy has taken the room (half an hour was
# over first on six fast cores). With the converted sample and the dry file (691 MB each), the test
# needs about 2 GB of disk while the import runs; the import keeps no whole sound in memory.
write_long_sound "$sound" 3600 44100

# The card's sound as the first room's room.json names it.
named_sound() { room_json "$room_file" soundfile "$card" 2>/dev/null; }
# Everything in the first room's samples and dry folders, hidden files (being written) included.
room_sound_files() { find "$room_folder/samples" "$room_folder/dry" -type f 2>/dev/null | sort; }

# 1. The first start, then a quit that stores the room in the program's settings.
start_app
wait_for_first_room unrendered || exit 1
zither_id=$(add_zither_room)
note "second room: $zither_id"
close_with_button
program_should_run=1

# 2. Copy 1 holds the room, copy 2 watches it.
start_app
one_pid=$pid
one_window=$window
wait_for "$click_bound" card_shown 4 || fail "copy 1 shows no room"
start_second_copy || { finish "an import into a room another copy holds"; exit 1; }
two_pid=$second_pid
two_window=$second_window
use_window "$two_window" "$two_pid"
wait_for "$click_bound" room_in_use_shown || fail "copy 2 shows no ROOM IN USE overlay"

# 3. A new gesture and the long sound into it; another room and back while it is imported.
use_window "$one_window" "$one_pid"
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown "$card" || fail "no sixth card appeared in copy 1's gesture list after Add"
old_sound=$(named_sound)
files_before=$(room_sound_files)
load_into_card "$card" "$sound"
import_writing() { [ "$(room_sound_files)" != "$files_before" ]; }
wait_for "$click_bound" import_writing || fail "the import wrote nothing into the room's folders"
shot import-room-in-use-importing
pick_from_popup 905 15 Down Down Right Down Return || fail "copy 1's room menu did not open and close on Zither Room"
wait_for "$click_bound" card_bare 0 || fail "copy 1 still shows cards after opening the empty Zither Room"
use_window "$two_window" "$two_pid"
wait_for "$click_bound" notice_closed || fail "copy 2's ROOM IN USE overlay stayed after copy 1 left the room"
shot import-room-in-use-taken
use_window "$one_window" "$one_pid"
pick_from_popup 905 15 Down Down Right Return || fail "copy 1's room menu did not open and close on My First Room"
wait_for "$click_bound" room_in_use_shown || fail "copy 1 shows no ROOM IN USE overlay over the room copy 2 holds"
# The import's files are gone again; its dry file, the last it writes, is there.
import_gone() { [ "$(room_sound_files)" = "$files_before" ]; }
import_written() { comm -13 <(echo "$files_before") <(room_sound_files) | grep -q '/dry/[^.][^/]*$'; }
if import_gone || import_written; then
    fail "the import was over before copy 1 opened the room again: nothing was tried"
fi
note "copy 1 watches the room again, $(room_sound_files | grep -c .) file(s) in its sound folders"
shot import-room-in-use-watched

# 4. The import ends, and leaves the room copy 2 holds as it was: its files go.
if wait_for 1200 import_gone; then
    [ "$(named_sound)" = "$old_sound" ] || fail "copy 1 wrote its sound into the room copy 2 holds: $(named_sound)"
else
    fail "the import's files stayed in the room copy 2 holds:" \
        "$(comm -13 <(echo "$files_before") <(room_sound_files) | xargs -r -n1 basename | tr '\n' ' ')"
    [ "$(named_sound)" = "$old_sound" ] || note "copy 1 wrote its sound into the room copy 2 holds: $(named_sound)"
fi

# 5. Copy 2 quits, saving the room; copy 1 takes it back and says why the sound was not added.
use_window "$two_window" "$two_pid"
close_with_button
use_window "$one_window" "$one_pid"
program_should_run=1
wait_for "$click_bound" notice_drawn && shot import-room-in-use-told
close_notice "copy 1 never said why the sound was not added" || shot import-room-in-use-no-notice

# 6. Every sound named is there, and every sound there is named.
close_with_button
named=$(room_json "$room_file" soundfiles | sort -u)
[ "$(echo "$named" | grep -c .)" -ge 5 ] || fail "room.json names $(echo "$named" | grep -c .) sounds, not the demos' five"
while read -r name; do
    [ -z "$name" ] || [ -f "$room_folder/samples/$name" ] || fail "a gesture names the sound $name, which is gone"
done <<< "$named"
while read -r file; do
    [ -z "$file" ] || grep -qxF "$file" <<< "$named" || fail "the sound $file lies in the samples folder unnamed"
done <<< "$(find "$room_folder/samples" -type f -printf '%f\n')"
start_app
wait_for "$click_bound" card_shown "$card" || fail "the room shows not its six cards after the restart"
for index in 0 1 2 3 4 5; do
    card_marked "$index" && fail "card $index shows its sound as missing after the restart"
done
notice_closed || fail "the restart brought up a notice"
close_with_button

finish "an import into a room another copy holds leaves that room to it"
