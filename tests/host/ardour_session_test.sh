#!/usr/bin/env bash
# Orvela.vst3 in a real DAW, headless, as a user hears it. Debian's Ardour 7 scans the bundle with
# its own VST3 scanner; its Lua session tool (on the dummy audio backend, which keeps time without
# a sound card) creates a session with a MIDI track that carries a small Lua DSP script and Orvela
# after it; the script plays notes at fixed session positions. The instance is handed a room the
# way a host does it, in its saved state: one gesture on the notes' key, a click-like sound 1.8 m
# to the listener's left (made by orvela_session_room). Then, each in an Ardour process of its own:
# the session is loaded until the plug-in has rendered the gesture, and saved; `ardour7-export`
# renders the session range; the session is loaded and saved again (the plug-in restores its room
# from its state and rewrites the room's room.json); and it is exported once more.
# Both exports must have every note start exactly where the plug-in's own render of the gesture
# puts it (note position + reported latency, which is 0 at the session's 48 kHz, + the path's
# acoustic delay), the left ear first and louder, no click, and the same notes at the same times.
#
# Why the room comes in through the saved session: a headless host never opens the plug-in's
# editor, and only the editor creates a first room; and Ardour 7.3 locks up when it loads a VST3
# preset into the plug-in (the framework's controller asks the host to re-read the parameters
# from inside setComponentState, and Ardour's answer to that waits for a lock that its preset
# loading holds). Loading a session takes another road, which works.
#
# Usage: ardour_session_test.sh <plug-in module: Orvela.vst3/Contents/<arch>/Orvela.so> <orvela_session_room>
# Skips (exit 77 after a message) when Ardour 7 is not installed and CI is not set.
set -uo pipefail

module=${1:-}
room_maker=${2:-}
if [ -z "$module" ] || [ ! -f "$module" ]; then
    echo "FAIL: no plug-in module at '$module' (build the Orvela_VST3 target first)" >&2
    exit 1
fi
if [ -z "$room_maker" ] || [ ! -x "$room_maker" ]; then
    echo "FAIL: no room maker at '$room_maker' (build the orvela_session_room target first)" >&2
    exit 1
fi
bundle=$(cd "$(dirname "$module")/../.." && pwd)

lua_tool=$(command -v ardour7-lua || true)
export_tool=$(command -v ardour7-export || true)
scanner=$(ls /usr/lib/ardour7/ardour-vst3-scanner 2>/dev/null || true)
if [ -z "$lua_tool" ] || [ -z "$export_tool" ] || [ -z "$scanner" ]; then
    if [ -n "${CI:-}" ]; then
        echo "FAIL: Ardour 7 is not installed (scripts/install-deps.sh installs the ardour package)" >&2
        exit 1
    fi
    echo "SKIP: Ardour 7 is not installed (apt package ardour); the DAW test did not run"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/orvela-ardour.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.vst3" "$work/home/.config/ardour7/scripts" "$work/tmp"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
note() { echo "- $*"; }

# Ardour looks for VST3 bundles in ~/.vst3 (among its system folders). It trusts its plug-in
# cache only when the module is at least a second older than the cache, so the bundle is copied
# there with an old time stamp: the test must not depend on when the build wrote it. The
# configuration shows the dummy backend, which release builds hide.
cp -R "$bundle" "$work/home/.vst3/Orvela.vst3"
find "$work/home/.vst3/Orvela.vst3" -exec touch -h -d '2001-01-01 00:00:00' {} +
cat > "$work/home/.config/ardour7/config" <<'EOF2'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
EOF2

# Every Ardour process runs with the temporary HOME and TMPDIR and no XDG folders of the caller,
# and is stopped after a bounded time (a locked-up host must fail the test, not hang CI).
in_home() {
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
        HOME="$work/home" TMPDIR="$work/tmp" "$@"
}
run_lua() {
    local name=$1
    shift
    cat > "$work/$name.lua"
    in_home timeout 120 "$lua_tool" "$work/$name.lua" "$@" > "$work/$name.log" 2>&1
    local status=$?
    if [ "$status" -ne 0 ]; then
        fail "ardour7-lua $name ended with status $status$([ "$status" -eq 124 ] && echo ' (timed out)')"
        sed 's/^/  | /' "$work/$name.log" >&2
        return 1
    fi
}

