#!/usr/bin/env bash
# The observe view in the built standalone program on a virtual display with OpenGL (Mesa's
# software renderer): on a first start (My First Room with the five demo gestures) the header's
# Observe button switches to the 3D view, a demo gesture's key of the on-screen keyboard is held
# so that it plays, and then a mouse drag in the view turns the camera while the wheel zooms it.
# Sound runs on a JACK server with its dummy backend (no sound card needed; start_dummy_audio),
# which the program's settings file names as its audio device.
# Checks pixels of the view area only (never text), sampled away from edges: the scene is drawn
# (not the plain background everywhere), the sounding gesture changes the picture, and the
# turned view differs from the picture before the drag.
#
# Usage: observe_view_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives the screenshots (observe-playing.png before the drag,
# observe-turned.png after it); otherwise they stay in the test's temporary folder.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# The view's area in editor coordinates (the main views' bounds) and the scene's background.
view_x=6
view_y=36
view_width=948
view_height=571
scene_background=080B10
observe_button_x=55
observe_button_y=15

# How many pixels of the view area differ between two screenshots (beyond a small tolerance).
view_difference() {
    local area="${view_width}x${view_height}+$((origin_x + view_x))+$((origin_y + view_y))"
    convert "$1" -crop "$area" +repage "$work/first-view.png"
    convert "$2" -crop "$area" +repage "$work/second-view.png"
    compare -metric AE -fuzz 4% "$work/first-view.png" "$work/second-view.png" null: 2>&1 | cut -d' ' -f1
}

# A grid of 16 x 10 pixels spread over the view (block centres, so none on an edge) from a
# screenshot, as six hexadecimal digits each, one a line.
view_grid() {
    convert "$1" -crop "${view_width}x${view_height}+$((origin_x + view_x))+$((origin_y + view_y))" +repage \
        -sample '16x10!' -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr a-f A-F
}

# The first white key of the on-screen keyboard drawn in a tint rather than plain white (the key
# of the selected gesture, which a first start gives the first demo gesture): a run of at least 12
# pixels of one colour other than white along the lower part of the white keys, where no black
# key reaches. Prints the run's middle x in editor coordinates.
find_gesture_key() {
    local row=$((636 + 54))
    import -window root -crop "960x1+${origin_x}+$((origin_y + row))" -depth 8 txt:- 2> /dev/null |
        grep -o '^[0-9]*,0: ([^)]*) *#[0-9A-Fa-f]\{6\}' | sed 's/,0:.*#/ /' |
        awk 'BEGIN { start = -1 }
             { if ($2 != colour) { if (start >= 0 && n >= 12 && colour != "E9E9EC") { print start + int(n / 2); exit }
                                   colour = $2; start = $1; n = 0 }
               n++ }'
}

write_jack_settings
start_dummy_audio || exit 1
start_app
wait_for "$click_bound" audio_running || fail "the program's audio device did not start on JACK"
wait_for_first_room || exit 1

# Each look below takes a screenshot into $shots/$1.png and keeps the view's grid in last_grid; the
# waits take a new one until what they look for is there.
look() {
    import -window root "$shots/$1.png" 2> /dev/null || return 1
    last_grid=$(view_grid "$shots/$1.png")
}
# The scene's context is created and draws its first frames: the view shows more than the
# background, the same in two looks in a row.
previous_grid=""
view_drawn() {
    look observe-idle || return 1
    [ "$last_grid" = "$previous_grid" ] && [ "$(echo "$last_grid" | sort -u | grep -cv "^$scene_background$")" -gt 0 ] &&
        return 0
    previous_grid=$last_grid
    return 1
}
click_at "$observe_button_x" "$observe_button_y"
wait_for "$click_bound" view_drawn || fail "the observe view shows nothing but the background"

# Hold a gesture's key (releasing it stops the sound) while the picture is taken: the sounding
# gesture's path, source and halo appear in the view.
key_x=$(find_gesture_key)
key_y=$((636 + 54))
if [ -z "$key_x" ]; then
    fail "no key of the on-screen keyboard is tinted as a gesture's"
    cp "$shots/observe-idle.png" "$shots/observe-playing.png"
else
    note "holding the gesture's key at x $key_x"
    move_to "$key_x" "$key_y"
    xdotool mousedown 1
    gesture_drawn() {
        look observe-playing || return 1
        drawn=$(view_difference "$shots/observe-idle.png" "$shots/observe-playing.png")
        [ "${drawn:-0}" -ge 100 ]
    }
    wait_for "$click_bound" gesture_drawn || fail "the sounding gesture does not show in the view"
    xdotool mouseup 1
    note "${drawn:-no} pixels of the view changed while the gesture sounds"
fi
grid_before=$(view_grid "$shots/observe-playing.png")

# Orbit: a drag across the middle of the view; zoom: three wheel steps towards the listener.
centre_x=$((view_x + view_width / 2))
centre_y=$((view_y + view_height / 2))
move_to "$centre_x" "$centre_y"
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    move_to $((centre_x + 30 * step)) $((centre_y - 8 * step))
    sleep 0.05
done
xdotool mouseup 1
for _ in 1 2 3; do xdotool click 4; sleep 0.05; done
view_turned() {
    look observe-turned || return 1
    changed=$(paste <(echo "$grid_before") <(echo "$last_grid") | awk '$1 != $2' | wc -l)
    [ "$changed" -ge 8 ]
}
wait_for "$click_bound" view_turned || fail "the drag and the wheel left the view as it was"
note "$changed of 160 probes changed between the two pictures"
[ "$(echo "$last_grid" | sort -u | grep -cv "^$scene_background$")" -gt 0 ] ||
    fail "the turned view shows nothing but the background"

finish "the observe view draws the room, plays a gesture and turns with the mouse"
