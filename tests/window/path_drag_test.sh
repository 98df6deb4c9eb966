#!/usr/bin/env bash
# Moves a node of a gesture's path the way a user does, in the built standalone program on a
# virtual display: on a first start (My First Room with the five demo gestures) a click on the
# Helicopter card selects it, and a drag in the gesture editor's top view carries the second node
# of its path to a new place. Checks the files only: the room's binauralized folder gets a new
# render (the moved path sounds different), and after a clean quit through the window's close
# button (which saves the open room) room.json holds the node at its new place on the floor plan,
# at its old height, with every other node where it was.
#
# Usage: path_drag_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window; edit-view.png shows the selected
# gesture.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

gesture=1 # Helicopter, the second card
node=1    # the second node of its path
drag_x=40 # how far the node is dragged, in pixels
drag_y=70

start_app
wait_for_first_room || exit 1
IFS=$'\t' read -r gesture_name _ <<< "$(room_json "$room_file" gestures | sed -n "$((gesture + 1))p")"
nodes_before=$(room_json "$room_file" trajectory "$gesture")
renders_before=$(render_files "$room_folder")
note "$gesture_name's path: $(echo "$nodes_before" | paste -sd';' -)"

# Selecting: the card takes the selected fill (probed away from where the mouse is).
card_selected() { pixel_is $((card_blank_x + 30)) "$(card_blank_y "$gesture")" "$selected_card_fill"; }
card_selected && fail "the $gesture_name card is selected before it was clicked"
click_at "$card_blank_x" "$(card_blank_y "$gesture")"
# The gesture editor shows the selected gesture from the moment of the selection, which the card
# shows.
wait_for "$click_bound" card_selected || fail "a click on the $gesture_name card did not select it"
shot edit-view

# The top view fills the gesture editor's column above its tab area (170 pixels), the transport
# (50) and two 8-pixel gaps. Below its 24-pixel row of buttons it draws the room's footprint as
# large as fits inside a 6-pixel margin, centred, and maps a node's normalised x and z (-1..1)
# across the footprint's width and depth. Prints the node's pixel (editor coordinates), then the
# normalised x and z that the pixel dragged to lies on.
top_view_geometry() {
    python3 - "$@" <<'EOF'
import sys
size, node = sys.argv[1].split(), sys.argv[2].split()
left, top, width, height, margin = [float(v) for v in sys.argv[3:8]]
drag_x, drag_y = float(sys.argv[8]), float(sys.argv[9])
room_width, room_depth = float(size[0]), float(size[2])
scale = min((width - 2 * margin) / room_width, (height - 2 * margin) / room_depth)
half_w, half_d = scale * room_width / 2, scale * room_depth / 2
centre_x, centre_y = left + width / 2, top + height / 2
x, z = float(node[0]), float(node[2])
pixel_x, pixel_y = round(centre_x + half_w * x), round(centre_y + half_d * z)
to_x = (pixel_x + drag_x - centre_x) / half_w
to_z = (pixel_y + drag_y - centre_y) / half_d
print(pixel_x, pixel_y, to_x, to_z)
EOF
}
top_view_height=$((edit_view_height - 50 - 8 - 170 - 8))
button_row=24
read -r from_x from_y target_x target_z <<< "$(top_view_geometry "$(room_json "$room_file" size)" \
    "$(echo "$nodes_before" | sed -n "$((node + 1))p")" "$gesture_editor_x" "$((edit_view_y + button_row))" \
    "$gesture_editor_width" "$((top_view_height - button_row))" 6 "$drag_x" "$drag_y")"
note "dragging node $node from ($from_x, $from_y) by ($drag_x, $drag_y): to x $target_x, z $target_z"

# Press on the node, move in steps (each a drag event), release.
move_to "$from_x" "$from_y"
xdotool mousedown 1
for step in 1 2 3 4 5; do
    move_to $((from_x + drag_x * step / 5)) $((from_y + drag_y * step / 5))
    sleep 0.05
done
xdotool mouseup 1
shot path-dragged

# The finished edit renders the gesture again, into a file of a new name.
new_renders() { comm -13 <(echo "$renders_before") <(render_files "$room_folder"); }
has_new_render() { [ -n "$(new_renders)" ]; }
if wait_for 600 has_new_render; then
    note "new render: $(new_renders | paste -sd, -)"
else
    fail "no new render file in $room_folder/binauralized after the drag"
fi

# The window's close button saves and quits.
close_with_button

nodes_after=$(room_json "$room_file" trajectory "$gesture")
note "saved path: $(echo "$nodes_after" | paste -sd';' -)"
python3 - "$nodes_before" "$nodes_after" "$node" "$target_x" "$target_z" <<'EOF' || fail "room.json does not hold the moved node"
import sys
before = [[float(v) for v in line.split()] for line in sys.argv[1].splitlines()]
after = [[float(v) for v in line.split()] for line in sys.argv[2].splitlines()]
moved, target_x, target_z = int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
problems = []
if len(after) != len(before):
    problems.append(f"{len(after)} nodes, expected {len(before)}")
else:
    for i, (old, new) in enumerate(zip(before, after)):
        # The position expected within about two pixels of where the mouse let go.
        expected = [target_x, old[1], target_z] if i == moved else old
        tolerance = [0.025, 1e-5, 0.025] if i == moved else [1e-5] * 3
        if any(abs(n - e) > t for n, e, t in zip(new, expected, tolerance)):
            problems.append(f"node {i} at {new}, expected {expected}")
for problem in problems:
    print("  " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF

finish "drag a path node in the top view"