# 1. The scanner loads the bundle in a process of its own and writes Ardour's plug-in cache.
if ! in_home LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" --force \
        "$work/home/.vst3/Orvela.vst3" > "$work/scan.log" 2>&1; then
    fail "ardour-vst3-scanner could not scan $bundle"
    sed 's/^/  | /' "$work/scan.log" >&2
    exit 1
fi
class_id=$(grep -ho 'VST3Info uid="[0-9A-F]*"' "$work"/home/.cache/ardour7/vst/*.v3i 2>/dev/null \
    | head -n 1 | cut -d'"' -f2)
[ -n "$class_id" ] || { fail "the scanner cached no VST3 class of Orvela"; exit 1; }
note "scanned: class $class_id"

# 2. The room: one gesture on key 60, its sound 1.8 m to the left (-0.6 of the half-width of
# the 6 m wide room), with some of it sent to the room's reverb.
room_id=$(in_home "$room_maker" 60 -0.6 0 0 -12) || { fail "orvela_session_room could not make the room"; exit 1; }
room_folder=$work/home/.config/Kestrune/Orvela/$room_id
[ -f "$room_folder/room.json" ] || { fail "the room maker left no room.json in $room_folder"; exit 1; }
note "room $room_id with a gesture on key 60"

# 3. The notes: (on, off) in session samples at 48 kHz, the third released while it sounds.
notes="24000 38400 72037 86437 120511 120911"
lua_notes=$(echo "$notes" | awk '{ for (i = 1; i < NF; i += 2) printf "{%s, %s}, ", $i, $(i + 1) }')
cat > "$work/home/.config/ardour7/scripts/orvela_test_notes.lua" <<LUA
ardour {
    ["type"] = "dsp",
    name = "Orvela Test Notes",
    category = "Utility",
    license = "MIT",
    author = "Orvela tests",
    description = [[Plays fixed notes on key 60 at fixed session positions while the transport rolls]]
}

local notes = { $lua_notes }

function dsp_ioconfig ()
    return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 } }
end

function dsp_run (_, _, n_samples)
    if not Session:transport_rolling () then return end
    local start = Session:transport_sample ()
    local count = 0
    for _, n in ipairs (notes) do
        for i, status in ipairs ({ 0x90, 0x80 }) do
            local at = n[i] - start
            if at >= 0 and at < n_samples then
                count = count + 1
                -- Event times are counted from 1 in the cycle.
                midiout[count] = { time = at + 1, data = { status, 60, i == 1 and 100 or 0 } }
            end
        end
    end
end
LUA

# Ardour runs a track's plug-ins ahead of the transport position by latencies of its own, so a
# note scheduled from the transport position is not heard exactly there. A marker click made the
# same way on an audio track shows where the host puts such a position in the export; each note
# must be heard exactly there plus the path's delay plus Orvela's reported latency (0 here).
marker=168000
cat > "$work/home/.config/ardour7/scripts/orvela_test_marker.lua" <<LUA
ardour {
    ["type"] = "dsp",
    name = "Orvela Test Marker",
    category = "Utility",
    license = "MIT",
    author = "Orvela tests",
    description = [[Adds a one-sample click at a fixed session position while the transport rolls]]
}

function dsp_ioconfig ()
    return { { audio_in = -1, audio_out = -1 } }
end

function dsp_run (ins, outs, n_samples)
    if not Session:transport_rolling () then return end
    local at = $marker - Session:transport_sample ()
    for c = 1, #outs do
        if ins[c] ~= outs[c] then ARDOUR.DSP.copy_vector (outs[c], ins[c], n_samples) end
        if at >= 0 and at < n_samples then outs[c]:array ()[at + 1] = 0.9 end
    end
end
LUA

# 4. A new session with a MIDI track, the note script and Orvela after it, and an audio track with
# the marker, saved. The MIDI track is named after the plug-in, so the later steps find it by name.
session=$work/session
run_lua create <<LUA || exit 1
AudioEngine:set_backend("None (Dummy)", "", "")
assert(create_session("$session", "orvela", 48000), "no session created")
local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
    ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, ARDOUR.PluginInfo(), nil, nil, 1,
    "Orvela", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
assert(tracks:size() == 1, "no MIDI track")
local notes = ARDOUR.LuaAPI.new_luaproc(Session, "Orvela Test Notes")
assert(not notes:isnil(), "the note script is not among Ardour's Lua plug-ins")
assert(tracks:front():add_processor_by_index(notes, 0, nil, true) == 0, "the note script was not added")
local plugin = ARDOUR.LuaAPI.new_plugin(Session, "Orvela", ARDOUR.PluginType.VST3, "")
assert(not plugin:isnil(), "Orvela is not among Ardour's plug-ins")
assert(tracks:front():add_processor_by_index(plugin, 1, nil, true) == 0, "Orvela was not added")
local audio = Session:new_audio_track(1, 2, nil, 1, "Marker", ARDOUR.PresentationInfo.max_order,
    ARDOUR.TrackMode.Normal, true, false)
assert(audio:size() == 1, "no audio track")
local click = ARDOUR.LuaAPI.new_luaproc(Session, "Orvela Test Marker")
assert(not click:isnil(), "the marker script is not among Ardour's Lua plug-ins")
assert(audio:front():add_processor_by_index(click, 0, nil, true) == 0, "the marker script was not added")
Session:save_state("", false, false, false, false, false)
close_session()
LUA

# The Orvela processor of a session file: prints its component state (the plug-in's own part,
# before the framework's private trailer) as text, or fails when the track, the processor or its
# state is missing. With "--room ID" it instead writes that identifier into the state, in place.
session_state() {
    python3 - "$@" <<'EOF'
import base64, re, struct, sys
path, class_id = sys.argv[1], sys.argv[2]
room = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--room" else None
text = open(path, encoding="utf-8").read()
route = re.search(r'<Route [^>]*name="Orvela"[^>]*default-type="midi".*?</Route>', text, re.S)
if not route:
    sys.exit("no MIDI track named Orvela")
processor = re.search(r'<Processor [^>]*type="vst3" unique-id="%s".*?<chunk>([^<]*)</chunk>' % class_id,
                      route.group(0), re.S)
if not processor:
    sys.exit("no Orvela processor with a saved state on the track")
blob = base64.b64decode(processor.group(1))
# A VST3 preset: "VST3", version, class id (32 characters), offset of the chunk list; the list
# names the component state ("Comp") by offset and size.
list_offset = struct.unpack_from("<q", blob, 40)[0]
count = struct.unpack_from("<i", blob, list_offset + 4)[0]
chunks = {}
for i in range(count):
    at = list_offset + 8 + 20 * i
    chunks[blob[at:at + 4]] = struct.unpack_from("<qq", blob, at + 4)
offset, size = chunks[b"Comp"]
comp = blob[offset:offset + size]
# The framework appends its private data: a zero int64, the data, its size, "JUCEPrivateData".
marker = b"JUCEPrivateData"
own = comp
if comp.endswith(marker):
    private_size = struct.unpack_from("<q", comp, len(comp) - len(marker) - 8)[0]
    own = comp[:len(comp) - len(marker) - 16 - private_size]
if room is None:
    print(own.decode("utf-8", "replace"))
    sys.exit(0)
comp = room.encode() + comp[len(own):]
body = blob[48:offset] + comp + blob[offset + size:list_offset]
entries = b""
for chunk_id, (at, length) in chunks.items():
    if chunk_id == b"Comp":
        at, length = offset, len(comp)
    elif at > offset:
        at += len(comp) - size
    entries += chunk_id + struct.pack("<qq", at, length)
new_list = 48 + len(body)
new_blob = blob[:40] + struct.pack("<q", new_list) + body + b"List" + struct.pack("<i", count) + entries
encoded = base64.b64encode(new_blob).decode()
open(path, "w", encoding="utf-8").write(text.replace(processor.group(1), encoded, 1))
EOF
}

state=$(session_state "$session/orvela.ardour" "$class_id") || { fail "the created session: $state"; exit 1; }
note "created session: notes and Orvela on the MIDI track, state '$state' (no room open without the editor)"

# 5. The room's identifier in the saved state, and a session range of four seconds (in Ardour's
# superclock units, 282240000 a second), which is what ardour7-export renders.
session_state "$session/orvela.ardour" "$class_id" --room "$room_id" || { fail "could not set the room"; exit 1; }
python3 - "$session/orvela.ardour" <<'PY' || { fail "could not set the session range"; exit 1; }
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
span = ('<Location id="9001" name="session" start="a0" end="a%d" flags="IsSessionRange" locked="0" '
        'timestamp="0" cue="0"/>' % (4 * 282240000))
if "<Locations/>" not in text:
    sys.exit("the session has locations already")
open(path, "w", encoding="utf-8").write(text.replace("<Locations/>", "<Locations>" + span + "</Locations>", 1))
PY
note "room $room_id handed to the instance in the saved state"

# Loads the session, checks that Orvela follows the note script on its track, waits (up to 90 s)
# while the plug-in works in the background until the shell command $3 succeeds, and saves under
# the snapshot name $2 (empty: the session itself).
load_and_save() {
    run_lua "$1" <<LUA
AudioEngine:set_backend("None (Dummy)", "", "")
assert(load_session("$session", "orvela"), "the session did not load")
local found = false
for route in Session:get_routes():iter() do
    local plugin = route:nth_plugin(1)
    if route:name() == "Orvela" and not plugin:isnil() then
        found = plugin:to_insert():plugin(0):unique_id() == "$class_id"
    end
end
assert(found, "the session has no Orvela after the note script on its MIDI track")
for _ = 1, 900 do
    if os.execute([[$3]]) then break end
    os.execute("sleep 0.1")
end
Session:save_state("$2", false, false, false, false, false)
close_session()
LUA
}
renders() { find "$room_folder/binauralized" -maxdepth 1 -name '[0-9a-f]*.wav' 2>/dev/null | grep -c .; }

# 6. The session loads, the plug-in opens its room and renders the gesture; then it is saved.
load_and_save render "" "test -n \"\$(find '$room_folder/binauralized' -maxdepth 1 -name '[0-9a-f]*.wav' 2>/dev/null)\"" || exit 1
[ "$(renders)" -eq 1 ] || { fail "the plug-in left $(renders) renders of its one gesture"; exit 1; }
render_file=$(find "$room_folder/binauralized" -maxdepth 1 -name '[0-9a-f]*.wav')
state=$(session_state "$session/orvela.ardour" "$class_id") || fail "the saved session: $state"
[ "$state" = "$room_id" ] || fail "after rendering the plug-in saved '$state', expected $room_id"
note "rendered: $(basename "$render_file")"

# ardour7-export of Debian's Ardour 7.3 crashes (heap corruption) or hangs before it exports in
# about one run in three, with or without a plug-in in the session: a failed run is tried again.
export_session() {
    local output=$1 attempt
    for attempt in 1 2 3 4 5 6 7 8; do
        rm -f "$output"
        if in_home timeout 40 "$export_tool" -b float -o "$output" "$session" orvela > "$work/export.log" 2>&1 \
            && [ "$(stat -c %s "$output" 2>/dev/null || echo 0)" -gt $((4 * 48000 * 8)) ]; then
            return 0
        fi
        note "ardour7-export attempt $attempt failed: $(tail -c 160 "$work/export.log" | tr '\n' ' ')"
    done
    fail "ardour7-export did not export the session in 8 attempts"
    return 1
}

# 7. The first export.
export_session "$work/first.wav" || exit 1

# 8. A new process loads the session (the plug-in restores the room from its state) and saves it,
# so the state is the one the plug-in gave and the room's room.json is the plug-in's own.
load_and_save reload "" "true" || exit 1
state=$(session_state "$session/orvela.ardour" "$class_id") || fail "the resaved session: $state"
[ "$state" = "$room_id" ] || fail "after the reload the plug-in saved '$state', expected $room_id"
python3 -c 'import json, sys; room = json.load(open(sys.argv[1])); sys.exit(0 if "size" in room and room["name"] == "Session Room" and len(room["gestures"]) == 1 else 1)' \
    "$room_folder/room.json" 2>/dev/null || fail "the reloaded plug-in did not write its room's room.json"
[ "$(renders)" -eq 1 ] || fail "the reloaded plug-in left $(renders) renders (it must reuse the one it made)"

# 9. The second export, from what the plug-in saved.
export_session "$work/second.wav" || exit 1

# 10. What both exports hold, against the plug-in's own render of the gesture.
python3 - "$render_file" "$work/first.wav" "$work/second.wav" "$marker" $notes <<'PY' || failures=$((failures + 1))
import struct, sys

def read_float_wav(path):
    data = open(path, "rb").read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", path + ": no WAV file"
    at, fmt = 12, None
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if chunk == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", data, at + 8)
        elif chunk == b"data":
            tag, channels, rate, _, _, bits = fmt
            assert tag in (3, 0xFFFE) and bits == 32, path + ": not 32-bit float"
            samples = struct.unpack_from("<%df" % (size // 4), data, at + 8)
            return rate, [list(samples[c::channels]) for c in range(channels)]
        at += 8 + size + (size & 1)
    raise SystemExit(path + ": no sound in it")

failures = []
def check(ok, message):
    if not ok:
        failures.append(message)

rate, render = read_float_wav(sys.argv[1])
check(rate == 48000, "the render is at %d Hz" % rate)
marker = int(sys.argv[4])
times = [int(t) for t in sys.argv[5:]]
ons = times[0::2]
threshold = 0.05 * max(max(abs(s) for s in channel) for channel in render)
# Where each ear first hears the gesture in the plug-in's own render: its path's acoustic delay.
arrival = [next(i for i, s in enumerate(channel) if abs(s) >= threshold) for channel in render]
own_step = max(abs(b - a) for channel in render for a, b in zip(channel, channel[1:]))
check(arrival[0] < arrival[1], "the render reaches the right ear first (%d, %d)" % tuple(arrival))

heard = {}
for name, path in (("first", sys.argv[2]), ("second", sys.argv[3])):
    rate, ears = read_float_wav(path)
    check(rate == 48000 and len(ears) == 2 and len(ears[0]) == 4 * 48000,
          "%s export: %d Hz, %d channels, %d frames" % (name, rate, len(ears), len(ears[0]) if ears else 0))
    # Where the host put the marker's position: the same shift applies to the notes.
    heard_marker = max(range(marker - 2000, marker + 2000), key=lambda i: abs(ears[0][i]))
    shift = heard_marker - marker
    onsets = []
    for on in ons:
        on += shift
        found = [next((i for i in range(on - 200, on + 2000) if abs(ear[i]) >= threshold), -1) for ear in ears]
        level = [sum(ear[i] * ear[i] for i in range(on, on + 4800)) for ear in ears]
        onsets.append(found)
        # The reported latency is 0 at the session's 48 kHz: the note plus the path, exactly.
        for ear, side in ((0, "left"), (1, "right")):
            check(found[ear] == on + arrival[ear],
                  "%s export, note at %d: the %s ear hears it at %d, expected %d (note + host shift %d + acoustic delay %d)"
                  % (name, on - shift, side, found[ear], on + arrival[ear], shift, arrival[ear]))
        check(0 <= found[0] < found[1], "%s export, note at %d: the left ear is not first" % (name, on))
        check(level[0] > 2.0 * level[1], "%s export, note at %d: the left ear is not louder" % (name, on))
    # No click: no step between neighbouring samples beyond the steepest one of the sound itself
    # (a note cut off without its fade, or a frame lost or doubled, makes one).
    step, where = max((abs(b - a), i) for ear in ears for i, (a, b) in enumerate(zip(ear, ear[1:]))
                      if abs(i - heard_marker) > 100)
    check(step <= 1.2 * own_step, "%s export: a step of %.4f at frame %d, the sound's own steepest is %.4f"
          % (name, step, where, own_step))
    heard[name] = [[frame - shift for frame in pair] for pair in onsets]
    print("- %s export: the host shifts positions by %d frames; notes heard at %s (left, right); "
          "steepest step %.4f, the sound's own %.4f" % (name, shift, onsets, step, own_step))
# The shift itself is the host's and may differ from one export to the next; the notes, measured
# from where the host put their positions, must not.
check(heard["first"] == heard["second"], "the exports differ in time: %s, %s" % (heard["first"], heard["second"]))
for message in failures:
    print("FAIL: " + message, file=sys.stderr)
sys.exit(1 if failures else 0)
PY

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "PASS: Ardour 7 plays Orvela's notes on time, left first and louder, without clicks, before and after a reload"
