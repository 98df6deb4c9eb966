# shellcheck shell=bash
# shellcheck disable=SC2317,SC2034 # inner helpers are called through wait_for; the scripts read the values
# Shared steps of the real-window tests, sourced by the scripts in this folder and by the manual's
# screenshot tool (it runs nothing by itself). A script calls `run_on_display "$@"` first: it checks
# the program given as $1 and runs the script again on a virtual display of its own (one that
# never resets, scripts/run-on-display.sh) with a temporary HOME and TMPDIR; on the display it
# sets `app`, `work`, `shots`, then the script calls `start_app`.
#
# Everything here speaks editor coordinates: (0, 0) is the top-left corner of the 960 x 700 editor
# inside the stock standalone window, whose thin border and title bar (with the Options button)
# `start_app` measures.
#
# The scripts run beside other tests on a busy machine, where the program, the X server and the
# script each get the processor late and at random. What keeps a script's verdict the same there:
#  - Before a click, wait until the control is drawn and can take it: a colour of the control
#    itself at a bare point of it (never text), and for a control on an overlay the overlay's dim
#    around it (`editor_drawn`, `notice_drawn`, `room_editor_shown`, `card_shown`, a selected
#    card's fill through `wait_for_pixel`). "A pixel is no longer what it was" is no such sign: it
#    also holds while something else covers the point or is half drawn.
#  - After a click, key or drag, wait for what it does (a pixel, a file, a window) with `wait_for`,
#    never sleep a while and then look; a click that selects comes before the click that acts on
#    the selection only once the selection shows. Give wait_for (tenths of a second, counted in
#    time, not tries) the one long bound for what a click, key or drag brings (`click_bound`,
#    60 s), `start_bound` for a start, and more where the program's own work grows with what it
#    is given (a render, an import, a room holding half an hour of sound, whose times
#    benches/editor/open_long_room.sh measures): a pass costs only the time the change takes, and
#    a machine slower than ours must not turn a wait into a failure. A shorter bound says beside
#    it why it is short (a look that something does NOT happen, a moment chosen at random).
#  - Look at the screen through `pixel_is`, `pixel_at`, `pixels_in` and `region_sum` (one X
#    request each), never a screenshot per look.
#  - A check that something did NOT happen may sleep first, but only after a check that the
#    program has taken the input before it (its first effect, or a later step's effect).
#  - Click a control once, never again: a click the program loses is a fault a user meets, and a
#    second click would hide it. Wait for what the click does with a bound far above its time on
#    two busy cores (`click_bound`); when it never comes, the step fails and names the control.
#  - Start and end the program with `start_app`, `close_with_button`, `crash` and `stop_app`: they
#    wait for a window that is the new program's own, drawn, and for an ended program's window to
#    go (`wait_for_window_gone`), so a start never takes a dying window for its own.
#  - A sleep may choose a moment (when to kill, how long a hold lasts), never stand in for a wait.
#  - A step that must be quick is timed by the program's own processor time, not the clock (as the
#    start on named pipes is); anything else the clock bounds is only there to end a hung script.
#    CTest's TIMEOUT for a window test is such a bound, far above the test's time on two busy cores.

# Usage: run_on_display "$@" (from the top of a test script, before anything else).
run_on_display() {
    if [ "${1:-}" = "--on-display" ]; then
        app=$2
        work=$3
        shots=${ORVELA_SHOT_DIR:-$work/shots}
        mkdir -p "$shots"
        failures=0
        return 0
    fi
    local program=${1:-}
    if [ -z "$program" ] || [ ! -x "$program" ]; then
        echo "FAIL: no standalone program at '$program' (build the Orvela_Standalone target first)" >&2
        exit 1
    fi
    test_folder=$(mktemp -d "${TMPDIR:-/tmp}/orvela-window.XXXXXX")
    trap 'rm -rf "$test_folder"' EXIT
    local folder=$test_folder
    mkdir -p "$folder/home" "$folder/tmp"
    # Without XDG_RUNTIME_DIR and XDG_CONFIG_HOME every file of the program lands under the
    # temporary HOME and TMPDIR, which the test owns.
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME HOME="$folder/home" TMPDIR="$folder/tmp" \
        "$(dirname "${BASH_SOURCE[0]}")/../../scripts/run-on-display.sh" "$0" --on-display "$program" "$folder"
    exit $?
}

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
note() { echo "- $*"; }

# How long, in tenths of a second, a step waits for what a click on a control does: far above what
# the program takes on two busy cores, and only spent when the click did nothing.
click_bound=600
# How long a start waits for the program's window and its first drawing, and for a JACK server:
# the program reads its room before the window is drawn, and a machine under load gives it the
# processor late. A test whose room holds a long sound sets a longer one before start_app.
start_bound=${start_bound:-600}
# How long opening a room that holds half an hour of sound may take, from the choice in the room
# menu or from a start to its cards shown and its sound in: the program lists the cards at once and
# then reads the sound's dry file and render (330 MB and 691 MB) in the background.
# benches/editor/open_long_room.sh measured the cards within 0.4 s and the sound read within 5 s
# on four quiet cores; while the reads still held the window, the cards took 4 to 11 s on loaded
# machines (eight cores at a load of 8 to 19): this is over 15 times the slowest.
long_room_bound=1800

