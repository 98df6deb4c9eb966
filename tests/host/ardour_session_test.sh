#!/usr/bin/env bash
# Orvela.vst3 in a real DAW, headless: Debian's Ardour 7 scans the bundle with its own VST3
# scanner, then its Lua session tool (on the dummy audio backend, which keeps time without a
# sound card) creates a session, adds a MIDI track, instantiates Orvela on it and saves the
# session. The instance is then handed a room the way a host does it, in its saved state, and the
# session goes through two more Ardour processes: the second loads it (the plug-in opens the room
# from its state) and saves it again (the plug-in writes its own state and the room's room.json);
# the third loads that session and saves a snapshot. The test passes when both saves hold the
# room identifier that was handed in, which only an instance that restored the room gives back
# (without its room it saves an empty state), and when the plug-in rewrote the room's room.json.
#
# Why the room comes in through the saved session: a headless host never opens the plug-in's
# editor, and only the editor creates a first room; and Ardour 7.3 locks up when it loads a VST3
# preset into the plug-in (the framework's controller asks the host to re-read the parameters
# from inside setComponentState, and Ardour's answer to that waits for a lock that its preset
# loading holds). Loading a session takes another road, which works.
#
# Usage: ardour_session_test.sh <path of the plug-in's module: Orvela.vst3/Contents/<arch>/Orvela.so>
# Skips (exit 77 after a message) when Ardour 7 is not installed and CI is not set.
set -uo pipefail

module=${1:-}
if [ -z "$module" ] || [ ! -f "$module" ]; then
    echo "FAIL: no plug-in module at '$module' (build the Orvela_VST3 target first)" >&2
    exit 1
fi
bundle=$(cd "$(dirname "$module")/../.." && pwd)

lua_tool=$(command -v ardour7-lua || true)
scanner=$(ls /usr/lib/ardour7/ardour-vst3-scanner 2>/dev/null || true)
if [ -z "$lua_tool" ] || [ -z "$scanner" ]; then
    if [ -n "${CI:-}" ]; then
        echo "FAIL: Ardour 7 is not installed (scripts/install-deps.sh installs the ardour package)" >&2
        exit 1
    fi
    echo "SKIP: Ardour 7 is not installed (apt package ardour); the DAW test did not run"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/orvela-ardour.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.vst3" "$work/home/.config/ardour7" "$work/tmp"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
note() { echo "- $*"; }

# Ardour looks for VST3 bundles in ~/.vst3 (among its system folders): the temporary HOME gets a
# link to the built bundle. Its configuration shows the dummy backend, which release builds hide.
ln -s "$bundle" "$work/home/.vst3/Orvela.vst3"
cat > "$work/home/.config/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
EOF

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

# 2. A new session with a MIDI track and Orvela on it, saved. The track is named after the
# plug-in, so the later steps find it by name.
session=$work/session
run_lua create <<EOF || exit 1
AudioEngine:set_backend("None (Dummy)", "", "")
assert(create_session("$session", "orvela", 48000), "no session created")
local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
    ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, ARDOUR.PluginInfo(), nil, nil, 1,
    "Orvela", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
assert(tracks:size() == 1, "no MIDI track")
local plugin = ARDOUR.LuaAPI.new_plugin(Session, "Orvela", ARDOUR.PluginType.VST3, "")
assert(not plugin:isnil(), "Orvela is not among Ardour's plug-ins")
assert(tracks:front():add_processor_by_index(plugin, 0, nil, true) == 0, "Orvela was not added")
Session:save_state("", false, false, false, false, false)
close_session()
EOF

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
note "created session: Orvela on the MIDI track, state '$state' (no room open without the editor)"

# 3. A room in the plug-in's application data folder, and its identifier in the saved state.
room_id=$(python3 -c 'import uuid; print(uuid.uuid4())')
room_folder=$work/home/.config/Kestrune/Orvela/$room_id
mkdir -p "$room_folder"
printf '{"name": "Session Room", "gestures": []}' > "$room_folder/room.json"
session_state "$session/orvela.ardour" "$class_id" --room "$room_id" || { fail "could not set the room"; exit 1; }
note "room $room_id handed to the instance in the saved state"

# 4. A second process loads the session (the plug-in restores the room) and saves it: the state
# that the file now holds is the one the plug-in gave.
load_and_save() {
    run_lua "$1" <<EOF
AudioEngine:set_backend("None (Dummy)", "", "")
assert(load_session("$session", "orvela"), "the session did not load")
local found = false
for route in Session:get_routes():iter() do
    local plugin = route:nth_plugin(0)
    if route:name() == "Orvela" and not plugin:isnil() then
        found = plugin:to_insert():plugin(0):unique_id() == "$class_id"
    end
end
assert(found, "the reloaded session has no Orvela on its MIDI track")
Session:save_state("$2", false, false, false, false, false)
close_session()
EOF
}
load_and_save reload "" || exit 1
state=$(session_state "$session/orvela.ardour" "$class_id") || fail "the resaved session: $state"
[ "$state" = "$room_id" ] || fail "after the reload the plug-in saved '$state', expected $room_id"
python3 -c 'import json, sys; room = json.load(open(sys.argv[1])); sys.exit(0 if "size" in room and room["name"] == "Session Room" else 1)' \
    "$room_folder/room.json" 2>/dev/null || fail "the reloaded plug-in did not write the room's room.json"

# 5. A third process loads what the plug-in saved and saves a snapshot of it.
load_and_save restored restored || exit 1
state=$(session_state "$session/restored.ardour" "$class_id") || fail "the snapshot: $state"
if [ "$state" = "$room_id" ]; then
    note "restored in a new process: the snapshot holds room $state"
else
    fail "the snapshot holds '$state', expected $room_id"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "PASS: Ardour 7 scans, instantiates, saves and restores Orvela with its room"
