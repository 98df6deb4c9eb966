#!/usr/bin/env bash
# Changes that a read-only folder keeps from being written, in the built standalone program run as
# a user that is not root (root may write anything; run as root, the script runs the program as the
# user orvtest), on a virtual display, after a first start has made "My First Room":
#  1. the room's "dry" folder read-only, Bee's key box set to another key: a notice says the key
#     stays and names the "dry" folder; room.json keeps Bee's key; once the folder can be written,
#     the same choice moves Bee;
#  2. only "binauralized" read-only, Delete Room: the notice names that folder, not the room's;
#  3. only "samples" read-only, a sound loaded into a new card: the notice names "samples", not the
#     room's folder, and no sound arrives;
#  4. the room's folder read-only, Edit Room, a new name, Save: ROOM NOT SAVED names the room's
#     folder (not the rooms folder); OK, Cancel; once the folder can be written and a gesture is
#     added, room.json has the gesture and still the old name. The same with a new size (the
#     question before re-rendering answered Continue): the old size stays, and the renders are
#     those the room had (none made anew for the cancelled size).
# The notices are found by the dim they lay over the header and their button's outline; their words
# are read from the program's standard error, where each notice is written as it is shown.
#
# Usage: readonly_notices_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
# shellcheck disable=SC2317 # inner helpers are called through wait_for
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"
run_app_unprivileged

# The words of the notices shown so far, one line each.
notices_logged() { grep -c '^Orvela: notice ' "$work/app.log"; }
last_notice() { grep '^Orvela: notice ' "$work/app.log" | tail -n 1; }
# Waits for a notice after the $1 logged before, and checks that its line holds the text $2 and
# not the text $3 (when given); $4 names the step.
expect_notice() {
    local before=$1 wanted=$2 unwanted=${3:-} step=$4
    one_more() { [ "$(notices_logged)" -gt "$before" ]; }
    if ! wait_for "$click_bound" one_more; then
        fail "$step: no notice was shown"
        return 1
    fi
    note "$step: $(last_notice)"
    last_notice | grep -qF -- "$wanted" || fail "$step: the notice does not say: $wanted"
    [ -z "$unwanted" ] || ! last_notice | grep -qF -- "$unwanted" || fail "$step: the notice says: $unwanted"
}
gestures() { room_json "$room_file" gestures; }
bee_key() { gestures | awk -F'\t' '$1 == "Bee" { print $2 }'; }
# Bee's key box: 58 x 22 at (12, 21) in its card; five steps down from C4 is A4 (61 to 64 are held).
key_box_x=$((edit_view_x + 4 + 12 + 29))
key_box_y=$((card_table_y + 21 + 11))
# A card's Load button (44 x 14 at (76, 33) in the card).
load_x=$((edit_view_x + 4 + 76 + 22))
load_y() { echo $((card_table_y + $1 * card_height + 33 + 7)); }
# The room editor's Cancel button, left of Save (90 wide, 12 apart).
room_editor_cancel_x=$((room_editor_save_x - 102))
# The y of the middle of a question's confirming button (the right one, its left edge at x 486),
# from its outline's longest run down that column; nothing while none is drawn.
confirm_button_y() {
    local column
    column=$(pixels_in 486 300 1 384)
    awk -v colour="$notice_button_border" -v top=300 '
        $1 == colour { if (run == 0) start = NR - 1; run++; if (run > best) { best = run; from = start } next }
        { run = 0 }
        END { if (best >= 12) print top + from + int(best / 2) }' <<< "$column"
}
question_shown() { [ -n "$(confirm_button_y)" ]; }
open_edit_room() {
    pick_from_popup 905 15 Down Down Down Return || fail "the room menu did not open and close on Edit Room"
    wait_for "$click_bound" room_editor_shown || fail "Edit Room did not open the room editor"
}

start_app
wait_for_first_room || exit 1
wait_for "$click_bound" card_shown 4 || fail "the first room shows no five cards"

# 1. A key change whose sound can't be copied under the new key.
chmod a-w "$room_folder/dry"
before=$(notices_logged)
pick_from_popup "$key_box_x" "$key_box_y" Down Down Down Down Down Return || fail "Bee's key box did not open and close"
expect_notice "$before" "KEY NOT CHANGED: \"Bee\" stays on its key" "" "a key change into a read-only dry folder"
last_notice | grep -qF "the room's \"dry\" folder can't be written to" \
    || fail "the key change's notice does not name the dry folder"
shot key-not-changed
close_notice "a key change into a read-only dry folder showed no notice"
[ "$(bee_key)" = 60 ] || fail "room.json has Bee on key $(bee_key) after a refused key change"
chmod u+w "$room_folder/dry"
pick_from_popup "$key_box_x" "$key_box_y" Down Down Down Down Down Return || fail "Bee's key box did not open and close"
bee_on_a4() { [ "$(bee_key)" = 69 ]; }
wait_for "$click_bound" bee_on_a4 || fail "once the dry folder could be written, room.json has Bee on key $(bee_key), not 69"
# Bee's render moved with its key; from here on, the room's renders stay as they are.
renders_before=$(render_files "$room_folder")