# Waits up to $1 tenths of a second for the command after it to succeed, trying it every tenth
# (on a busy machine one try may take longer than that: the limit is in time, not tries). When the
# bound runs out it says on stderr what it waited for and how long, so that a failed step's log
# shows the check behind it as well as the test's own words.
wait_for() {
    local bound=$1 started=${EPOCHREALTIME//[.,]/}
    local deadline=$((started / 100000 + bound))
    shift
    while true; do
        "$@" && return 0
        [ $((${EPOCHREALTIME//[.,]/} / 100000)) -lt "$deadline" ] || break
        sleep 0.1
    done
    echo "- waited $(((${EPOCHREALTIME//[.,]/} - started) / 100000)) tenths of a second (bound $bound) for: $*" >&2
    return 1
}

# The program's window; with windows_before set (the windows up before the program started),
# only a window that is not among them: a window of a program that has just ended may stay on the
# display a moment longer than the program.
main_window() {
    xdotool search --onlyvisible --name '^Orvela$' 2>/dev/null | sort |
        comm -13 <(echo "${windows_before:-}") - | head -n 1
}
has_main_window() { [ -n "$(main_window)" ]; }
app_running() { kill -0 "$pid" 2>/dev/null; }
program_ended() { ! app_running; }
# Waits up to $2 tenths of a second (click_bound by default) for the program, told to end, to
# end; sets exit_status. One that still runs fails the test with the message $1 and is killed, so
# that the script goes on. From here on the program is expected to be gone.
wait_for_exit() {
    program_should_run=0
    exit_status=
    if ! wait_for "${2:-$click_bound}" program_ended; then
        fail "$1"
        import -window root "$shots/not-ended-$EPOCHSECONDS.png" 2>/dev/null
        stop_app
        return 1
    fi
    exit_status=0
    wait "$pid" 2>/dev/null || exit_status=$?
}
# Waits until the window $1 of a program that ended is off the display.
window_gone() { ! xdotool getwindowname "$1" > /dev/null 2>&1; }
wait_for_window_gone() {
    [ -n "${1:-}" ] || return 0
    wait_for "$click_bound" window_gone "$1" || fail "the ended program's window $1 stayed on the display"
}

# Ends the program and the JACK server at the end of a script; they never fail (a script under
# set -e, the manual's screenshot tool, would otherwise end with the status of a program that was
# already gone).
stop_app() {
    if app_running; then
        kill "$pid" 2>/dev/null || true
        # The end of a script: a program that takes longer than this to end is killed all the
        # same, and no verdict hangs on it.
        for _ in $(seq 50); do app_running || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
    return 0
}

# The standalone's settings, pointing its audio device at the JACK server that start_dummy_audio
# runs on its dummy backend. Call it before start_app.
write_jack_settings() {
    mkdir -p "$HOME/.config"
    cat > "$HOME/.config/Orvela.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                 audioDeviceRate="48000" audioDeviceBufferSize="256"/>
  </VALUE>
</PROPERTIES>
XML
}

# Starts a JACK server on its dummy backend, which keeps real time without a sound card, so that
# the program gets an audio callback and plays (it picks JACK on its own when ALSA offers no
# device). Call it before start_app; the server stops with the program at the end of the script.
start_dummy_audio() {
    if ! command -v jackd >/dev/null 2>&1; then
        fail "no jackd (install jackd2)"
        return 1
    fi
    export JACK_NO_START_SERVER=1
    # A server of this test's own, so that tests running side by side never share one.
    export JACK_DEFAULT_SERVER="orvela-test-$$"
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jack.log" 2>&1 &
    jack_pid=$!
    jack_ready() { jack_lsp > /dev/null 2>&1; }
    if ! wait_for "$start_bound" jack_ready; then
        fail "the JACK dummy server did not start"
        cat "$work/jack.log" >&2
        return 1
    fi
    note "JACK dummy server running (pid $jack_pid)"
}

# True when the program's audio device runs (its JACK client has connected its outputs).
audio_running() { jack_lsp 2>/dev/null | grep -q '^JUCEJack:out_1$'; }

stop_dummy_audio() {
    if [ -n "${jack_pid:-}" ] && kill -0 "$jack_pid" 2>/dev/null; then
        kill "$jack_pid" 2>/dev/null || true
        wait "$jack_pid" 2>/dev/null || true
    fi
    return 0
}

# Starts the program, waits for its window and gives that window the keyboard focus: a popup menu
# closes at once while no window of the program has it. Sets pid, window, origin_x and origin_y
# (the editor's top-left corner on the screen), border and title_bar.
start_app() {
    windows_before=$(visible_windows)
    ${app_runner[@]+"${app_runner[@]}"} "$app" > "$work/app.log" 2>&1 &
    pid=$!
    trap 'stop_app; stop_dummy_audio' EXIT
    if ! wait_for "$start_bound" has_main_window; then
        fail "no window named Orvela appeared"
        cat "$work/app.log" >&2
        exit 1
    fi
    window=$(main_window)
    # shellcheck disable=SC2034 # the geometry sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    border=$(((WIDTH - 960) / 2))
    title_bar=$((HEIGHT - 700 - 2 * border))
    origin_x=$((X + border))
    origin_y=$((Y + border + title_bar))
    note "window $window: ${WIDTH} x ${HEIGHT} at ($X, $Y), border $border px, title bar $title_bar px"
    xdotool windowfocus --sync "$window"
    [ -n "${PIXELS_PID:-}" ] || start_pixel_reader
    if ! wait_for "$start_bound" editor_drawn; then
        fail "the editor was never drawn in the window"
        cat "$work/app.log" >&2
        exit 1
    fi
}

# Starts a second copy of the program beside the running one, on the same settings and rooms folder,
# and waits for its window (its output goes to app-2.log); sets second_pid and second_window. The
# steps still act on the first copy until use_window names the second.
start_second_copy() {
    local before
    before=$(xdotool search --onlyvisible --name '^Orvela$' 2>/dev/null | sort)
    "$app" > "$work/app-2.log" 2>&1 &
    second_pid=$!
    trap 'kill "$second_pid" 2>/dev/null; stop_app; stop_dummy_audio' EXIT
    second_copy_window() {
        comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '^Orvela$' 2>/dev/null | sort) | head -n 1
    }
    second_has_window() { [ -n "$(second_copy_window)" ]; }
    if ! wait_for "$start_bound" second_has_window; then
        fail "the second copy opened no window"
        cat "$work/app-2.log" >&2
        return 1
    fi
    second_window=$(second_copy_window)
    note "second copy: window $second_window"
}

# Makes the copy whose window is $1 the one the steps click on and read from (raised, with the
# keyboard), and the process $2, when given, the one they expect to run and end.
use_window() {
    window=$1
    [ -z "${2:-}" ] || pid=$2
    # shellcheck disable=SC2034 # the geometry sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    origin_x=$((X + border))
    origin_y=$((Y + border + title_bar))
    xdotool windowraise "$window"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.2
}

# The "ROOM IN USE" overlay dims the whole editor, its header too; with none, the header is bare.
room_in_use_shown() { pixel_is "$header_bare_x" "$header_bare_y" "$dimmed_header"; }

# Kills the program now, as a crash would (SIGKILL: nothing of it runs after this).
crash() {
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    program_should_run=0
    # The X server drops a killed client's window a moment after the process is gone (later on a
    # busy machine): the next start must not take that dying window for its own. The window of a
    # program killed before start_app saw it counts too.
    no_main_window() { ! has_main_window; }
    wait_for "$click_bound" no_main_window || fail "the killed program's window stayed on the display"
}

# Makes start_app run the program as a user that is not root, for tests of folders the program
# can't write (root may write anything). Run as root, the script makes the user orvtest where
# there is none (a system user without a home of its own: the test's temporary HOME is handed to
# it), and starts the program through setpriv as that user, from a copy in the test's folder when
# the user can't reach the built one (a checkout under /root). Run as another user, it starts the
# program as itself. Ends the script with status 77 (skipped) where neither can be, or where that
# user can't reach the test's folders or open the display. Call it before start_app; the script
# itself stays root, so it can change permissions and read every file.
run_app_unprivileged() {
    app_runner=()
    [ "$(id -u)" -eq 0 ] || return 0
    local user=orvtest
    if ! command -v setpriv > /dev/null 2>&1; then
        echo "SKIP: no setpriv to run the program as a user that is not root"
        exit 77
    fi
    # Tests side by side may make the user at once: one wins, the others find it made.
    user_made() {
        id -u "$user" > /dev/null 2>&1 && return 0
        useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$user" > /dev/null 2>&1
        id -u "$user" > /dev/null 2>&1
    }
    if ! wait_for "$click_bound" user_made; then
        echo "SKIP: no user $user, and none could be made"
        exit 77
    fi
    app_runner=(setpriv "--reuid=$(id -u "$user")" "--regid=$(id -g "$user")" --clear-groups --)
    chmod a+x "$work"
    chown -R "$user:" "$HOME" "$TMPDIR"
    if ! "${app_runner[@]}" test -x "$app"; then
        cp "$app" "$work/Orvela"
        app=$work/Orvela
    fi
    if ! "${app_runner[@]}" test -w "$HOME" -a -x "$app"; then
        echo "SKIP: the user $user can't reach the test's home folder or the program"
        exit 77
    fi
    if ! "${app_runner[@]}" xdotool getdisplaygeometry > /dev/null 2>&1; then
        echo "SKIP: the user $user can't open the virtual display"
        exit 77
    fi
}

# True when the outline of a text button whose left edge is at editor coordinates ($1, $2) is
# drawn (in its hovered colour too): a notice's or a question's button is there to be clicked.
button_drawn() { pixel_is "$1" "$2" 3D4A5E 3A6AD8; }

# Clicks the window's close button (the title bar's rightmost, 1.2 title bars wide).
click_close_button() { click_at $((960 - title_bar * 12 / 20)) $((-title_bar / 2)); }

# The question the close button asks before it quits with changes it can't write: its overlay dims
# the editor, with its buttons (90 x 26; Keep working left, Quit anyway right, given by their left
# edges) side by side below the message. It is drawn once the dim covers the header and both
# buttons show.
keep_working_left=384
quit_anyway_left=486
question_buttons_y=401
question_drawn() {
    pixel_is "$header_bare_x" "$header_bare_y" "$dimmed_header" \
        && button_drawn "$keep_working_left" "$question_buttons_y" \
        && button_drawn "$quit_anyway_left" "$question_buttons_y"
}
# The name of the question's button whose left edge is at x = $1.
question_button_name() {
    case $1 in
        "$keep_working_left") echo "the question's Keep working button" ;;
        "$quit_anyway_left") echo "the question's Quit anyway button" ;;
        *) echo "the question's button at x = $1" ;;
    esac
}
# Clicks the question's button whose left edge is at x = $1 (Keep working or Quit anyway) once it
# is drawn, and waits for the question to go; fails, naming the button, when the question was never
# drawn or is still there after the click.
answer_question() {
    question_gone() { ! app_running || notice_closed; }
    local button
    button=$(question_button_name "$1")
    if ! wait_for "$click_bound" question_drawn; then
        fail "no question was drawn to click $button on"
        return 1
    fi
    click_at $(($1 + 45)) "$question_buttons_y"
    wait_for "$click_bound" question_gone && return 0
    fail "a click on $button did nothing: the question is still drawn"
    import -window root "$shots/question-not-answered-$EPOCHSECONDS.png" 2>/dev/null
    return 1
}
# The close button has done what it does: the program ended, or it asks first.
close_answered() { ! app_running || question_drawn; }
# Clicks the close button once and waits for the program to end or to ask; fails, naming the
# button, when neither came.
press_close_button() {
    click_close_button
    wait_for "$click_bound" close_answered && return 0
    fail "a click on the window's close button did nothing: the program neither ended nor asked"
    import -window root "$shots/close-not-taken-$EPOCHSECONDS.png" 2>/dev/null
    return 1
}

# Quits the program through its window's close button, which saves the room first; fails unless
# the program ends, and with status 0. From here on the program is expected to be gone.
close_with_button() {
    press_close_button
    # No wait of its own: press_close_button has waited for the program to end (or ask).
    wait_for_exit "the close button did not end the program" 0 || return 1
    [ "$exit_status" -eq 0 ] || fail "the program ended with status $exit_status"
    wait_for_window_gone "$window"
}

# Finishes a test: fails when the program ended on its own, prints the program's output after any
# failure, and returns the exit status.
finish() {
    [ "${program_should_run:-1}" -eq 0 ] || app_running || fail "the program ended during the test"
    if [ "$failures" -ne 0 ]; then
        echo "--- program output ---" >&2
        tail -n 40 "$work/app.log" >&2
        return 1
    fi
    echo "PASS: $1"
}

# Mouse actions at editor coordinates; a move that can't be made (the window is gone) says so.
move_to() {
    xdotool mousemove --window "$window" $(($1 + border)) $(($2 + border + title_bar)) && return 0
    note "the mouse could not be moved to ($1, $2) in window $window"
    return 1
}
click_at() { move_to "$1" "$2" && xdotool click 1; }

# Reads screen pixels straight from the X server: one "x y" line in, six upper-case hexadecimal
# digits out; "x y width height" in, the rectangle's colours row by row on one line, separated
# by blanks; "sum x y width height" in, a checksum of the rectangle's pixels. ImageMagick grabs
# the whole screen for every look (most of a second on a loaded machine), and tests probe in
# loops. Started by start_app, at the script's top level, so that pixel_at in a command
# substitution still reaches it; it ends with the script.
start_pixel_reader() {
    coproc PIXELS {
        python3 -u -c '
import ctypes, hashlib, sys
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display) if display else 0
z_pixmap = 2
for line in sys.stdin:
    words = line.split()
    checksum = words[0] == "sum"
    x, y, width, height = ([int(v) for v in words[checksum:]] + [1, 1])[:4]
    image = display and x11.XGetImage(display, root, x, y, width, height, 0xFFFFFFFF, z_pixmap)
    if image and checksum:
        header = XImage.from_address(image)
        print(hashlib.md5(ctypes.string_at(header.data, header.bytes_per_line * height)).hexdigest())
    elif image:
        print(" ".join("%06X" % (x11.XGetPixel(image, i, j) & 0xFFFFFF)
                       for j in range(height) for i in range(width)))
    else:
        print("")
    if image:
        x11.XDestroyImage(image)
'
    }
}

