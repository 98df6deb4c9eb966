#!/usr/bin/env bash
# Where typed keys go after clicks on the gesture list, in the built standalone program on a
# virtual display with no window manager: on a first start (My First Room with the five demo
# gestures), "OCEAN" is typed after a click on the list's title row, once with a card clicked
# before it and once with the inspector clicked before it; both times the keys must reach no
# search. Then, after a card click, a click into the search box itself takes the same letters: the
# list shows Ocean Waves' card alone. room.json keeps its five gestures under their names
# throughout.
#
# Keys that reach nothing change nothing to wait for. So after them a click into the search box
# and a "W" follow, which the program handles after the keys before them: the list then shows
# Wind Chimes and Ocean Waves, and no card at all had the search taken "OCEAN" as well ("OCEANW").
#
# Usage: search_focus_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
source "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# The list's 18-pixel title row, left of the slot count; the search box below it; a blank part
# of the inspector, beyond the gesture editor.
title_x=$((edit_view_x + 4 + 60))
title_y=$((edit_view_y + 4 + 9))
search_x=$((edit_view_x + 4 + 138))
search_y=$((edit_view_y + 4 + 18 + 11))
inspector_x=$((gesture_editor_x + gesture_editor_width + 8 + 140))
inspector_y=$((edit_view_y + 300))
card_shown() { ! pixel_is "$card_stripe_x" "$(card_stripe_y "$1")" "$panel_fill"; }
# The cards the list shows, by how many: the demo gestures are Bee, Helicopter, Bouncing Ball,
# Wind Chimes and Ocean Waves, in that order.
all_cards_shown() { card_shown 4; }
two_cards_shown() { card_shown 1 && ! card_shown 2; }
one_card_shown() { card_shown 0 && ! card_shown 1; }
first_card_selected() { pixel_is "$card_blank_x" "$(card_blank_y 0)" "$selected_card_fill"; }

start_app
five_gestures() { [ "$(room_files | grep -c .)" -eq 1 ] && [ "$(room_json "$(room_files)" gestures | grep -c .)" -eq 5 ]; }
wait_for "$click_bound" five_gestures || { fail "the first start left no room.json with the five demo gestures"; finish "search focus"; exit 1; }
room_file=$(room_files)
gesture_names() { room_json "$room_file" gestures | cut -f1 | paste -sd, -; }
names_before=$(gesture_names)
wait_for "$click_bound" all_cards_shown || fail "the list does not show the five demo gestures"

for before in card inspector; do
    if [ "$before" = card ]; then
        click_at "$card_blank_x" "$(card_blank_y 0)"
        wait_for "$click_bound" first_card_selected || fail "a click on the first card did not select it"
    else
        click_at "$inspector_x" "$inspector_y"
    fi
    click_at "$title_x" "$title_y"
    xdotool type --delay 40 "OCEAN"
    click_at "$search_x" "$search_y"
    xdotool type "W"
    wait_for "$click_bound" two_cards_shown ||
        fail "after a click on the $before and the list's title, the keys typed reached the search"
    shot "search-focus-title-after-$before"
    xdotool key ctrl+a BackSpace
    wait_for "$click_bound" all_cards_shown || fail "the emptied search box did not bring back every card"
done

click_at "$card_blank_x" "$(card_blank_y 0)"
wait_for "$click_bound" first_card_selected || fail "a click on the first card did not select it"
click_at "$search_x" "$search_y"
xdotool type --delay 40 "OCEAN"
wait_for "$click_bound" one_card_shown || fail "after a card click, the search box did not take the keys typed into it"
shot "search-focus-search-box"
[ "$(gesture_names)" = "$names_before" ] || fail "room.json's gestures changed: $(gesture_names)"

finish "typed keys reach the search only through the search box"
