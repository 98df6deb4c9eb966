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

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# "x y w h" of a place the snapshot tool wrote down.
place() { awk -v name="$1" '$1 == name { print $2, $3, $4, $5 }' "$shots/places.txt"; }

# Mouse actions at editor coordinates.
move_to() { xdotool mousemove --window "$window" $(($1 + border)) $(($2 + border + title_bar)); }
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
main_window() { xdotool search --onlyvisible --name '^Orvela$' 2> /dev/null | head -n 1; }
has_main_window() { [ -n "$(main_window)" ]; }
audio_running() { jack_lsp 2> /dev/null | grep -q '^JUCEJack:out_1$'; }
jack_ready() { jack_lsp > /dev/null 2>&1; }
visible_windows() { xdotool search --onlyvisible --name '' 2> /dev/null | sort; }

grab_3d_views() {
    local app=$1
    shots=$2
    local work=$TMPDIR

    # Sound through a JACK server on its dummy backend, chosen in the program's settings.
    mkdir -p "$HOME/.config"
    cat > "$HOME/.config/Orvela.settings" << 'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                 audioDeviceRate="48000" audioDeviceBufferSize="256"/>
  </VALUE>
</PROPERTIES>
XML
    export JACK_NO_START_SERVER=1
    jackd --no-realtime -d dummy -r 48000 -p 256 > "$work/jack.log" 2>&1 &
    jack_pid=$!
    "$app" > "$work/app.log" 2>&1 &
    app_pid=$!
    trap 'kill "$app_pid" "$jack_pid" 2> /dev/null; wait 2> /dev/null' EXIT
    wait_for 100 jack_ready || echo "warning: no JACK server; the observe view will show no moving gesture" >&2

    wait_for 300 has_main_window || { echo "no Orvela window appeared" >&2; cat "$work/app.log" >&2; return 1; }
    window=$(main_window)
    # shellcheck disable=SC2034 # the geometry sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    border=$(((WIDTH - 960) / 2))
    title_bar=$((HEIGHT - 700 - 2 * border))
    origin_x=$((X + border))
    origin_y=$((Y + border + title_bar))
    # A pop-up menu closes at once while no window of the program has the focus.
    xdotool windowfocus --sync "$window"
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