# The colour of one screen pixel at editor coordinates, as six upper-case hexadecimal digits.
pixel_at() {
    local colour
    echo "$((origin_x + $1)) $((origin_y + $2))" >&"${PIXELS[1]}"
    read -r colour <&"${PIXELS[0]}"
    echo "$colour"
}
# The colours of the editor's rectangle at ($1, $2), $3 wide and $4 high, row by row, one a line.
# (Like pixel_at, it works in a command substitution, not on the left of a pipe.)
pixels_in() {
    local colours
    echo "$((origin_x + $1)) $((origin_y + $2)) $3 $4" >&"${PIXELS[1]}"
    read -r colours <&"${PIXELS[0]}"
    tr ' ' '\n' <<< "$colours"
}
# A checksum of the editor's rectangle at ($1, $2), $3 wide and $4 high: it changes with any of
# its pixels.
region_sum() {
    local sum
    echo "sum $((origin_x + $1)) $((origin_y + $2)) $3 $4" >&"${PIXELS[1]}"
    read -r sum <&"${PIXELS[0]}"
    echo "$sum"
}
# True when the pixel at editor coordinates ($1, $2) is one of the colours after them.
pixel_is() {
    local colour
    colour=$(pixel_at "$1" "$2")
    shift 2
    local wanted
    for wanted in "$@"; do [ "$colour" = "$wanted" ] && return 0; done
    return 1
}

