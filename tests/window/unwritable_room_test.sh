#!/usr/bin/env bash
# A room whose folders can't be written, in the built standalone program run as a user that is
# not root (root may write anything; run as root, the script runs the program as the user orvtest,
# made where there is none), on a virtual display:
#  1. a first start makes "My First Room";
#  2. its "samples" folder made read-only, Delete Room leaves every file of the room as it was,
#     the room open and listed, and a notice tells why; OK closes it. The same with the whole
#     room folder read-only, and with the rooms folder read-only;
#  3. the room folder read-only, a gesture added: the close button asks instead of quitting, and
#     "Keep working" keeps the program running; once the folder can be written again the gesture
#     reaches room.json by itself;
#  4. read-only again, a gesture added: SIGTERM quits without asking, with status 1 and a line on
#     the standard error naming the gesture it loses;
#  5. a second start, read-only again, a gesture added: the close button asks, and "Quit anyway"
#     quits (status 0), the gesture not written.
# Checks the files and room.json, the program's end and its status; a notice and the question are
# found by the dim they lay over the header and their buttons' outlines, never by their text, and
# each button is clicked once its outline is drawn.
#
# Usage: unwritable_room_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
# shellcheck disable=SC2317 # inner helpers are called through wait_for
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"
run_app_unprivileged

# Every entry of the room folder with its kind, size and content's sum.
snapshot() { (cd "$room_folder" && find . -printf '%y %p %s\n' | sort && find . -type f -exec md5sum {} + | sort); }
gesture_count() { room_json "$room_file" gestures | grep -c .; }
lock_room() { chmod -R a-w "$room_folder"; }
# Adds a gesture to the room and waits for the program to find that it can't write it.
add_unwritable_gesture() {
    local failures
    failures=$(failed_saves)
    click_at "$add_button_x" "$add_button_y"
    more_failures() { [ "$(failed_saves)" -gt "$failures" ]; }
    wait_for "$click_bound" more_failures || fail "the program did not try to write the added gesture"
}
failed_saves() { grep -c 'could not save room.json' "$work/app.log"; }
unlock_room() { chmod -R u+w "$room_folder"; }

# 1. The first start, its renders done: the deletes below compare every file of the room before
# and after, and a render still being written would change the room by itself.
start_app
wait_for_first_room || exit 1
rooms_before=$(ls -A "$(rooms_folder)")

# 2. Delete Room with a folder of the room, the whole room folder, then the rooms folder read-only.
for locked in samples room rooms; do
    case $locked in
    samples) chmod a-w "$room_folder/samples" ;;
    room) lock_room ;;
    rooms) chmod a-w "$(rooms_folder)" ;;
    esac
    before=$(snapshot)
    pick_from_popup 905 15 Down Down Down Down Return || fail "the room menu did not open and close on Delete Room"
    wait_for "$click_bound" notice_drawn || fail "Delete Room with a read-only $locked folder showed no notice"
    shot "delete-refused-$locked"
    after=$(snapshot)
    [ "$after" = "$before" ] || fail "Delete Room with a read-only $locked folder changed the room:" \
        "$(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | head -n 8)"
    [ "$(ls -A "$(rooms_folder)")" = "$rooms_before" ] \
        || fail "Delete Room with a read-only $locked folder left $(ls -A "$(rooms_folder)") in the rooms folder"
    close_notice "Delete Room with a read-only $locked folder showed no notice"
    unlock_room
    chmod u+w "$(rooms_folder)"
done
# The room is still the open one: an added gesture reaches its room.json.
gestures=$(gesture_count)
click_at "$add_button_x" "$add_button_y"
added_saved() { [ "$(gesture_count)" -eq $((gestures + 1)) ]; }
wait_for "$click_bound" added_saved || fail "the room left open after the refused deletes did not save an added gesture"
gestures=$(gesture_count)

# 3. A gesture that can't be written: the close button asks; Keep working; the folder writable.
lock_room
add_unwritable_gesture
{ press_close_button && question_drawn; } || fail "the close button showed no question with an unsaved gesture"
app_running || fail "the close button quit while a gesture could not be written"
shot "quit-question"
answer_question "$keep_working_left" || fail "Keep working did not close the question"
app_running || fail "the program ended after Keep working"
[ "$(gesture_count)" -eq "$gestures" ] || fail "the gesture reached room.json in a read-only folder"
unlock_room
wait_for "$click_bound" added_saved || fail "the kept gesture was not written once the folder could be written again"
gestures=$(gesture_count)

# 4. A signal can't be asked: it quits, and says so.
lock_room
add_unwritable_gesture
kill -TERM "$pid"
wait_for_exit "SIGTERM did not end the program" && [ "$exit_status" -ne 1 ] \
    && fail "SIGTERM that lost a gesture ended the program with status $exit_status, not 1"
grep -q 'quitting on a signal without saving.*gesture "New Gesture" added' "$work/app.log" \
    || fail "the program did not say on the standard error what the signal lost"
[ "$(gesture_count)" -eq "$gestures" ] || fail "room.json changed in a read-only folder"
unlock_room

# 5. Quit anyway, once the room is open again (its last card drawn).
program_should_run=1
start_app
last_card_shown() {
    pixel_is "$card_blank_x" "$(card_blank_y $((gestures - 1)))" "$panel_fill" \
        && ! pixel_is "$card_stripe_x" "$(card_stripe_y $((gestures - 1)))" "$panel_fill"
}
wait_for "$click_bound" last_card_shown || fail "the second start did not show the room's $gestures gestures"
lock_room
add_unwritable_gesture
{ press_close_button && question_drawn; } || fail "the close button showed no question on the second start"
answer_question "$quit_anyway_left"
wait_for_exit "Quit anyway did not end the program" && [ "$exit_status" -ne 0 ] \
    && fail "Quit anyway ended the program with status $exit_status"
[ "$(gesture_count)" -eq "$gestures" ] || fail "room.json changed in a read-only folder"
unlock_room

finish "nothing of a room that can't be written is lost or deleted without a word"
