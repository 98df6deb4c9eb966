#!/usr/bin/env bash
# Regenerates the user manual's twelve screenshots in resources/manual/images from the built
# program, on virtual displays, with HOME and TMPDIR in a temporary folder (a first start: "My
# First Room" with the five demo gestures).
#
#   bash tools/manual_screenshots/make_screenshots.sh [build folder]    (default: build/release)
#
# Build the targets orvela_manual_screenshots and Orvela_Standalone first. Needs xvfb-run,
# xdotool, ImageMagick and jackd (its dummy backend gives the program sound without a sound card).
#
# 1. orvela_manual_screenshots snapshots the real editor's parts at twice their size.
# 2. The two pictures that draw through OpenGL, which a snapshot leaves empty, come from the
#    standalone program's window on a display with OpenGL (Mesa's software renderer): the observe
#    view while a demo gesture plays from the on-screen keyboard, and the room editor's 3D preview,
#    grabbed with ImageMagick's `import -window root` and cropped to the places the snapshot tool
#    wrote down. The preview is laid into the room editor's snapshot at twice its size.
# 3. Every picture is stripped of metadata and recompressed into the images folder.
# shellcheck disable=SC2317 # the small helpers are called through wait_for
set -euo pipefail

display_options=(-s "-screen 0 1280x1024x24 +extension GLX")

# Runs "$@" on a fresh virtual display with HOME and TMPDIR in the folder $1 (created here).
on_private_display() {
    local folder=$1
    shift
    mkdir -p "$folder/home" "$folder/tmp"
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME HOME="$folder/home" TMPDIR="$folder/tmp" \
        xvfb-run -a "${display_options[@]}" "$@"
}

# ---------------------------------------------------------------------------------------------
# Step 2, run on its own display by the script itself: grab_3d_views <program> <shots folder>.

# The real-window tests' steps: waiting, starting the JACK dummy server (on a server name of this
# run's own) and the program, and finding its window.
# shellcheck source-path=SCRIPTDIR source=../../tests/window/window_test_support.sh
. "$(dirname "$0")/../../tests/window/window_test_support.sh"

# "x y w h" of a place the snapshot tool wrote down.
place() { awk -v name="$1" '$1 == name { print $2, $3, $4, $5 }' "$shots/places.txt"; }

# A click on a place, in editor coordinates.
click_place() {
    local x y _w _h
    read -r x y _w _h <<< "$(place "$1")"
    move_to "$x" "$y" && xdotool click 1
}

# Crops the root window's picture to a place: crop_place <root picture> <place> <output>.
crop_place() {
    local x y w h
    read -r x y w h <<< "$(place "$2")"
    convert "$1" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage "$3"
}

rendered_demo_room() {
    local renders
    renders=$(find "$HOME/.config/Kestrune/Orvela" -path '*/binauralized/[!.]*.wav' 2> /dev/null | wc -l)
    [ "$renders" -ge 5 ]
}

grab_3d_views() {
    local app=$1
    shots=$2
    local work=$TMPDIR

    failures=0 # counted by the window test steps' fail

    # Sound through a JACK server on its dummy backend, chosen in the program's settings.
    write_jack_settings
    start_dummy_audio || echo "warning: no JACK server; the observe view will show no moving gesture" >&2
    start_app
    wait_for 1200 rendered_demo_room || echo "warning: the demo gestures did not finish rendering" >&2
    wait_for 100 audio_running || echo "warning: the program's audio is not running" >&2

    # The observe view with the shown demo gesture sounding: hold its key, grab, let go.
    click_place observe-button
    sleep 1
    local key_x key_y _w _h
    read -r key_x key_y _w _h <<< "$(place shown-key)"
    move_to "$key_x" "$key_y"
    xdotool mousedown 1
    sleep 2.5
    import -window root "$work/observe-root.png"
    xdotool mouseup 1
    crop_place "$work/observe-root.png" observe-view "$shots/observe-view.png"

    # The room editor over the observe view: Room menu, "Edit Room" (the third entry).
    local before
    before=$(visible_windows)
    click_place room-button
    new_windows() { comm -13 <(echo "$before") <(visible_windows); }
    popup_appeared() { [ -n "$(new_windows)" ]; }
    wait_for 50 popup_appeared || { echo "the room menu did not open" >&2; return 1; }
    sleep 0.3
    xdotool key --delay 80 Down Down Down Return
    sleep 2
    import -window root "$work/room-root.png"
    crop_place "$work/room-root.png" room-preview "$shots/room-preview.png"
}

if [ "${1:-}" = "--grab-3d-views" ]; then
    grab_3d_views "$2" "$3"
    exit $?
fi

# ---------------------------------------------------------------------------------------------
# The whole run.

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
tool="$build/tools/manual_screenshots/orvela_manual_screenshots"
app="$build/Orvela_artefacts/Release/Standalone/Orvela"
images="$root/resources/manual/images"
for program in "$tool" "$app"; do
    [ -x "$program" ] || { echo "missing $program: build orvela_manual_screenshots and Orvela_Standalone" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/orvela-manual-shots.XXXXXX")
# ORVELA_KEEP_SHOT_FILES=1 keeps the working folder (root-window grabs, logs) for a look.
if [ "${ORVELA_KEEP_SHOT_FILES:-0}" = 1 ]; then
    echo "working folder: $work"
else
    trap 'rm -rf "$work"' EXIT
fi
shots="$work/shots"
mkdir -p "$shots"

echo "1. snapshots of the editor"
on_private_display "$work/snapshots" "$tool" "$shots"

echo "2. the OpenGL views from the standalone program"
on_private_display "$work/standalone" bash "$0" --grab-3d-views "$app" "$shots"
read -r panel_x panel_y _ _ <<< "$(place room-panel)"
read -r preview_x preview_y _ _ <<< "$(place room-preview)"
convert "$shots/room-editor.png" \( "$shots/room-preview.png" -resize 200% \) \
    -geometry "+$(((preview_x - panel_x) * 2))+$(((preview_y - panel_y) * 2))" -composite "$shots/room-editor.png"

echo "3. into $images"
mkdir -p "$images"
for picture in "$shots"/*.png; do
    name=$(basename "$picture")
    [ "$name" = room-preview.png ] && continue
    convert "$picture" -strip -define png:compression-level=9 "$images/$name"
    echo "   $name: $(identify -format '%w x %h' "$images/$name"), $(stat -c %s "$images/$name") bytes"
done
