#!/usr/bin/env bash
# A new user's first hour, in the built standalone program on a virtual display with a JACK
# server on its dummy backend as the sound device:
#  1. the first start creates "My First Room" with the five demo gestures, rendered;
#  2. a key of a demo gesture, held on the on-screen keyboard, plays it (the key lights);
#  3. Bee's key is changed twice on its card (C4 to A4, then to A#4), Bee copied (the copy lands
#     on A4, the key Bee left, so its files get the names Bee's had there) and the copy deleted:
#     the room keeps five renders, Bee's under its new key's name, and nothing renders; those
#     five files stay as they are to the end, through the room's opening again in step 7 and the
#     second start;
#  4. Add makes a sixth gesture, and its card's Load button gives it a generated WAV through the
#     file chooser; the gesture renders;
#  5. in the top view its path goes to the listener's left: a node appended behind on the left,
#     the default node in front dragged to the left; each edit renders;
#  6. the trim editor (the inspector's Trim button) keeps the middle half of the sound; the
#     trimmed sound renders;
#  7. the room is saved through the room menu, and the program quits through its close button;
#  8. a second start brings the room back with its six gestures, the path, the trim, Bee's key and
#     the renders: no file of the room is written again or deleted (none deleted as stale, none
#     rendered again), and room.json names only files that exist.
# It reads the app's files and room.json; the only pixels it probes are colour fills (keys, a
# card, the trim editor's backdrop) away from any edge or text.
#
# Usage: first_hour_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# Screenshots only when someone asked for them (each one costs most of a second).

demo_names="Bee,Helicopter,Bouncing Ball,Wind Chimes,Ocean Waves"
new_card=5 # the added gesture's card (and index), under the five demo cards

# Reads the open room's room.json: `room_value name`; `room_value gesture INDEX` prints the
# gesture's sound file, trim start and end and its nodes' x and z; `room_value missing` prints
# every file the room names that is not in its samples folder (or not in its sample list).
room_value() {
    python3 - "$room_file" "$@" <<'EOF'
import json, os, sys
room = json.load(open(sys.argv[1], encoding="utf-8"))
what = sys.argv[2]
if what == "name":
    print(room["name"])
elif what == "gesture":
    g = room["gestures"][int(sys.argv[3])]
    nodes = " ".join(f'{n["position"]["x"]:.3f},{n["position"]["z"]:.3f}' for n in g["trajectory"])
    print(g["soundfile"], f'{g["trimStart"]:.3f}', f'{g["trimEnd"]:.3f}', nodes)
elif what == "missing":
    folder = os.path.join(os.path.dirname(sys.argv[1]), "samples")
    pooled = {s["uuid"] for s in room["samples"]}
    for name in sorted(pooled | {g["soundfile"] for g in room["gestures"] if g["soundfile"]}):
        if not os.path.isfile(os.path.join(folder, name)):
            print(f"{name} (no such file in samples)")
        elif name not in pooled:
            print(f"{name} (a gesture's sound missing from the sample list)")
EOF
}
# Every file of the room folder but room.json, with its size and modification time.
room_listing() { (cd "$room_folder" && find . -type f ! -name room.json -printf '%p %s %T@\n' | sort); }

# Waits until the room's renders hold a name that the list in $1 does not, one render per gesture
# and none being written. Each step below makes one edit, so that new name is that edit's render.
new_renders() { comm -13 <(echo "$1") <(render_files "$room_folder"); }
render_done() {
    [ -n "$(new_renders "$1")" ] || return 1
    [ "$(render_files "$room_folder" | grep -c .)" -eq 6 ] || return 1
    [ -z "$(find "$room_folder/binauralized" -maxdepth 1 -type f -name '.*')" ]
}
wait_for_new_render() {
    if wait_for 600 render_done "$1"; then
        note "$2 rendered: $(new_renders "$1" | paste -sd, -)"
    else
        fail "no new render after $2"
    fi
}

# The top view fills the gesture editor's column above its tab area (170 pixels), the transport
# (50) and two 8-pixel gaps. Below its 24-pixel row of buttons it draws the room's footprint as
# large as fits inside a 6-pixel margin, centred, the listener at the centre facing the top: a
# node's normalised x runs from the listener's left (-1) to right, z from the front (-1) to the
# back. Prints the editor pixel of (x, z).
top_view_pixel() {
    python3 - "$room_file" "$gesture_editor_x" $((edit_view_y + 24)) \
        "$gesture_editor_width" $((edit_view_height - 50 - 8 - 170 - 8 - 24)) 6 "$1" "$2" <<'EOF'
import json, sys
size = [float(json.load(open(sys.argv[1]))["size"][k]) for k in ("width", "height", "depth")]
left, top, width, height, margin, x, z = [float(v) for v in sys.argv[2:9]]
scale = min((width - 2 * margin) / size[0], (height - 2 * margin) / size[2])
print(round(left + width / 2 + scale * size[0] / 2 * x), round(top + height / 2 + scale * size[2] / 2 * z))
EOF
}

