#!/usr/bin/env bash
# First starts killed early, in the built standalone program on a virtual display:
#  1. a first start killed with SIGKILL at several moments of its first seconds (before, while
#     and after it makes "My First Room" and fills it with the five demo gestures), each time for
#     a new user, then started again: that next start leaves one room holding the five demo
#     gestures, Bee to Ocean Waves on keys 60 to 64, each with its sound in the room's samples,
#     and no record of an unfinished first start;
#  2. with every room deleted while the program is closed, the next start makes a room and puts
#     no demo gesture in it: the first start is over, and the demos never come back unasked.
# The kills land in a different phase on every machine; the output tells, for each, what the disk
# held at the kill, and how many kills found the first room made but its demos not yet written
# (the case that used to lose them for good).
#
# Usage: first_start_kill_test.sh <path of the Orvela standalone program> [kills] [seed]
# Without a count it kills five times: 0.2 and 0.9 s after the launch, as the rooms folder
# appears, and as the first room holds two and all five demo sounds. With a count it kills that
# many times (the long run), at random moments of the first 2 s after the launch or of the first
# 0.8 s after the rooms folder appears, in turn.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
if [ "${1:-}" != "--on-display" ]; then
    export ORVELA_FIRST_START_KILLS=${2:-} ORVELA_FIRST_START_SEED=${3:-$$}
    run_on_display "${1:-}"
fi
run_on_display "$@"

first_start_record="$HOME/.config/Kestrune/Orvela-first-start"

# What the disk holds after a kill: whether the rooms folder and a room file exist, and how many
# gestures room.json lists.
disk_at_kill() {
    if [ ! -d "$(rooms_folder)" ]; then
        echo "no rooms folder"
        return
    fi
    local file
    file=$(room_files | head -n 1)
    if [ -z "$file" ]; then
        echo "a rooms folder, no room.json"
        return
    fi
    echo "room.json with $(room_json "$file" gestures 2>/dev/null | grep -c .) gestures"
}

# Problems of the room whose room.json is $1, one a line: gestures other than the five demo
# gestures on their keys, a gesture whose sound is not in the room's samples.
demo_room_problems() {
    python3 - "$1" <<'EOF'
import json, os, sys
room = json.load(open(sys.argv[1], encoding="utf-8"))
demos = [("Bee", 60), ("Helicopter", 61), ("Bouncing Ball", 62), ("Wind Chimes", 63), ("Ocean Waves", 64)]
found = [(g["name"], g["midiNote"]) for g in room["gestures"]]
if found != demos:
    print(f"the room holds {found}")
folder = os.path.join(os.path.dirname(sys.argv[1]), "samples")
for gesture in room["gestures"]:
    if not gesture["soundfile"] or not os.path.isfile(os.path.join(folder, gesture["soundfile"])):
        print(f'{gesture["name"]} has no sound in samples')
EOF
}

# ---- 1. first starts killed early ----
# A kill moment is a time after the launch ("launch+MS"), after the rooms folder appears
# ("folder+MS"), or the moment the first room's samples folder holds N demo sounds ("sounds=N"):
# the last two find the phase between the first room's making and its demos' writing on any
# machine, however fast it starts.
if [ -n "$ORVELA_FIRST_START_KILLS" ]; then
    RANDOM=$ORVELA_FIRST_START_SEED
    moments=()
    for round in $(seq "$ORVELA_FIRST_START_KILLS"); do
        if [ $((round % 2)) -eq 0 ]; then moments+=("folder+$((RANDOM % 800))"); else moments+=("launch+$((RANDOM % 2000))"); fi
    done
    note "${#moments[@]} kills, seed $ORVELA_FIRST_START_SEED"
else
    moments=(launch+200 launch+900 folder+0 sounds=2 sounds=5)
fi
wait_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }
sounds_written() { find "$(rooms_folder)" -mindepth 3 -maxdepth 3 -path '*/samples/*' -type f -name '[!.]*' 2>/dev/null | grep -c .; }
# Waits, for at most 30 s, for the moment $1 of the start under way, polling every 10 ms. The
# bound only chooses a moment: a start that has not got that far by then is killed where it is,
# which is as good a moment to test as any, and the next start is judged the same.
wait_for_moment() {
    local moment=$1
    case "$moment" in
        launch+*) wait_ms "${moment#launch+}" ;;
        folder+*)
            for _ in $(seq 3000); do [ -d "$(rooms_folder)" ] && break; sleep 0.01; done
            wait_ms "${moment#folder+}"
            ;;
        sounds=*)
            for _ in $(seq 3000); do [ "$(sounds_written)" -ge "${moment#sounds=}" ] && break; sleep 0.01; done
            ;;
    esac
}
in_the_gap=0
pid=""
for moment in "${moments[@]}"; do
    stop_app
    rm -rf "$HOME/.config"
    "$app" > "$work/app.log" 2>&1 &
    pid=$!
    wait_for_moment "$moment"
    crash
    at_kill=$(disk_at_kill)
    case "$at_kill" in
        "no rooms folder" | "room.json with 5 gestures") ;;
        *) in_the_gap=$((in_the_gap + 1)) ;;
    esac
    program_should_run=1
    start_app
    if ! wait_for_first_room unrendered; then
        fail "killed at $moment ($at_kill): the next start left no room with five demo gestures"
        break
    fi
    [ ! -e "$first_start_record" ] || fail "killed at $moment ($at_kill): the next start left its first start unfinished"
    problems=$(demo_room_problems "$room_file")
    [ -z "$problems" ] || fail "killed at $moment ($at_kill): $(echo "$problems" | paste -sd';' -)"
    note "killed at $moment ($at_kill): the next start's first room holds the five demo gestures"
    [ "$failures" -eq 0 ] || break
done
note "$in_the_gap of ${#moments[@]} kills found the first room made and its demos not yet written"
[ "$failures" -eq 0 ] || { finish "first room after early kills"; exit 1; }

# ---- 2. the demos never come back once the first start is over ----
stop_app
rooms=$(rooms_folder)
rm -rf "${rooms:?}"/* "$HOME/.config/Orvela.settings"
start_app
one_room() { [ "$(room_files | grep -c .)" -eq 1 ]; }
wait_for "$click_bound" one_room || fail "a start with every room deleted made no room"
room_file=$(room_files)
[ -z "$(room_json "$room_file" gestures)" ] || fail "a start after every room was deleted brought demo gestures back"

finish "first starts killed early get their demos, later starts none"
