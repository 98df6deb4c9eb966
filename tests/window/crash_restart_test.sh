#!/usr/bin/env bash
# Kills the built standalone program with SIGKILL at random moments of a scripted session and
# checks after every restart that nothing the user made is lost:
#  - a first start killed a few seconds in opens the same "My First Room" again (no second room);
#  - then, round after round, one edit (add, copy, delete, a path node, a loaded sound, a trim, a
#    gesture renamed, a new room, back to the first room, a saved state restored) and a kill 0 to
#    1.5 s later, while the edit is being saved or rendered;
#  - after each restart: the room open at the kill opens again and no room is made; a room left for
#    a restored state holds the gesture added just before the restore; the open room's room.json
#    parses and holds the gestures of the last write; every gesture with a sound has its sample,
#    its dry file and a render (remade when missing); the room's folders hold no file of the
#    program's own name forms that room.json does not name.
# Between rounds it also plays the crash itself on the files: a dry file deleted (a kill between
# a trim's steps) must be made again, and sample and dry files no room.json names must go.
#
# Usage: crash_restart_test.sh <path of the Orvela standalone program> [rounds] [seed]
# CI runs a few rounds; `crash_restart_test.sh build/release/Orvela_artefacts/Release/Standalone/Orvela 100`
# is the long run. ORVELA_SHOT_DIR, when set, receives a screenshot of each restart.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
program=${1:-}
rounds=${2:-4}
seed=${3:-$$}
if [ "${1:-}" != "--on-display" ]; then
    export ORVELA_CRASH_ROUNDS=$rounds ORVELA_CRASH_SEED=$seed
    run_on_display "$program"
fi
run_on_display "$@"
rounds=$ORVELA_CRASH_ROUNDS
RANDOM=$ORVELA_CRASH_SEED
note "$rounds rounds, seed $ORVELA_CRASH_SEED"


# Checks one room folder as a restart must leave it; prints problems, one a line. With "settled"
# it also wants a dry file and a render for each gesture with a sound and no file being written.
check_room() {
    python3 - "$1" "${2:-}" <<'EOF'
import json, os, re, sys
folder, settled = sys.argv[1], sys.argv[2] == "settled"
try:
    room = json.load(open(os.path.join(folder, "room.json"), encoding="utf-8"))
except (OSError, ValueError) as e:
    print(f"room.json does not parse: {e}")
    sys.exit(0)
uuid = r"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"
sample_form = re.compile(uuid + r"\.[A-Za-z0-9]{1,8}$")
cache_form = re.compile(r"[0-9a-f]{16}\.wav$")
def files(sub, form):
    path = os.path.join(folder, sub)
    return {f for f in (os.listdir(path) if os.path.isdir(path) else []) if form.match(f)}
sounded = [g for g in room["gestures"] if g.get("soundfile")]
named = {s["uuid"] for s in room["samples"]} | {g["soundfile"] for g in sounded}
samples = files("samples", sample_form)
for name in sorted(named - samples):
    print(f"room.json names the sample {name}, which is not there")
for name in sorted(samples - named):
    print(f"orphan sample {name}")
dry = files("dry", cache_form)
if len(dry) > len(sounded):
    print(f"{len(dry)} dry files for {len(sounded)} gestures with a sound: orphans")
if settled:
    renders = files("binauralized", cache_form)
    if len(dry) < len(sounded):
        print(f"{len(dry)} dry files for {len(sounded)} gestures with a sound: some gesture is silent")
    if sounded and not renders:
        print("no render")
    if len(renders) > len(sounded):
        print(f"{len(renders)} renders for {len(sounded)} gestures with a sound")
    busy = [f for d in ("dry", "binauralized") for f in (os.listdir(os.path.join(folder, d)) if os.path.isdir(os.path.join(folder, d)) else []) if f.startswith(".")]
    if busy:
        print(f"files still being written: {busy}")
EOF
}
room_settled() { [ -z "$(check_room "$1" settled)" ]; }
gesture_list() { room_json "$1/room.json" gestures 2>/dev/null; }
room_count() { room_files | grep -c .; }

write_sweep_wav "$work/sweep.wav"

