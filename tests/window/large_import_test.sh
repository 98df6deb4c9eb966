#!/usr/bin/env bash
# A long sound imported the way a user does, in the built standalone program on a virtual display:
# Add makes a new gesture, and its card's Load button gives it a generated 115 MB WAV (10 minutes
# of stereo at 48 kHz) through the file chooser. The import runs in the background: while it does,
# the window keeps answering (the status line follows the mouse between two controls, each time
# within moments), and once it is done the room, saved through the room menu, names the new sound,
# which is in the room's samples folder whole.
# The status line is only compared with itself (did it change?), never read.
#
# Usage: large_import_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

new_card=5 # under the five demo cards
sound="$work/long take.wav"
# Ten minutes of sound, so that the window is probed while the import runs. With the sample and
# dry file the import makes of it (110 MB each), its render (230 MB in float) and the program
# rendering it (over a gigabyte), the test needs over half a gigabyte of disk and a gigabyte of
# memory: CTest never runs it beside another test of a long sound (RESOURCE_LOCK
# long_sound_import).
write_long_sound "$sound" 600 44100

start_app
one_room() { [ "$(room_files | grep -c .)" -eq 1 ] && [ -n "$(room_json "$(room_files)" gestures)" ]; }
wait_for "$click_bound" one_room || { fail "the first start left no room.json"; finish "large import"; exit 1; }
room_file=$(room_files)
room_folder=$(dirname "$room_file")

# A signature of the status line: its middle row from x 100 to 664, read in one look. Compared,
# never read.
status_signature() { pixels_in 100 15 565 1; }
# Moves the mouse to editor point ($1, $2) and waits for the status line to change from the
# signature in $3; keeps the longest wait in slowest_ms.
slowest_ms=0
status_follows() {
    signature_before=$3
    local moved=${EPOCHREALTIME//[.,]/}
    move_to "$1" "$2"
    changed() { [ "$(status_signature)" != "$signature_before" ]; }
    wait_for "$click_bound" changed || return 1
    local took=$(((${EPOCHREALTIME//[.,]/} - moved) / 1000))
    [ "$took" -le "$slowest_ms" ] || slowest_ms=$took
}
search_x=$((edit_view_x + 4 + 138))
search_y=$((edit_view_y + 4 + 18 + 11))

new_card_shown() { [ "$(pixel_at "$card_stripe_x" "$(card_stripe_y "$new_card")")" != "$panel_fill" ]; }
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" new_card_shown || fail "no sixth card appeared in the gesture list after Add"
dry_before=$(find "$room_folder/dry" -type f 2>/dev/null | sort)

load_into_card "$new_card" "$sound"
imported_at=$(date +%s%N)

# While the new dry file is not there yet, the import is under way: the window must answer then,
# again and again. Only answers seen while the import still runs count: a window that froze for
# the import answers once it is over, however long a look waits for it (and on a loaded machine
# an answer may take seconds to show).
import_done() { [ "$(find "$room_folder/dry" -type f ! -name '.*' 2>/dev/null | sort)" != "$dry_before" ]; }
checks=0
while ! import_done; do
    for point in "$add_button_x $add_button_y" "$search_x $search_y"; do
        before=$(status_signature)
        # shellcheck disable=SC2086 # the point is two words
        if ! status_follows $point "$before"; then
            import_done || fail "the status line did not follow the mouse for a minute during the import: the window froze"
            break 2
        fi
        import_done && break 2
        checks=$((checks + 1))
        [ "$checks" -ne 1 ] || shot large-import-importing
    done
    [ $(( ($(date +%s%N) - imported_at) / 1000000000 )) -lt 120 ] || { fail "the import did not end within 2 minutes"; break; }
done
note "the status line followed the mouse $checks times during the import ($(( ($(date +%s%N) - imported_at) / 1000000 )) ms), within $slowest_ms ms at the slowest"
[ "$checks" -ge 2 ] ||
    fail "the window answered $checks times while the import ran: it froze, or the import was over first"

# Done: saved through the room menu, room.json names the sound, whole in the samples folder. The
# gesture takes the sound on the message thread after the dry file is written, which a loaded
# machine may do after the menu's save: the change is then written a moment later by itself.
sleep 1
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on Open Room"
named_sound() { room_json "$room_file" soundfile "$new_card" 2>/dev/null; }
has_sound() { [ -n "$(named_sound)" ]; }
if wait_for 600 has_sound; then
    sample="$room_folder/samples/$(named_sound)"
    same_length_of_sound "$sample" "$sound" \
        || fail "the imported sample $(basename "$sample") is not the whole chosen file"
else
    fail "the saved room.json names no sound for the new gesture"
fi
shot large-import-done

finish "a long sound imported while the window keeps answering"