# 1. First start: the room, its five demo gestures and their renders.
start_dummy_audio || exit 1
start_app
wait_for_first_room || exit 1
[ "$(room_value name)" = "My First Room" ] || fail "the first room is named '$(room_value name)'"
names=$(room_json "$room_file" gestures | cut -f1 | paste -sd, -)
[ "$names" = "$demo_names" ] || fail "the first room's gestures are '$names', expected $demo_names"
[ -z "$(room_value missing)" ] || fail "the first room names missing files: $(room_value missing)"

# 2. The keyboard shows 48 keys from key 45 (centred on 69), 28 white keys across the 960-pixel
# editor: key 57 (A3, no gesture) is the eighth white key, key 60 (Bee, C4) the tenth. A held key
# takes the key-down colour; the key of a playing gesture also takes the playing overlay, a light
# blue, so held key 60 shows bluer than held key 57 once Bee plays. Probed in the lower half of
# the white keys, left of the gestures' marker dots.
key_y=684
silent_x=$((7 * 960 / 28 + 8))
bee_x=$((9 * 960 / 28 + 8))
blueness() {
    local c
    c=$(pixel_at "$1" "$key_y")
    [ ${#c} -eq 6 ] && echo $((16#${c:4:2} - 16#${c:0:2})) || echo -999
}
changed_from() { [ "$(pixel_at "$1" "$key_y")" != "$2" ]; }
key_lit() { [ $(($(blueness "$bee_x") - held_silent)) -gt 60 ]; }
if wait_for "$click_bound" audio_running; then
    # Key 57 held: the key-down look without any playing overlay.
    move_to "$silent_x" "$key_y"
    hovered=$(pixel_at "$silent_x" "$key_y")
    xdotool mousedown 1
    wait_for "$click_bound" changed_from "$silent_x" "$hovered" || note "key 57 did not change when held"
    held_silent=$(blueness "$silent_x")
    xdotool mouseup 1
    # Key 60 held: lit once Bee plays; released (with the mouse back on key 57), as before.
    unpressed=$(pixel_at "$bee_x" "$key_y")
    move_to "$bee_x" "$key_y"
    xdotool mousedown 1
    if wait_for "$click_bound" key_lit; then
        note "key 60 lit while Bee played"
    else
        fail "held key 60 shows $(pixel_at "$bee_x" "$key_y"): Bee did not play"
    fi
    shot first-hour-playing
    xdotool mouseup 1
    move_to "$silent_x" "$key_y"
    key_back() { [ "$(pixel_at "$bee_x" "$key_y")" = "$unpressed" ]; }
    wait_for "$click_bound" key_back || fail "key 60 did not go back to its look before the press when released"
else
    fail "the program's audio device did not start on the JACK dummy server"
fi

# 3. Bee's key box: 58 x 22 at (12, 21) in its card. Its list greys out the keys other gestures
# hold (61 to 64), and the arrow keys skip them: five steps down from C4 is A4. The copy takes the
# free key nearest A4, the key Bee left. Every step writes room.json at once.
gestures() { room_json "$room_file" gestures; }
bee_key() { gestures | awk -F'\t' '$1 == "Bee" { print $2 }'; }
key_box_x=$((edit_view_x + 4 + 12 + 29))
key_box_y=$((card_table_y + 21 + 11))
choose_bee_key() {
    local steps=$1 wanted=$2
    local keys=()
    for _ in $(seq "$steps"); do keys+=(Down); done
    pick_from_popup "$key_box_x" "$key_box_y" "${keys[@]}" Return || fail "Bee's key box did not open and close"
    bee_on_wanted() { [ "$(bee_key)" = "$wanted" ]; }
    wait_for "$click_bound" bee_on_wanted || fail "room.json has Bee on key $(bee_key), expected $wanted"
}
renders=$(render_files "$room_folder")
choose_bee_key 5 69
choose_bee_key 1 70
# Copy takes the selected gesture: Bee's card is clicked, and Copy only once the card shows it
# selected.
click_at "$card_blank_x" "$(card_blank_y 0)"
wait_for_pixel "$click_bound" "$card_blank_x" "$(card_blank_y 0)" "$selected_card_fill" || fail "a click on Bee's card did not select it"
click_at $((add_button_x + 30)) "$add_button_y"
copy_saved() { gestures | grep -q $'^Bee copy\t69$'; }
wait_for "$click_bound" copy_saved || fail "room.json holds no Bee copy on A4 (69) after Copy: $(gestures | paste -sd, -)"
# The copy is selected; the bin deletes it, once the list shows its card and a card selected.
some_card_selected() {
    local row
    for row in 0 1 2 3 4 5; do pixel_is "$card_blank_x" "$(card_blank_y "$row")" "$selected_card_fill" && return 0; done
    return 1
}
copy_card_shown() { card_shown 5 && some_card_selected; }
wait_for "$click_bound" copy_card_shown || fail "the list shows no sixth card, selected, after Copy"
click_at $((add_button_x + 60)) "$add_button_y"
copy_gone() { [ "$(gestures | grep -c .)" -eq 5 ] && ! gestures | grep -q 'Bee copy'; }
wait_for "$click_bound" copy_gone || fail "the copy is still in room.json after the bin: $(gestures | paste -sd, -)"
renders_settled() {
    [ "$(render_files "$room_folder" | grep -c .)" -eq 5 ] \
        && [ -z "$(find "$room_folder/binauralized" -maxdepth 1 -type f -name '.*')" ]
}
wait_for 600 renders_settled \
    || fail "the room holds $(render_files "$room_folder" | grep -c .) renders after the copy's delete, expected 5"
moved=$(comm -3 <(echo "$renders") <(render_files "$room_folder") | grep -c .)
[ "$moved" -eq 2 ] || fail "$moved render names changed with Bee's key, expected its one render under a new name"
# The demo gestures' five render files as they are now: the room's opening again in step 7 and
# at the second start must find every one under its name, and delete or write none of them.
render_listing() { find "$room_folder/binauralized" -maxdepth 1 -type f -printf '%f %i %s %T@\n' | sort; }
demo_renders=$(render_listing)
shot first-hour-key-moved

# 4. Add, then the new card's Load button (44 x 14 at (76, 33) in the card) opens the file
# chooser; the path of a generated WAV goes into its file box (at the bottom of the dialog, above
# its buttons), and Return twice takes it.
write_sweep_wav "$work/sweep.wav"
new_card_shown() { [ "$(pixel_at "$card_stripe_x" "$(card_stripe_y "$new_card")")" != "$panel_fill" ]; }
click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" new_card_shown || fail "no sixth card appeared in the gesture list after Add"
renders=$(render_files "$room_folder")
sample_count=$(find "$room_folder/samples" -type f | grep -c .)
click_at $((edit_view_x + 4 + 76 + 22)) $((card_table_y + new_card * card_height + 33 + 7))
if wait_for "$click_bound" chooser_open; then
    type_into_chooser "$work/sweep.wav" first-hour-chooser
    wait_for "$click_bound" chooser_closed || fail "the file chooser did not close on the typed path"
else
    fail "the card's Load button opened no file chooser"
fi
sample_added() { [ "$(find "$room_folder/samples" -type f | grep -c .)" -eq $((sample_count + 1)) ]; }
wait_for "$click_bound" sample_added || fail "the chosen WAV did not arrive in the room's samples folder"
wait_for_new_render "$renders" "the new gesture's sound"
shot first-hour-loaded

# 5. The path, on the listener's left: a click on empty space behind on the left appends a node
# there; then the default node, in front of the listener, is dragged to the front left.
renders=$(render_files "$room_folder")
read -r x y <<< "$(top_view_pixel -0.6 0.5)"
click_at "$x" "$y"
wait_for_new_render "$renders" "the appended node"
renders=$(render_files "$room_folder")
read -r from_x from_y <<< "$(top_view_pixel 0 -0.5)"
read -r to_x to_y <<< "$(top_view_pixel -0.6 -0.5)"
move_to "$from_x" "$from_y"
xdotool mousedown 1
for step in 1 2 3 4 5; do
    move_to $((from_x + (to_x - from_x) * step / 5)) $((from_y + (to_y - from_y) * step / 5))
    sleep 0.05
done
xdotool mouseup 1
wait_for_new_render "$renders" "the dragged node"
shot first-hour-path

# 6. Trim: the inspector's SOURCE panel (277 wide at x 677, its top at y 134) has the Trim button
# at its right end. The trim editor's waveform spans (134, 203, 691 x 307) of the editor; a drag
# across its middle half selects that half (a press inside a whole-sound selection starts a new
# one), and the Trim button (100 x 30 at (374, 584)) commits it. The backdrop darkens the editor.
# Above the sweep's wave, at the waveform's top, the selection shows in its own fill, the rest of
# the waveform in the dark: probed at the middle and an eighth in.
renders=$(render_files "$room_folder")
backdrop_x=30
backdrop_y=650
before_trim=$(pixel_at "$backdrop_x" "$backdrop_y")
trim_editor_shown() { [ "$(pixel_at "$backdrop_x" "$backdrop_y")" != "$before_trim" ]; }
selection_fill=2E465C
outside_selection=0D1118
whole_sound_selected() { pixel_is $((134 + 691 / 8)) 215 "$selection_fill" && pixel_is 480 215 "$selection_fill"; }
middle_half_selected() { pixel_is $((134 + 691 / 8)) 215 "$outside_selection" && pixel_is 480 215 "$selection_fill"; }
click_at $((677 + 244 + 12)) $((edit_view_y + 98 + 4 + 12))
if wait_for "$click_bound" trim_editor_shown; then
    wait_for "$click_bound" whole_sound_selected || fail "the trim editor shows no selection of the whole sound"
    trim_from=$((134 + 691 / 4))
    trim_to=$((134 + 691 * 3 / 4))
    move_to "$trim_from" 356
    xdotool mousedown 1
    for step in 1 2 3 4 5; do
        move_to $((trim_from + (trim_to - trim_from) * step / 5)) 356
        sleep 0.05
    done
    xdotool mouseup 1
    wait_for "$click_bound" middle_half_selected || fail "the drag across the middle half did not select it"
    shot first-hour-trim
    click_at $((374 + 50)) $((584 + 15))
    wait_for_new_render "$renders" "the trim"
else
    fail "the Trim button opened no trim editor"
fi

# 7. Save through the room menu (Room button, Open Room, the open room itself: the menu saves the
# open room before it opens the one chosen), check room.json, then quit through the close button.
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on Open Room"
new_gesture_saved() { [ "$(room_json "$room_file" gestures | grep -c .)" -eq 6 ]; }
wait_for "$click_bound" new_gesture_saved || fail "room.json does not list the added gesture after the save"
saved=$(room_value gesture "$new_card")
note "saved gesture: $saved"
read -ra saved_fields <<< "$saved"
python3 - "${saved_fields[@]}" <<'EOF' || fail "room.json does not hold the sound, trim and path of the new gesture"
import sys
sound, start, end, nodes = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4:]
problems = []
if not sound:
    problems.append("no sound file")
if abs(start - 0.25) > 0.01 or abs(end - 0.75) > 0.01:
    problems.append(f"trim {start}..{end}, expected 0.25..0.75")
points = [tuple(float(v) for v in n.split(",")) for n in nodes]
if len(points) != 2 or any(x > -0.5 for x, _ in points):
    problems.append(f"path {points}, expected two nodes on the listener's left")
for problem in problems:
    print("  " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF

close_with_button
listing=$(room_listing)
saved_json=$(cat "$room_file")

# 8. Second start: the same room, read back. Saved once more through the room menu, the room in
# memory writes the same room.json (so it holds every path and trim), and opening it again finds
# every render under its name. No file of the room is written again meanwhile, nor in the few
# seconds after (a render of any gesture would land then).
program_should_run=1
start_app
wait_for "$click_bound" new_card_shown || fail "the second start shows no sixth gesture"
shot first-hour-second-start
written_at=$(find "$room_file" -printf '%T@')
pick_from_popup 905 15 Down Down Right Return || fail "the room menu did not open and close on Open Room"
room_written() { [ "$(find "$room_file" -printf '%T@')" != "$written_at" ]; }
wait_for "$click_bound" room_written || fail "the room menu did not save the room on the second start"
sleep 4
[ "$(room_files)" = "$room_file" ] || fail "the second start left other rooms: $(room_files | paste -sd' ' -)"
[ "$(cat "$room_file")" = "$saved_json" ] || fail "the room saved after the second start differs from the one saved before"
changed=$(diff <(echo "$listing") <(room_listing))
[ -z "$changed" ] || fail "files of the room changed on the second start (a render or dry file written again):
$changed"
[ "$(render_files "$room_folder" | grep -c .)" -eq 6 ] || fail "the room holds $(render_files "$room_folder" | grep -c .) renders, expected 6"
[ -z "$(room_value missing)" ] || fail "room.json names missing files: $(room_value missing)"
[ "$(bee_key)" = 70 ] || fail "Bee is on key $(bee_key) after the second start, expected 70"
gone=$(comm -23 <(echo "$demo_renders") <(render_listing))
[ -z "$gone" ] || fail "demo renders deleted or made again since Bee's key moved (as the room opened again):
$gone"

finish "a first hour: demo room, play, a key moved, copy and delete, add and load, path, trim, save, quit, start again"
