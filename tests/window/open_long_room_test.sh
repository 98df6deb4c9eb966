#!/usr/bin/env bash
# A room that holds half an hour of sound, opened from the room menu in the built standalone
# program on a virtual display: the window answers while the sound comes in.
#  1. Zither Room gets one gesture (Add), a generated 330 MB WAV (half an hour of stereo at 48 kHz)
#     loaded through its card's file chooser, and the Motion tab shows the sound's waveform;
#  2. from My First Room, Room > Open Room > Zither Room, and at once the pointer goes from the
#     Room button to the list's Add button: the status line in the header, drawn by the message
#     thread that also takes every click, must show the Add button's words while Zither Room is
#     listed and before the long sound's waveform is drawn in the Motion tab of its gesture (the
#     one selected as the room opens). A window that decodes the sound before it answers shows the
#     waveform first, however long the decode takes: the order tells, not a time;
#  3. the sound comes in: its waveform is drawn, its card is not marked missing, no notice came,
#     and the status line still follows the pointer.
# The status line is only compared with what it showed over the same control, never read.
#
# Usage: open_long_room_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

sound="$work/long take.wav"
# Half an hour of sound (330 MB): its dry file and the program holding it in float (691 MB) and
# rendering it (up to 4 GB) need nearly a gigabyte of disk and 4 GB of memory: CTest never runs the
# test beside another test of a long sound (RESOURCE_LOCK long_sound_import).
write_long_sound "$sound" 1800

start_with_two_rooms
zither_file="$(rooms_folder)/$zither_id/room.json"
zither_has_sound() { [ -n "$(room_json "$zither_file" soundfile 0 2>/dev/null)" ]; }

# The Motion tab's button: the second of the tab row's 22-pixel buttons under the top view.
motion_tab_x=$((gesture_editor_x + 8 + 22 + 4 + 11))
motion_tab_y=$((edit_view_y + edit_view_height - 50 - 8 - 170 + 4 + 11))
# The Motion tab's plot fills the view below the tab row inside a 6-pixel margin (359 x 128). A
# stereo sound's waveform is drawn in it as a bar every 3 pixels, one pixel wide, about the middle
# of each channel's half; the sound here is quiet noise as loud all through, so its bars cross the
# middle row of the upper half from end to end. Elsewhere in that row there is only the plot's
# bare fill, and the motion curve crossing it once. The bars' own colour depends on where they
# fall between two pixels: the test counts the pixels of the row that show the bare fill.
plot_x=$((gesture_editor_x + 6))
plot_width=$((gesture_editor_width - 12))
plot_row_y=$((edit_view_y + edit_view_height - 50 - 8 - 170 + 30 + 6 + 32))
plot_fill=080B10
bare_in_plot_row() {
    local row
    row=$(pixels_in "$plot_x" "$plot_row_y" "$plot_width" 1)
    grep -c "^$plot_fill\$" <<< "$row"
}
# Drawn: the bars cover two pixels in every three, so less than half of the row is bare.
waveform_drawn() { [ "$(bare_in_plot_row)" -lt $((plot_width / 2)) ]; }
# Bare: the row is the plot's fill but where the motion curve crosses it.
plot_row_bare() { [ "$(bare_in_plot_row)" -ge $((plot_width - 8)) ]; }
# Zither Room is listed: one card, the long sound's.
zither_listed() { card_shown 0 && card_bare 1; }

# 1. Zither Room's one gesture, the long sound, and its waveform in the Motion tab.
pick_from_popup 905 15 Down Down Right Down Return || fail "the room menu did not open and close on Zither Room"
wait_for "$click_bound" zither_open || fail "choosing Zither Room did not open it: the settings name '$(settings_room)'"
wait_for "$click_bound" card_bare 0 || fail "the gesture list still shows cards in the empty Zither Room"
load_into_new_card 0 "$sound" || { finish "a room of half an hour of sound"; exit 1; }
wait_for "$long_room_bound" zither_has_sound || fail "Zither Room's room.json never named the long sound"
click_at "$motion_tab_x" "$motion_tab_y"
wait_for "$click_bound" waveform_drawn ||
    fail "the Motion tab, clicked, showed no waveform of the long sound in its plot's row y $plot_row_y"
shot open-long-room-imported

# 2. My First Room, then Zither Room again from the room menu. The Motion tab stays chosen.
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on My First Room"
wait_for "$click_bound" first_open || fail "choosing My First Room did not open it: the settings name '$(settings_room)'"
wait_for "$click_bound" card_shown 4 || fail "My First Room's five cards are not shown"
learn_probe_points || { finish "a room of half an hour of sound"; exit 1; }
# The pointer goes back on the Room button to open the menu: the first probe moves it to Add.
probe_index=0
open_popup 905 15 || { finish "a room of half an hour of sound"; exit 1; }
xdotool key --delay 120 Down Down Right Down Return
chosen_at=${EPOCHREALTIME//[.,]/}
if ! probe_once zither_listed; then
    fail "the status line never showed the Add button's words under the pointer with Zither Room listed"
elif waveform_drawn; then
    fail "the status line followed the pointer only once the long sound was in (its waveform drawn)," \
        "after ${answers[0]} ms: the window did not answer while the room opened"
    shot open-long-room-late-answer
elif ! plot_row_bare; then
    fail "as the status line followed the pointer, the Motion tab of Zither Room's gesture showed" \
        "neither its bare plot nor the sound's waveform"
    import -window root "$shots/open-long-room-plot-$EPOCHSECONDS.png" 2>/dev/null
else
    note "the status line followed the pointer in ${answers[0]} ms, before the long sound was in"
    shot open-long-room-answered
fi
wait_for "$click_bound" popup_gone || fail "the room menu stayed open after Zither Room was chosen"

# 3. The sound comes in, and the window still answers.
if wait_for "$long_room_bound" waveform_drawn; then
    note "the long sound's waveform was drawn $(((${EPOCHREALTIME//[.,]/} - chosen_at) / 1000)) ms after the choice"
    zither_open || fail "choosing Zither Room opened another room: the settings name '$(settings_room)'"
    card_marked 0 && fail "the long sound's card shows its sound as missing"
    notice_closed || fail "opening the room brought up a notice"
    probe_once || fail "the status line did not follow the pointer to the search box once the sound was in"
    note "window answers: $(answer_summary)"
else
    fail "the long sound's waveform was never drawn: its sound never came in"
fi
shot open-long-room-in
close_with_button

finish "a room of half an hour of sound opens while the window answers"
