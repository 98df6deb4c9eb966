#!/usr/bin/env bash
# The window's close button while a long sound is imported, in the built standalone program on a
# virtual display. A quit would stop the import, so the program asks first:
#  1. Add makes a new gesture and its card's Load button gives it a generated 115 MB WAV; while
#     the import runs, the close button brings up the question and the program goes on;
#  2. "Keep working" lets the import end: room.json names the new sound, whole in the samples
#     folder, and the close button then quits at once, with status 0;
#  3. started again, a second gesture gets the long sound too; the close button asks again, and
#     "Quit anyway" ends the program with status 0: room.json names no sound for that gesture,
#     and nothing the stopped import wrote is left in the room's folders.
#
# Usage: import_quit_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

sound="$work/long take.wav"
write_long_sound "$sound" 600 44100

# Gesture $1's sound as room.json names it; empty while it names none.
named_sound() { room_json "$room_file" soundfile "$1" 2>/dev/null; }
has_sound() { [ -n "$(named_sound "$1")" ]; }
gesture_count() { room_json "$room_file" gestures | grep -c .; }
# Every file in the room's samples and dry folders, hidden ones (being written) included.
sound_files() { find "$room_folder/samples" "$room_folder/dry" -type f 2>/dev/null | sort; }
dry_files() { find "$room_folder/dry" -type f ! -name '.*' 2>/dev/null | sort; }

# Adds a gesture as card $1 and loads the long sound into it.
add_and_load() {
    click_at "$add_button_x" "$add_button_y"
    wait_for "$click_bound" card_shown "$1" || fail "no card $1 appeared in the gesture list after Add"
    load_into_card "$1" "$sound"
}

# 1. The close button during an import asks, and the program goes on.
start_app
wait_for_first_room unrendered || exit 1
dry_before=$(dry_files)
add_and_load 5
import_done() { [ "$(dry_files)" != "$dry_before" ]; }
import_done && fail "the first import was over before the close button was pressed: nothing was tried"
press_close_button || fail "the close button neither asked nor ended the program"
app_running || { fail "the close button quit during the import without asking"; finish "quit during an import"; exit 1; }
question_drawn || fail "the close button during the import brought up no question"
shot import-quit-question
import_done && note "the import ended while the question was up"

# 2. Keep working: the import ends, and the next close quits at once.
answer_question "$keep_working_left" || fail "Keep working did not close the question"
app_running || fail "Keep working quit the program"
if wait_for 1200 has_sound 5; then
    sample=$room_folder/samples/$(named_sound 5)
    same_length_of_sound "$sample" "$sound" ||
        fail "the imported sample $(basename "$sample") is not the whole chosen file"
else
    fail "room.json never named the sound imported while the question was up"
fi
close_with_button
kept_files=$(sound_files)
[ -f "${sample:-/nonexistent}" ] || fail "the sound imported before the quit is gone after it"

# 3. Quit anyway during a second import: it stops, and leaves nothing.
program_should_run=1
start_app
wait_for "$click_bound" card_shown 5 || fail "the gesture with the imported sound is not shown after the restart"
dry_before=$(dry_files)
add_and_load 6
import_done && fail "the second import was over before the close button was pressed: nothing was tried"
press_close_button || fail "the close button neither asked nor ended the program"
if app_running && question_drawn; then
    asked_at=$(date +%s%N)
    answer_question "$quit_anyway_left" || fail "Quit anyway did not close the question"
    wait_for_exit "Quit anyway did not end the program within a minute" 600
    note "the program ended $(( ($(date +%s%N) - asked_at) / 1000000 )) ms after Quit anyway"
    [ "${exit_status:-1}" -eq 0 ] || fail "the program ended with status ${exit_status:-?}"
    wait_for_window_gone "$window"
else
    fail "the close button during the second import quit without asking"
    wait_for_exit "the program did not end" 600
fi
[ "$(gesture_count)" -eq 7 ] || fail "room.json holds $(gesture_count) gestures, not 7"
has_sound 6 && fail "room.json names a sound for the gesture whose import was stopped"
[ "$(named_sound 5)" = "$(basename "$sample")" ] || fail "the first imported sound is no longer named"
[ "$(sound_files)" = "$kept_files" ] ||
    fail "the stopped import left files behind: $(comm -13 <(echo "$kept_files") <(sound_files) | tr '\n' ' ')"

finish "a quit during an import asks first, and stops it only when told to"
