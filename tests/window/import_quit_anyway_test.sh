#!/usr/bin/env bash
# "Quit anyway" during the import of a long sound, in the built standalone program on a virtual
# display: the import stops at once, deletes what it wrote, and the program ends.
#  1. Add makes a new gesture, and its card's Load button gives it half an hour of generated
#     44.1 kHz sound (330 MB, converted to a 691 MB sample); while the sound is converted, the
#     close button asks, and "Quit anyway" ends the program within 3 s, with status 0: room.json
#     names the new gesture without a sound, as before the import, and the samples and dry folders
#     hold what they held before it, nothing hidden or half-written beside it;
#  2. started again, the same once the import's sample is in place under its final name and the
#     dry file is being made from it: that sample goes too;
#  3. started again, the gesture still has no sound, and the folders are still as they were.
# (A card whose gesture has a sound offers no Load button; a new sound reaches it by a drop, which
# the test can't make. A new gesture's sound before the import is none.)
#
# Usage: import_quit_anyway_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window, one of it quitting among them.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

card=5 # under the five demo cards
sound="$work/half.wav"
write_long_sound "$sound" 1800 44100

named_sound() { room_json "$room_file" soundfile "$card" 2>/dev/null; }
# Every file in the room's samples and dry folders, hidden ones (being written) included.
sound_files() { find "$room_folder/samples" "$room_folder/dry" -type f 2>/dev/null | sort; }
new_files() { comm -13 <(echo "$files_before") <(sound_files) | tr '\n' ' '; }
# A new sample under its final name: the conversion is over, the dry file is being made.
sample_in_place() {
    [ -n "$(comm -13 <(echo "$files_before") <(find "$room_folder/samples" -type f ! -name '.*' | sort))" ]
}
dry_written() {
    [ -n "$(comm -13 <(echo "$files_before") <(find "$room_folder/dry" -type f ! -name '.*' | sort))" ]
}

# Loads the long sound into the card, waits for the moment the check $1 names, then quits through
# the close button's question; $2 says which step of the import that is.
quit_anyway_during() {
    load_into_card "$card" "$sound"
    wait_for 1200 "$1" || fail "the import never reached the moment of the quit ($2)"
    dry_written && fail "the import was over before the quit ($2): nothing was tried"
    press_close_button || fail "the close button neither asked nor ended the program ($2)"
    if ! app_running || ! question_drawn; then
        fail "the close button quit during the import without asking ($2)"
        wait_for_exit "the program did not end" 600
        return
    fi
    shot "import-quit-anyway-question-$3"
    local clicked_at
    clicked_at=${EPOCHREALTIME//[.,]/}
    click_at $((quit_anyway_left + 45)) "$question_buttons_y"
    # What the window shows until it is gone (only when it lasts long enough to be seen).
    if [ -n "${ORVELA_SHOT_DIR:-}" ] && app_running; then
        import -window root "$shots/import-quit-anyway-quitting-$3.png" 2>/dev/null
    fi
    # The bound the program must keep (a quit during an import ends within 3 s), short on purpose;
    # the wait goes on longer only to end the script.
    if ! wait_for 30 program_ended; then
        fail "$2: the program still ran 3 s after Quit anyway"
        wait_for 600 program_ended
    fi
    note "$2: the program ended $(((${EPOCHREALTIME//[.,]/} - clicked_at) / 1000)) ms after Quit anyway"
    wait_for_exit "Quit anyway did not end the program ($2)" 600
    [ "${exit_status:-1}" -eq 0 ] || fail "$2: the program ended with status ${exit_status:-?}"
    wait_for_window_gone "$window"
    [ "$(room_json "$room_file" gestures | grep -c .)" -eq 6 ] || fail "$2: room.json lost or gained a gesture"
    [ -z "$(named_sound)" ] || fail "$2: room.json names the sound '$(named_sound)' for the gesture"
    [ "$(sound_files)" = "$files_before" ] || fail "$2: the stopped import left files behind: $(new_files)"
}

start_app
wait_for_first_room unrendered || exit 1
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown "$card" || fail "no card $card appeared in the gesture list after Add"
files_before=$(sound_files)

# 1. During the conversion.
converting() { [ -n "$(new_files)" ]; }
quit_anyway_during converting "during the conversion" conversion

# 2. Once the sample is in place and the dry file is being made.
program_should_run=1
start_app
wait_for "$click_bound" card_shown "$card" || fail "the new gesture's card is not shown after the restart"
quit_anyway_during sample_in_place "with the sample in place" dry-file

# 3. The gesture kept its sound, and nothing is left to clean up.
program_should_run=1
start_app
wait_for "$click_bound" card_shown "$card" || fail "the new gesture's card is not shown after the second restart"
[ -z "$(named_sound)" ] || fail "room.json names the sound '$(named_sound)' for the gesture after the restart"
[ "$(sound_files)" = "$files_before" ] || fail "the folders changed after the restart: $(new_files)"
close_with_button

finish "Quit anyway stops a long import at once and leaves nothing of it"