# Waits up to $1 tenths of a second for the pixel at editor coordinates ($2, $3) to be one of the
# colours after them.
wait_for_pixel() {
    local bound=$1
    shift
    wait_for "$bound" pixel_is "$@"
}

# Colours the editor paints (editor/shell/EditorPalette.h) at the bare points probed below.
header_strip=1A2029
# The header under the dim of an overlay that covers the whole editor (a notice, ROOM IN USE, the
# room editor), and under a notice's dim over the room editor's.
dimmed_header=0F131A
dimmed_twice=0D1017
notice_box=141821
notice_button_border=3D4A5E
# A bare point of the header, left of its first button.
header_bare_x=2
header_bare_y=15

# True once the editor has painted itself: the header's bare point shows the strip, dimmed or not
# (until then the window shows whatever the X server filled it with).
editor_drawn() { pixel_is "$header_bare_x" "$header_bare_y" "$header_strip" "$dimmed_header"; }

# A notice: its overlay dims the whole editor, and its box in the middle (420 wide, taller for a
# longer message) has its one button, 90 x 26, below the message, centred: the button's outline
# runs down the column x 435 (clear of the text, which starts at x 286). Prints the y of the
# button's middle, from the outline's longest run in that column; nothing while none is drawn.
notice_button_y() {
    local column
    column=$(pixels_in 435 300 1 384)
    awk -v colour="$notice_button_border" -v top=300 '
        $1 == colour { if (run == 0) start = NR - 1; run++; if (run > best) { best = run; from = start } next }
        { run = 0 }
        END { if (best >= 12) print top + from + int(best / 2) }' <<< "$column"
}
# True while a notice is drawn whole, its button included (over the editor or over the room editor).
notice_drawn() {
    pixel_is "$header_bare_x" "$header_bare_y" "$dimmed_header" "$dimmed_twice" && [ -n "$(notice_button_y)" ]
}
# True once no overlay dims the header.
notice_closed() { pixel_is "$header_bare_x" "$header_bare_y" "$header_strip"; }
# Waits for a notice to be drawn, clicks its button once and waits for it to close; fails with the
# message $1 when no notice came, and naming the button when the click did not close it. The notice
# has closed once the check $2 holds: by default, once nothing dims the header (room_editor_shown
# for a notice over the room editor).
close_notice() {
    local missing=${1:-"no notice was drawn"} closed=${2:-notice_closed} y
    if ! wait_for "$click_bound" notice_drawn; then
        fail "$missing"
        return 1
    fi
    y=$(notice_button_y)
    click_at 480 "$y"
    wait_for "$click_bound" "$closed" && return 0
    fail "a click on the notice's OK button did not close it"
    import -window root "$shots/notice-not-closed-$EPOCHSECONDS.png" 2>/dev/null
    return 1
}

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# A popup menu's outline and its fill (an entry under the mouse lit in the highlight colour), and
# those of a key box's list of notes.
popup_outline=828892
popup_highlight=3A6AD8
list_popup_outline=989898
list_popup_fill=000000
# Sets popup_x, popup_y (editor coordinates of its top-left corner) and popup_height of the popup
# window $1; false once it is gone.
popup_geometry() {
    # shellcheck disable=SC2034 # the geometry sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN geometry
    geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    eval "$geometry"
    popup_x=$((X - origin_x))
    popup_y=$((Y - origin_y))
    popup_height=$HEIGHT
}
# True once the popup window $1 is drawn and takes keys: halfway down, its outline at its left
# edge and its fill (or a lit entry) just inside.
popup_drawn() {
    popup_geometry "$1" || return 1
    local y=$((popup_y + popup_height / 2))
    pixel_is "$popup_x" "$y" "$popup_outline" "$list_popup_outline" \
        && pixel_is $((popup_x + 4)) "$y" "$panel_fill" "$list_popup_fill" "$popup_highlight"
}
# True while the entry of the popup window $1 at $2 pixels below its top is lit under the mouse
# (at its left margin, clear of the entry's text).
popup_entry_lit() {
    popup_geometry "$1" || return 1
    pixel_is $((popup_x + 4)) $((popup_y + $2)) "$popup_highlight"
}