# 2. Delete Room with only the renders' folder read-only.
chmod a-w "$room_folder/binauralized"
before=$(notices_logged)
pick_from_popup 905 15 Down Down Down Down Return || fail "the room menu did not open and close on Delete Room"
expect_notice "$before" "the room's \"binauralized\" folder can't be written to" "the room's folder in the rooms folder" \
    "Delete Room with a read-only binauralized folder"
last_notice | grep -qF "Make that folder writable" || fail "the delete's notice does not ask for that folder"
close_notice "Delete Room with a read-only binauralized folder showed no notice"
[ -f "$room_file" ] || fail "Delete Room with a read-only binauralized folder took room.json"
chmod u+w "$room_folder/binauralized"

# 3. A sound into a room whose "samples" folder alone is read-only, on a new card.
write_sweep_wav "$work/sweep.wav"
chmod 644 "$work/sweep.wav"
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown 5 || fail "no sixth card appeared in the gesture list after Add"
six_saved() { [ "$(gestures | grep -c .)" -eq 6 ]; }
wait_for "$click_bound" six_saved || fail "the added gesture did not reach room.json"
chmod a-w "$room_folder/samples"
samples_before=$(find "$room_folder/samples" -type f | sort)
before=$(notices_logged)
click_at "$load_x" "$(load_y 5)"
if wait_for "$click_bound" chooser_open; then
    type_into_chooser "$work/sweep.wav"
    wait_for "$click_bound" chooser_closed || fail "the file chooser did not close on the typed path"
    expect_notice "$before" "sweep.wav could not be added: the room's \"samples\" folder can't be written to" \
        "the room's folder can't" "a sound into a read-only samples folder"
    shot samples-read-only
    close_notice "a sound into a read-only samples folder showed no notice"
    [ "$(find "$room_folder/samples" -type f | sort)" = "$samples_before" ] \
        || fail "a sound arrived in a read-only samples folder"
else
    fail "the card's Load button opened no file chooser"
fi
chmod u+w "$room_folder/samples"

# 4. Edit Room in a read-only room folder, then Cancel: first a new name, then a new size.
for change in name size; do
    file_before=$(room_json "$room_file" name; room_json "$room_file" size)
    gestures_before=$(gestures | grep -c .)
    chmod a-w "$room_folder"
    open_edit_room
    click_at "$room_editor_name_x" "$room_editor_name_y"
    xdotool key ctrl+a
    xdotool type --delay 40 "Cancelled $change"
    [ "$change" = name ] \
        || pick_from_popup 678 268 Down Down Down Down Down Return || fail "the size preset box did not open and close"
    before=$(notices_logged)
    click_at "$room_editor_save_x" "$room_editor_save_y"
    if [ "$change" = size ]; then
        # A new size re-renders every gesture: the program asks first.
        if wait_for "$click_bound" question_shown; then
            shot "change-room-question"
            click_at 531 "$(confirm_button_y)"
        else
            fail "a new size of a room with gestures asked nothing before saving"
        fi
    fi
    expect_notice "$before" "ROOM NOT SAVED: The room could not be written to disk: the room's folder can't be written to" \
        "the rooms folder can be written to" "Save of a new $change in a read-only room folder"
    shot "room-not-saved-$change"
    close_notice "Save of a new $change in a read-only room folder showed no notice" room_editor_shown
    click_at "$room_editor_cancel_x" "$room_editor_save_y"
    wait_for "$click_bound" room_editor_hidden || fail "Cancel did not close the room editor"
    chmod u+w "$room_folder"
    # A gesture added is written with the room as the program holds it.
    click_at "$add_button_x" "$add_button_y"
    one_more_gesture() { [ "$(gestures | grep -c .)" -eq $((gestures_before + 1)) ]; }
    wait_for "$click_bound" one_more_gesture || fail "the gesture added after Cancel did not reach room.json"
    file_after=$(room_json "$room_file" name; room_json "$room_file" size)
    [ "$file_after" = "$file_before" ] \
        || fail "after Cancel of a new $change, room.json holds '$(echo "$file_after" | paste -sd' ')'," \
            "not '$(echo "$file_before" | paste -sd' ')'"
done
# Had the cancelled size reached the room, its gestures would have rendered again, under names
# made of the new size (binauralized could be written to all along).
for render in $(render_files "$room_folder"); do
    echo "$renders_before" | grep -qxF "$render" || fail "a render appeared after the cancelled size: $render"
done

close_with_button
finish "a change a read-only folder keeps out is refused or undone with a notice naming that folder"