# ---- the edits, in editor coordinates (see window_test_support.sh and first_hour_test.sh) ----
copy_button_x=$((add_button_x + 30))
delete_button_x=$((add_button_x + 60))
do_add() { click_at "$add_button_x" "$add_button_y"; }
do_copy() { click_at "$copy_button_x" "$add_button_y"; }
do_delete() { click_at "$delete_button_x" "$add_button_y"; }
do_node() {
    local x=$((gesture_editor_x + 40 + RANDOM % (gesture_editor_width - 80)))
    local y=$((edit_view_y + 24 + 30 + RANDOM % 200))
    click_at "$x" "$y"
}
do_load() {
    click_at $((edit_view_x + 4 + 76 + 22)) $((card_table_y + 33 + 7))
    # The first row may hold no card by now, and then the click opens nothing: a short look, and
    # the round goes on with its next action. A chooser that opens later only changes what the
    # round does before its kill; what the restart finds is judged the same.
    wait_for 50 chooser_open || return 0
    type_into_chooser "$work/sweep.wav"
}
do_trim() {
    click_at $((677 + 244 + 12)) $((edit_view_y + 98 + 4 + 12))
    sleep 0.8
    local from=$((134 + 40 + RANDOM % 300)) to=$((134 + 360 + RANDOM % 300))
    move_to "$from" 356
    xdotool mousedown 1
    move_to $(((from + to) / 2)) 356
    move_to "$to" 356
    xdotool mouseup 1
    sleep 0.2
    click_at $((374 + 50)) $((584 + 15))
}
do_new_room() {
    pick_from_popup 905 15 Down Return || return 0
    sleep 0.5
    click_at 648 201
    sleep 0.2
    xdotool type --delay 10 "Room $round"
    click_at 699 528
}
do_first_room() { pick_from_popup 905 15 Down Down Right Return; }
# The first gesture renamed on its card: a click selects the card, a click on the selected card's
# name opens its field.
do_rename() {
    click_at "$card_blank_x" "$(card_blank_y 0)"
    sleep 0.3
    click_at $((edit_view_x + 4 + 76 + 30)) $((card_table_y + 12 + 10))
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 10 "Renamed $round"
    xdotool key Return
}
# A host restoring a session while a room is open, just after an edit: the standalone's Options
# menu (in the title bar) has "Load a saved state...", which hands the file's bytes to the
# processor's setStateInformation, the call a plug-in host makes. (The settings file's state is
# restored at every start too, but then no room is open yet.) The file names one of the rooms on
# disk, at times the open one itself.
do_restore() {
    local rooms
    mapfile -t rooms < <(room_files)
    restore_target=$(basename "$(dirname "${rooms[RANDOM % ${#rooms[@]}]}")")
    printf '%s' "$restore_target" > "$work/session.state"
    restore_left=$(settings_room)
    restore_left_gestures=$(($(gesture_list "$(rooms_folder)/$restore_left" | grep -c .) + 1))
    do_add
    sleep 0.1
    pick_from_options_menu Up Up Return || return 0
    # As in do_load: a short look, as the kill may come at any moment of the round anyway.
    chooser_title="Load a saved state" wait_for 50 chooser_open || return 0
    chooser_title="Load a saved state" type_into_chooser "$work/session.state"
}
actions=(do_add do_copy do_delete do_node do_node do_load do_trim do_rename do_new_room do_first_room do_restore)

# Starts the program and waits for the open room's files; sets open_folder.
start_and_find_room() {
    program_should_run=1
    start_app
    local id=""
    named_room() { id=$(settings_room); [ -n "$id" ] && [ -f "$(rooms_folder)/$id/room.json" ]; }
    if ! wait_for "$click_bound" named_room; then
        fail "the settings name no room after the start"
        return 1
    fi
    open_folder="$(rooms_folder)/$id"
}

# ---- a first start killed before anything else happens ----
start_app
wait_for_first_room || exit 1
settings_name_a_room() { [ -n "$(settings_room)" ]; }
wait_for "$click_bound" settings_name_a_room || fail "a first start left no open room in the settings"
sleep 3
first_room=$(settings_room)
crash
start_and_find_room || exit 1
[ "$(room_count)" -eq 1 ] || fail "the start after a first-session kill made another room: $(room_files | paste -sd' ' -)"
[ "$(settings_room)" = "$first_room" ] || fail "the start after a first-session kill opened another room"

# ---- rounds of an edit and a kill ----
for round in $(seq 1 "$rounds"); do
    action=${actions[RANDOM % ${#actions[@]}]}
    [ "$action" = do_delete ] && [ "$(gesture_list "$open_folder" | grep -c .)" -le 2 ] && action=do_add
    [ "$action" = do_new_room ] && [ "$(room_count)" -ge 4 ] && action=do_first_room
    delay_ms=$((RANDOM % 1500))
    restore_target=""
    "$action" > /dev/null 2>&1
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    crash
    open_at_kill=$(settings_room)
    written=$(gesture_list "$(rooms_folder)/$open_at_kill")
    rooms_at_kill=$(room_count)

    # Now and then the files show a crash inside an edit: a dry file gone, sounds nobody names.
    if [ $((RANDOM % 3)) -eq 0 ]; then
        find "$(rooms_folder)/$open_at_kill/dry" -maxdepth 1 -type f -name '*.wav' 2>/dev/null | head -n 1 | xargs -r rm -f
        mkdir -p "$(rooms_folder)/$open_at_kill/samples" "$(rooms_folder)/$open_at_kill/dry"
        cp "$work/sweep.wav" "$(rooms_folder)/$open_at_kill/samples/$(python3 -c 'import uuid; print(uuid.uuid4())').wav"
        cp "$work/sweep.wav" "$(rooms_folder)/$open_at_kill/dry/0123456789abcdef.wav"
        note "round $round: one dry file removed, two orphans left"
    fi

    start_and_find_room || break
    shot "crash-round-$round"
    [ "$(settings_room)" = "$open_at_kill" ] || fail "round $round ($action): the room open at the kill did not open again"
    [ "$(room_count)" -eq "$rooms_at_kill" ] || fail "round $round ($action): the start made a room"
    # A restore that went through left the other room with the edit made just before it.
    if [ -n "$restore_target" ] && [ "$open_at_kill" = "$restore_target" ] && [ "$restore_left" != "$restore_target" ]; then
        left_count=$(gesture_list "$(rooms_folder)/$restore_left" | grep -c .)
        [ "$left_count" -eq "$restore_left_gestures" ] \
            || fail "round $round: the room left for a restored state holds $left_count gestures, expected $restore_left_gestures"
        note "round $round: the restore replaced a room, which kept the gesture added just before"
    fi
    if ! wait_for 600 room_settled "$open_folder"; then
        fail "round $round ($action, kill after $delay_ms ms): $(check_room "$open_folder" settled | paste -sd';' -)"
    fi
    [ "$(gesture_list "$open_folder")" = "$written" ] \
        || fail "round $round ($action): the gestures of the last write changed on the restart"
    note "round $round: $action, killed after $delay_ms ms; $(echo "$written" | grep -c .) gestures, $(room_count) rooms"
    [ "$failures" -eq 0 ] || break
done

# ---- Ctrl-C and SIGTERM quit through the close path: an edit made just before is kept ----
# The signal goes as soon as the list shows the added card, well within the second an edit takes
# to reach room.json by itself. (With no render under way, nothing else changes the list.)
for signal in INT TERM; do
    wait_for 600 room_settled "$open_folder" || fail "SIG$signal: the room did not settle after the start"
    before=$(gesture_list "$open_folder" | grep -c .)
    list_before=$(card_list_signature)
    list_changed() { [ "$(card_list_signature)" != "$list_before" ]; }
    do_add
    wait_for "$click_bound" list_changed || fail "SIG$signal: Add changed nothing in the list"
    kill -s "$signal" "$pid"
    wait_for_exit "SIG$signal did not end the program"
    after=$(gesture_list "$open_folder" | grep -c .)
    [ "$after" -eq $((before + 1)) ] || fail "SIG$signal: room.json holds $after gestures, expected $((before + 1))"
    start_and_find_room || break
done

finish "$rounds kills at random moments, then SIGINT and SIGTERM"
