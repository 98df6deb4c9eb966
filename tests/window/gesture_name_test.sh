#!/usr/bin/env bash
# Renames a gesture with a name pasted from another program, in the built standalone program on a
# virtual display, as a cell of a table or a line of a list comes: with a tab, a \x01 and a DEL in
# it. On a first start the first card is selected (a click on its bare fill), a click on its name
# opens the name field, the field's text is selected, the clipboard pasted and Return pressed.
# Checks room.json, written by the autosave: the name holds a blank for each run of control
# characters ("Kick drum  2") and none of the characters themselves, which a card would draw as
# boxes.
#
# Usage: gesture_name_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

start_app
wait_for_first_room unrendered || exit 1

# Another program owns the clipboard, as the editor or spreadsheet the name was copied from does.
clipboard_ready=$work/clipboard-ready
python3 - $'Kick\tdrum\x01\x7f 2' "$clipboard_ready" <<'EOF' > "$work/clipboard.log" 2>&1 &
import sys, tkinter
root = tkinter.Tk()
root.withdraw()
root.clipboard_clear()
root.clipboard_append(sys.argv[1])
root.update()
open(sys.argv[2], "w").close()
root.mainloop()
EOF
clipboard_pid=$!
trap 'kill "$clipboard_pid" 2> /dev/null; stop_app; stop_dummy_audio' EXIT
wait_for "$click_bound" test -e "$clipboard_ready" || { fail "no program took the clipboard: $(cat "$work/clipboard.log")"; exit 1; }

# The first gesture's name as room.json holds it, with every character shown (a tab as \t).
first_name() {
    python3 -c 'import json, sys; print(ascii(json.load(open(sys.argv[1], encoding="utf-8"))["gestures"][0]["name"]))' \
        "$room_file" 2> /dev/null
}
renamed() { [ "$(first_name)" = "'Kick drum  2'" ]; }

# A click selects the card; a click on the selected card's name (76 pixels into the card) opens
# its field, which takes the keys after it. What the click did shows in room.json: a lost click
# leaves the name as it was.
click_at "$card_blank_x" "$(card_blank_y 0)"
wait_for_pixel "$click_bound" "$card_blank_x" "$(card_blank_y 0)" "$selected_card_fill" || fail "a click on the first card did not select it"
click_at $((edit_view_x + 4 + 76 + 30)) $((card_table_y + 12 + 10))
xdotool key ctrl+a ctrl+v Return
if wait_for "$click_bound" renamed; then
    note "saved name: $(first_name)"
else
    fail "after a click on the first card's name and a paste, room.json names the gesture $(first_name), not 'Kick drum  2'"
fi
shot gesture-name-pasted

kill "$clipboard_pid" 2> /dev/null
finish "a gesture name pasted with control characters"