# The control at editor coordinates ($1, $2) that opens a popup, by name where it is one of the
# editor's own (the header's Room button, the title bar's Options button), else by its place.
control_at() {
    if [ "$1" -eq 905 ] && [ "$2" -eq 15 ]; then
        echo "the Room button"
    elif [ "$2" -lt 0 ] && [ "$1" -lt 80 ]; then
        echo "the Options button"
    else
        echo "the control at ($1, $2)"
    fi
}

# Clicks once at editor coordinates ($1, $2) and waits for the popup that brings up; sets `popup`
# (its window, and any other window that came up with it) and `popup_gone` (true once those are
# off the screen). False, naming the control, when no popup appeared.
open_popup_once() {
    local x=$1 y=$2 before
    before=$(visible_windows)
    new_windows() { comm -13 <(echo "$before") <(visible_windows); }
    popup_appeared() { [ -n "$(new_windows)" ]; }
    xdotool windowfocus --sync "$window" 2>/dev/null
    click_at "$x" "$y"
    if ! wait_for "$click_bound" popup_appeared; then
        note "a click on $(control_at "$x" "$y") brought up no popup"
        import -window root "$shots/popup-missing-$EPOCHSECONDS.png" 2>/dev/null
        return 1
    fi
    # Only the windows that popped up must go: what the choice opens may bring native windows of
    # its own (a 3D view's surface).
    popup=$(new_windows)
    popup_gone() { [ -z "$(comm -12 <(echo "$popup") <(visible_windows))" ]; }
    # A popup that closed at once (no window of the program had the focus) is never drawn.
    popup_drawn_or_gone() { popup_drawn "$(head -n 1 <<< "$popup")" || popup_gone; }
}

# Opens the popup that one click at editor coordinates ($1, $2) brings up and waits until it is
# drawn and takes the mouse and keys; sets `popup` to its window. Fails, naming the control, when
# no popup was drawn or it closed at once.
open_popup() {
    local control
    control=$(control_at "$1" "$2")
    if ! open_popup_once "$1" "$2"; then
        fail "a click on $control brought up no popup"
        return 1
    fi
    if ! wait_for "$click_bound" popup_drawn_or_gone; then
        fail "the popup of $control was never drawn"
        return 1
    fi
    if popup_gone; then
        fail "the popup of $control closed at once"
        return 1
    fi
    popup=$(head -n 1 <<< "$popup")
}

# Opens the popup that one click at editor coordinates ($1, $2) brings up, then types the keys
# after them into it; false, saying which control's popup did nothing, when no popup appeared or it
# did not close again (the caller fails: some pick on purpose at a moment the program may die).
# A popup closes at once while no window of the program has the keyboard focus, and a native
# window that came and went (a file chooser) may have left it nowhere: the focus goes back to the
# editor first (open_popup_once).
pick_from_popup() {
    local x=$1 y=$2 control
    shift 2
    control=$(control_at "$x" "$y")
    open_popup_once "$x" "$y" || return 1
    if wait_for "$click_bound" popup_drawn_or_gone && ! popup_gone; then
        xdotool key --delay 120 "$@"
        # What the choice does runs before the popup's windows go off the screen, and it may write
        # and sync files (the room menu saves the open room first), which a busy disk makes slow:
        # a choice that was taken must not be taken for one that was not.
        wait_for "$click_bound" popup_gone && return 0
        note "the popup of $control stayed open after the keys $*"
    else
        note "the popup of $control was never drawn, or closed at once"
    fi
    import -window root "$shots/popup-stayed-$EPOCHSECONDS.png" 2>/dev/null
    # Escape closes one level of menu at a time.
    local level
    for level in 1 2 3 4; do
        popup_gone && break
        xdotool key Escape
        # Only tidying up after a step that has failed already: a level that is slow to close is
        # sent the next Escape, and nothing is judged by it.
        wait_for 10 popup_gone
    done
    popup_gone || note "the popup did not close on Escape"
    return 1
}

# The program's rooms: one folder per room under this one, each with its room.json.
rooms_folder() { echo "$HOME/.config/Kestrune/Orvela"; }
room_files() { find "$(rooms_folder)" -mindepth 2 -maxdepth 2 -name room.json 2>/dev/null | sort; }
# The finished renders of a room folder, one name a line (a render being written is a dot file).
render_files() { find "$1/binauralized" -maxdepth 1 -type f -name '[!.]*.wav' -printf '%f\n' 2>/dev/null | sort; }

