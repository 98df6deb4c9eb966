#!/usr/bin/env bash
# Starts the built standalone program on a virtual display, as a user would on a first start,
# and checks what only a real window shows: the window's size, that it cannot be resized (by its
# corner, and by a request from outside, which a window manager would also refuse: the window
# gives its one size as its least and greatest), the first room on disk, the room menu popping up
# from the Room button, and the manual opened from the Help button. A fake xdg-open, first on
# PATH, records the page it was asked to open; no browser starts.
#
# Usage: standalone_window_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# The fake browser launcher: one argument per line, one call per block.
mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<EOF
#!/bin/sh
for argument in "\$@"; do printf '%s\n' "\$argument"; done >> "$work/xdg-open.log"
echo "--" >> "$work/xdg-open.log"
EOF
chmod +x "$work/bin/xdg-open"

PATH="$work/bin:$PATH" start_app

# Size: the editor is 960 x 700; the stock standalone window frames it with a thin border and
# puts its title bar (with the Options button) above it.
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$border" -lt 0 ] || [ "$border" -gt 4 ] || [ "$WIDTH" -ne $((960 + 2 * border)) ]; then
    fail "window width $WIDTH is not the editor's 960 plus a border"
fi
if [ "$title_bar" -lt 0 ] || [ "$title_bar" -gt 40 ]; then fail "window height $HEIGHT is not the editor's 700 plus a title bar"; fi
shot standalone-window

# Not resizable: a drag on the bottom-right corner, where a resizable window has its resize
# border, leaves the size as it was.
xdotool mousemove --window "$window" $((WIDTH - 2)) $((HEIGHT - 2)) mousedown 1 \
    mousemove_relative --sync 80 60 mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/AFTER_/')"
[ "$AFTER_WIDTH" -eq "$WIDTH" ] && [ "$AFTER_HEIGHT" -eq "$HEIGHT" ] \
    || fail "a corner drag resized the window to ${AFTER_WIDTH} x ${AFTER_HEIGHT}"

# The window manager learns the one size: WM_NORMAL_HINTS gives it as least and greatest. The
# program sets them once its window is up, which a busy machine makes later than the window.
size_hints_given() {
    hints=$(xprop -id "$window" WM_NORMAL_HINTS 2>&1)
    grep -q "program specified minimum size: $WIDTH by $HEIGHT" <<< "$hints" \
        && grep -q "program specified maximum size: $WIDTH by $HEIGHT" <<< "$hints"
}
wait_for "$click_bound" size_hints_given
note "size hints: $(echo "$hints" | tr '\n' ' ' | tr -s ' ')"
grep -q "program specified minimum size: $WIDTH by $HEIGHT" <<< "$hints" \
    || fail "the window gives the window manager no least size of $WIDTH x $HEIGHT"
grep -q "program specified maximum size: $WIDTH by $HEIGHT" <<< "$hints" \
    || fail "the window gives the window manager no greatest size of $WIDTH x $HEIGHT"

# A request from outside (as a window manager or a tiling script may make) to 700 x 500: the
# window goes back to its size, and the editor inside keeps its layout (its Help button, at the
# right end of the header, is still where it was).
xdotool windowsize --sync "$window" 700 500 2>/dev/null || xdotool windowsize "$window" 700 500
window_size_is() {
    # shellcheck disable=SC2034 # the geometry sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]
}
if wait_for "$click_bound" window_size_is "$WIDTH" "$HEIGHT"; then
    note "an outside request for 700 x 500 was put back to ${WIDTH} x ${HEIGHT}"
else
    eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/AFTER_/')"
    fail "an outside request left the window at ${AFTER_WIDTH} x ${AFTER_HEIGHT}, not ${WIDTH} x ${HEIGHT}"
fi
wait_for "$click_bound" size_hints_given || fail "after the outside request the window no longer gives its greatest size"
shot standalone-after-outside-resize

# The first room: exactly one room.json, named My First Room.
has_room_file() { [ -n "$(room_files)" ]; }
wait_for "$click_bound" has_room_file || fail "no room.json in $(rooms_folder)"
count=$(room_files | wc -l)
[ "$count" -eq 1 ] || fail "$count room files, expected 1"
room_name=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["name"])' \
    "$(room_files | head -n 1)" 2>&1)
[ "$room_name" = "My First Room" ] || fail "the first room is named '$room_name'"
note "first room: $(room_files | head -n 1)"

# The Room button (893..917, 3..27) pops the room menu up as a window of its own.
before=$(visible_windows)
click_at 905 15
new_windows() { comm -13 <(echo "$before") <(visible_windows); }
popup_appeared() { [ -n "$(new_windows)" ]; }
popup_gone() { [ -z "$(new_windows)" ]; }
if wait_for "$click_bound" popup_appeared; then
    note "room menu window: $(new_windows | tr '\n' ' ')"
    sleep 0.5
    shot standalone-room-menu
else
    fail "the Room button opened no popup"
fi
xdotool key Escape
wait_for "$click_bound" popup_gone || fail "the room menu did not close"

# The Help button (924..948, 3..27) writes the manual and hands its page to xdg-open.
clicked_at=$(date +%s)
click_at 936 15
if wait_for "$click_bound" test -s "$work/xdg-open.log"; then
    page=$(head -n 1 "$work/xdg-open.log")
    arguments=$(grep -vc '^--$' "$work/xdg-open.log")
    note "xdg-open got: $page"
    [ "$arguments" -eq 1 ] || fail "xdg-open got $arguments arguments, expected the page alone"
    [ "$(basename "$page")" = "index.html" ] || fail "xdg-open was asked to open '$page', not index.html"
    [ -f "$page" ] && [ ! -L "$page" ] || fail "the page '$page' is not a file"
    modified=$(stat -c %Y "$page" 2>/dev/null || echo 0)
    [ "$modified" -ge $((clicked_at - 1)) ] || fail "the page was not written by this click"
    expected="$TMPDIR/orvela-$(id -u)/Orvela Manual/index.html"
    [ "$page" = "$expected" ] || fail "the page '$page' is not the manual's page $expected"
    for folder in "$TMPDIR/orvela-$(id -u)" "$TMPDIR/orvela-$(id -u)/Orvela Manual"; do
        [ "$(stat -c %a "$folder" 2>/dev/null)" = "700" ] || fail "'$folder' is open to other users"
    done
    grep -qi '<html' "$page" || fail "the page holds no HTML"
else
    fail "the Help button did not call xdg-open"
fi

shot standalone-after-clicks
finish "standalone window"