# The room the settings file names (the standalone keeps the processor state, the session's room
# identifier, base64-encoded under "filterState"); nothing when it names none.
settings_room() {
    python3 - "$HOME/.config/Orvela.settings" <<'EOF'
import base64, re, sys
try:
    text = open(sys.argv[1], encoding="utf-8").read()
except OSError:
    sys.exit(0)
m = re.search(r'name="filterState" val="([^"]*)"', text)
if m:
    # JUCE's own base64: "<size>.<data>" in its own alphabet; decode through a table.
    value = m.group(1)
    size, _, data = value.partition(".")
    alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    bits = 0
    out = bytearray(int(size))
    pos = 0
    for ch in data:
        digit = alphabet.index(ch)
        for b in range(6):
            if pos < len(out) * 8:
                if digit & (1 << b):
                    out[pos // 8] |= 1 << (pos % 8)
                pos += 1
    print(out.decode("utf-8", "replace"))
EOF
}

# Picks from the standalone window's Options menu in its title bar by the keys after it, counted
# from the end of the menu whatever the pointer highlights as it opens: Up is "Reset to default
# state", Up Up "Load a saved state...".
pick_from_options_menu() {
    pick_from_popup $((38 - border)) $((6 + (title_bar - 8) / 2 - border - title_bar)) "$@"
}

# Reads a room.json: `room_json FILE name` prints the room's name; `room_json FILE gestures`
# prints "name<TAB>key" of each gesture, one a line; `room_json FILE size` prints width, height and
# depth; `room_json FILE acoustics` prints absorption, HF damping, scattering and RT60;
# `room_json FILE trajectory INDEX` prints "x y z" of each node of gesture INDEX, one a line;
# `room_json FILE soundfile INDEX` prints the sound gesture INDEX names, an empty line while it names
# none or there is no such gesture; `room_json FILE soundfiles` prints the sound of each gesture
# that names one, one a line. Fails on a file that is missing or no JSON.
room_json() {
    python3 - "$@" <<'EOF'
import json, sys
try:
    room = json.load(open(sys.argv[1], encoding="utf-8"))
except (OSError, ValueError):
    sys.exit(1)
what = sys.argv[2]
if what == "name":
    print(room["name"])
elif what == "gestures":
    for gesture in room.get("gestures", []):
        print(f'{gesture["name"]}\t{gesture["midiNote"]}')
elif what == "size":
    print(" ".join(repr(float(room["size"][k])) for k in ("width", "height", "depth")))
elif what == "acoustics":
    print(" ".join(format(float(room["acoustics"][k]), "g") for k in ("absorption", "hfDamping", "scattering", "rt60")))
elif what == "trajectory":
    for node in room["gestures"][int(sys.argv[3])]["trajectory"]:
        print(" ".join(repr(float(node["position"][k])) for k in ("x", "y", "z")))
elif what == "soundfile":
    gestures, index = room.get("gestures", []), int(sys.argv[3])
    print(gestures[index].get("soundfile", "") if len(gestures) > index else "")
elif what == "soundfiles":
    for gesture in room.get("gestures", []):
        if gesture.get("soundfile", ""):
            print(gesture["soundfile"])
EOF
}

# Waits for the first start to leave exactly one room whose room.json lists the five demo gestures
# and whose five renders are finished (with "unrendered", a test that needs no render does not
# wait for them); sets room_file and room_folder.
wait_for_first_room() {
    local renders=5
    [ "${1:-}" != unrendered ] || renders=0
    five_gestures_rendered() {
        local files
        files=$(room_files)
        [ "$(echo "$files" | grep -c .)" -eq 1 ] || return 1
        [ "$(room_json "$files" gestures 2>/dev/null | grep -c .)" -eq 5 ] || return 1
        [ "$(render_files "$(dirname "$files")" | grep -c .)" -ge "$renders" ]
    }
    if ! wait_for 1200 five_gestures_rendered; then
        fail "the first start left no single room with five rendered demo gestures in $(rooms_folder)"
        return 1
    fi
    room_file=$(room_files)
    room_folder=$(dirname "$room_file")
    note "first room: $room_file"
}

# Where the edit view puts things, in editor coordinates, from its layout code: the view fills
# the editor below the 30-pixel header and above the 87-pixel key strip and keyboard, with a
# 6-pixel margin (6, 36, 948 x 571). Its gesture list takes three tenths of that width (284), then
# an 8-pixel gap, the gesture editor (371 wide), another gap and the inspector.
edit_view_x=6
edit_view_y=36
edit_view_height=571
gesture_list_width=284
gesture_editor_x=$((edit_view_x + gesture_list_width + 8))
gesture_editor_width=371

# The gesture list inside its 4-pixel inset: an 18-pixel title row, the 22-pixel search box and a
# 4-pixel gap above the table of 60-pixel cards; the add, copy and delete buttons (26 x 26, 4 apart)
# sit 7 pixels into the 40-pixel row at the bottom.
card_table_y=$((edit_view_y + 4 + 18 + 22 + 4))
card_height=60
add_button_x=$((edit_view_x + 4 + 13))
add_button_y=$((edit_view_y + edit_view_height - 4 - 40 + 7 + 13))
# A point on card N (from 0) where the card shows only its fill: below the file name and left
# of the thumbnail.
card_blank_x=$((edit_view_x + 4 + 150))
card_blank_y() { echo $((card_table_y + $1 * card_height + 52)); }
# A point inside the colour stripe at the card's left edge.
card_stripe_x=$((edit_view_x + 4 + 4))
card_stripe_y() { echo $((card_table_y + $1 * card_height + 30)); }
# The list panel (also the fill of an unselected card) and the fill of the selected card.
panel_fill=141821
selected_card_fill=182338
# A card's warning dot for a missing sound: 8 pixels wide at (80, 36) of card $1 (from 0), in the
# warning colour; its centre lies clear of the dot's edge, and no text is ever in that colour.
missing_dot_x=$((edit_view_x + 4 + 84))
missing_dot_y() { echo $((card_table_y + $1 * card_height + 40)); }
card_marked() { pixel_is "$missing_dot_x" "$(missing_dot_y "$1")" F2A541; }

# A print of a notice's box (420 x 155 at (270, 272)), its title and message with it: notices that
# say different things print differently.
notice_print() { import -window root -crop "420x155+$((origin_x + 270))+$((origin_y + 272))" rgb:- 2> /dev/null | md5sum; }
# A print of the header's status line (its text, between the view buttons and the Room button):
# what it says changes the print, and the mouse's place elsewhere does not.
status_print() { import -window root -crop "760x22+$((origin_x + 80))+$((origin_y + 4))" rgb:- 2> /dev/null | md5sum; }
# The status line says the same over 0.3 s: it has caught up with where the mouse is (it looks
# every tenth of a second), so a print taken now is what it says there.
status_steady() {
    local before
    before=$(status_print)
    sleep 0.3
    [ "$(status_print)" = "$before" ]
}
# The status line says something else than each of the prints after the command.
status_other_than() {
    local now print
    now=$(status_print)
    for print in "$@"; do [ "$now" != "$print" ] || return 1; done
}
# The pointer probe. The status line says what the mouse rests on, and the message thread draws it,
# the thread that also takes every click and draws everything else: how soon it follows the
# pointer is how soon the window answers. The probe moves the pointer between the gesture list's
# Add button and its search box, whose words differ, and waits for the status line to show the
# words of the one under the pointer. It compares a signature of the status line's middle row
# (from x 100 to 664, read in one look), never reads it.
status_signature() { pixels_in 100 15 565 1; }
search_x=$((edit_view_x + 4 + 138))
search_y=$((edit_view_y + 4 + 18 + 11))
probe_points=("$add_button_x $add_button_y" "$search_x $search_y")
probe_index=0
# What the status line shows over each probe point, from learn_probe_points.
probe_signatures=()
# How long the status line took to follow the pointer, in milliseconds, one a probe.
answers=()
# Learns what the status line shows over each probe point while the window is idle: the pointer
# goes to each in turn (it must rest on neither of them before), and the status line's signature is
# kept once it has changed and stays. Fails when the status line does not change, or shows the
# same over both.
learn_probe_points() {
    local point before
    probe_signatures=()
    probe_index=0
    for point in 0 1; do
        before=$(status_signature)
        # shellcheck disable=SC2086 # the point is two words
        move_to ${probe_points[point]} || return 1
        status_settled_anew() {
            local now
            now=$(status_signature)
            [ "$now" != "$before" ] || return 1
            # The status line looks every tenth of a second: what it says over 0.3 s is what it
            # says there.
            sleep 0.3
            [ "$(status_signature)" = "$now" ]
        }
        if ! wait_for "$click_bound" status_settled_anew; then
            fail "the status line did not change with the pointer on (${probe_points[point]})"
            return 1
        fi
        probe_signatures+=("$(status_signature)")
    done
    [ "${probe_signatures[0]}" != "${probe_signatures[1]}" ] && return 0
    fail "the status line says the same over the Add button and the search box"
    return 1
}
# Moves the pointer to the other probe point and waits (probe_bound tenths of a second,
# long_room_bound when unset) for the status line to show what it shows there, and for the
# command after it, when given, to hold at the same look; adds the milliseconds that took to
# answers. Call learn_probe_points first.
probe_once() {
    local point=${probe_points[probe_index]} wanted=${probe_signatures[probe_index]} moved
    probe_index=$((1 - probe_index))
    moved=${EPOCHREALTIME//[.,]/}
    # shellcheck disable=SC2086 # the point is two words
    move_to $point || return 1
    status_followed() { [ "$(status_signature)" = "$wanted" ] && "$@"; }
    [ $# -gt 0 ] || set -- true
    wait_for "${probe_bound:-$long_room_bound}" status_followed "$@" || return 1
    answers+=($(((${EPOCHREALTIME//[.,]/} - moved) / 1000)))
}
# The answer times so far: their count, median and slowest.
answer_summary() {
    if [ "${#answers[@]}" -eq 0 ]; then
        echo "no answer measured"
        return
    fi
    printf '%s\n' "${answers[@]}" | sort -n | awk '{ v[NR] = $1 } END {
        printf "%d answers, median %d ms, slowest %d ms", NR, v[int((NR + 1) / 2)], v[NR] }'
}
# Whether the list shows a card in row $1 (from 0): its colour stripe, or the bare panel. (Each
# card has a stripe of its gesture's colour, so only the bare panel has one colour to look for.)
card_shown() { ! pixel_is "$card_stripe_x" "$(card_stripe_y "$1")" "$panel_fill"; }
card_bare() { pixel_is "$card_stripe_x" "$(card_stripe_y "$1")" "$panel_fill"; }
# A checksum of the table of cards with its scroll bar, below the search box and above the row of
# buttons: any card added, removed, moved or selected changes it, also one scrolled out of view
# (the scroll bar shows how much of the list is in view).
card_list_signature() {
    region_sum $((edit_view_x + 4)) "$card_table_y" $((gesture_list_width - 8)) \
        $((edit_view_y + edit_view_height - 4 - 40 - card_table_y))
}

# The room editor (New Room, Edit Room): its panel (144, 147, 672, 406) over a dim, with the name
# field at (492, 189, 312, 24) and Save at (654, 515, 90, 26). Drawn when a bare point of the panel
# between the name field and the DIMENSION title shows the panel's fill and one just right of the
# panel shows the dim.
room_editor_name_x=648
room_editor_name_y=201
room_editor_save_x=699
room_editor_save_y=528
room_editor_shown() { pixel_is 800 218 "$panel_fill" && ! pixel_is 830 218 "$panel_fill"; }
room_editor_hidden() { ! room_editor_shown; }

# A screenshot named $1 in the shot folder, only when ORVELA_SHOT_DIR asks for them.
shot() { [ -z "${ORVELA_SHOT_DIR:-}" ] || import -window root "$shots/$1.png"; }

# Writes a sound the tests load to $1: half a second of a decaying sweep, mono 48 kHz.
write_sweep_wav() {
    python3 - "$1" <<'EOF'
import math, struct, sys, wave
rate = 48000
frames = bytearray()
for i in range(rate // 2):
    t = i / rate
    frames += struct.pack("<h", int(20000 * pow(0.01, t) * math.sin(2 * math.pi * (300 + 900 * t) * t)))
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(bytes(frames))
EOF
}

# Whether the WAV file $1 holds as many seconds of sound as the WAV file $2, to within a hundredth
# of a second: an import keeps a sound at 48 kHz byte for byte and converts one at another rate,
# so a sample is whole when its length in time is the chosen sound's.
same_length_of_sound() {
    python3 - "$1" "$2" <<'EOF'
import struct, sys
def seconds(path):
    with open(path, "rb") as f:
        if f.read(4) != b"RIFF":
            return None
        f.read(4)
        if f.read(4) != b"WAVE":
            return None
        rate = frame_bytes = None
        while True:
            head = f.read(8)
            if len(head) < 8:
                return None
            name, size = head[:4], struct.unpack("<I", head[4:])[0]
            if name == b"fmt ":
                fmt = f.read(size)
                channels, rate = struct.unpack("<HI", fmt[2:8])
                frame_bytes = channels * struct.unpack("<H", fmt[14:16])[0] // 8
            elif name == b"data":
                return size / (rate * frame_bytes) if rate and frame_bytes else None
            else:
                f.seek(size + (size & 1), 1)
try:
    a, b = seconds(sys.argv[1]), seconds(sys.argv[2])
except OSError:
    sys.exit(1)
sys.exit(0 if a is not None and b is not None and abs(a - b) < 0.01 else 1)
EOF
}

# Writes a sound that takes seconds to import to $1: $2 seconds (ten minutes when not given, 110 MB)
# of quiet stereo noise at $3 Hz (48000 when not given: a copy; 44100 is converted), 16 bits, and
# says how large it came out.
write_long_sound() {
    python3 - "$1" "${2:-600}" "${3:-48000}" <<'EOF'
import random, struct, sys
rate, channels, seconds = int(sys.argv[3]), 2, int(sys.argv[2])
frames = rate * seconds
random.seed(7)
# One second of quiet noise, repeated: fast to write, and every block of the file holds sound.
block = b"".join(struct.pack("<hh", random.randint(-3000, 3000), random.randint(-3000, 3000)) for _ in range(rate))
data_bytes = frames * channels * 2
with open(sys.argv[1], "wb") as out:
    out.write(b"RIFF" + struct.pack("<I", 36 + data_bytes) + b"WAVEfmt ")
    out.write(struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * channels * 2, channels * 2, 16))
    out.write(b"data" + struct.pack("<I", data_bytes))
    for _ in range(seconds):
        out.write(block)
EOF
    note "generated $(du -h "$1" | cut -f1) of sound"
}

# The file chooser a card's Load button opens (or, with chooser_title set, the one of that title).
chooser_window() { xdotool search --onlyvisible --name "^${chooser_title:-Select a soundfile}\$" 2>/dev/null | head -n 1; }
chooser_open() { [ -n "$(chooser_window)" ]; }
chooser_closed() { ! chooser_open; }

# Types the path $1 into the open file chooser's name field and confirms it (the first Return
# takes the name, the second the chooser's button); a shot named $2, when given, shows the typed
# path before it is confirmed. The chooser has the keyboard from the moment it opens; the click
# goes to the field once its outline is drawn, and the keys follow once the field shows that it
# has the keyboard (its outline two pixels thick in the focus colour, one grey pixel otherwise):
# the field takes them in their order. Fails when it never does.
type_into_chooser() {
    eval "$(xdotool getwindowgeometry --shell "$(chooser_window)" | sed 's/^/chooser_/')"
    # shellcheck disable=SC2154 # set by the eval
    local field_x=$((chooser_X + chooser_WIDTH / 2)) field_y=$((chooser_Y + chooser_HEIGHT - 64))
    chooser_field_drawn() { pixel_is $((field_x - origin_x)) $((field_y - 10 - origin_y)) 3D4A5E 3A6AD8; }
    chooser_field_focused() { pixel_is $((field_x - origin_x)) $((field_y - 9 - origin_y)) 3A6AD8; }
    if ! wait_for "$click_bound" chooser_field_drawn; then
        fail "the file chooser's name field was never drawn"
        return 1
    fi
    xdotool mousemove "$field_x" "$field_y" click 1
    if ! wait_for "$click_bound" chooser_field_focused; then
        fail "the click into the file chooser's name field did not give it the keyboard"
        return 1
    fi
    xdotool type --delay 5 "$1"
    [ -z "${2:-}" ] || shot "$2"
    xdotool key Return Return
}

# Puts an empty second room, "Zither Room" (listed after "My First Room"), into the rooms folder,
# as an earlier run would have left it, and prints its identifier.
add_zither_room() {
    local id=6a1f0c3e-2b4d-4e5f-8a6b-7c8d9e0f1a2b
    mkdir -p "$(rooms_folder)/$id"
    printf '{\r\n  "name": "Zither Room",\r\n  "gestures": []\r\n}' > "$(rooms_folder)/$id/room.json"
    echo "$id"
}

# Clicks the Load button of card $1 (44 x 14 at (76, 33) in the card) and gives the file chooser it
# opens the path $2; fails naming the card when no chooser opens, or when it stays open.
load_into_card() {
    click_at $((edit_view_x + 4 + 76 + 22)) $((card_table_y + $1 * card_height + 33 + 7))
    if ! wait_for "$click_bound" chooser_open; then
        fail "card $1's Load button opened no file chooser"
        return 1
    fi
    type_into_chooser "$2" || return 1
    wait_for "$click_bound" chooser_closed || fail "the file chooser did not close on the typed path"
}

# Clicks Add, waits for the new gesture's card in row $1 and gives it the sound $2 through its Load
# button; fails naming the row when no card came.
load_into_new_card() {
    click_at "$add_button_x" "$add_button_y"
    if ! wait_for "$click_bound" card_shown "$1"; then
        fail "no card appeared in row $1 of the gesture list after Add"
        return 1
    fi
    load_into_card "$1" "$2"
}

# The start of the tests and the benchmark that leave a room for another and come back while a long
# sound is imported or opened: the program started, its first room with the five demo gestures
# (renders not waited for) and an empty Zither Room beside it. Sets room_file, room_folder (the
# first room's), first_id and zither_id; ends the script when the first room never came.
start_with_two_rooms() {
    start_app
    wait_for_first_room unrendered || exit 1
    first_id=$(basename "$room_folder")
    zither_id=$(add_zither_room)
}
# Which of the two rooms the program has open, as its settings name it.
first_open() { [ "$(settings_room)" = "$first_id" ]; }
zither_open() { [ "$(settings_room)" = "$zither_id" ]; }
