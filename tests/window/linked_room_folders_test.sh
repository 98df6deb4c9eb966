#!/usr/bin/env bash
# A room whose folders are links to folders elsewhere, as an archive from another user may bring
# it, in the built standalone program on a virtual display:
#  1. a first start makes "My First Room" with its five demo gestures; the program quits on it;
#  2. its "samples", "dry" and "binauralized" folders are moved elsewhere and replaced by links,
#     and files named as the program names its own (an unused sound, dry file and render, and the
#     temporary files a killed write leaves of each) are put beside them; one dry file is taken
#     away, so that opening the room would make it again;
#  3. the program starts on the room, and quits: nothing behind the links was deleted, changed or
#     made, no new room was made, and room.json still holds the five gestures;
#  4. the folders are put back, the room folder itself is moved aside and replaced by a link to a
#     place where nothing is yet; the program starts on it: it tells in a notice why the room can't
#     be opened, makes no room in its place, and quits;
#  5. the room folder is moved to the place the link names, with the same kinds of files in it;
#     the program starts on it: it does not open the room (it could never save it), tells why in
#     a notice that is not the one of step 4 (a link that leads somewhere has contents that can be
#     copied in, one that leads nowhere has none) and makes no room in its place; Options, "Reset
#     to default state" then makes one (no other room opens), numbered as beside a room of the
#     linked room's name ("My First Room (2)"), and the program quits: nothing in the folder
#     elsewhere was deleted, changed or made, and the link is still there.
#
# Usage: linked_room_folders_test.sh <path of the Orvela standalone program>
# ORVELA_SHOT_DIR, when set, receives screenshots of the window.
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
run_on_display "$@"

# Every entry below $1 with its kind, size, time of change and content's sum: any file deleted,
# changed or made there changes it.
snapshot() {
    (cd "$1" && find . -printf '%y %p %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}

# Fails with the message $2, showing what changed, unless the folder $1 is as `before` was taken.
unchanged() {
    local now
    now=$(snapshot "$1")
    [ "$now" = "$before" ] && return 0
    fail "$2"
    diff <(echo "$before") <(echo "$now") >&2
}

# Files of every name form the program cleans up, put into the folder $1 (a room folder or one of
# its folders, as $2 says): names nothing in the room uses.
plant_own_names() {
    case "$2" in
        samples)
            printf 'user' > "$1/11111111-2222-4333-8444-555555555555.wav"
            printf 'user' > "$1/.11111111-2222-4333-8444-555555555555_temp1a2b.wav" ;;
        dry)
            printf 'user' > "$1/00000000000000aa.wav"
            printf 'user' > "$1/.00000000000000aa_temp1a2b.wav" ;;
        binauralized)
            printf 'user' > "$1/00000000000000bb.wav"
            printf 'user' > "$1/.00000000000000bb_tempff01.wav" ;;
        room)
            printf 'user' > "$1/.room_temp1a2b.json" ;;
    esac
}

# Starts the program on the room of its saved settings, waits until it shows the room and gives it
# time to clean up, make dry files again and render (which it starts as it opens the room); then
# quits it.
start_and_quit() {
    program_should_run=1
    start_app
    wait_for "$click_bound" card_shown 4 || fail "the start on the room shows no five cards"
    sleep 6
    shot "$1"
    close_with_button
}

# The rooms folder holds exactly the room's own entry: the start opened it rather than a new one.
only_the_room() { [ "$(ls -A "$(rooms_folder)")" = "$room_id" ]; }

# 1. The first start.
start_app
wait_for_first_room || exit 1
close_with_button
room_id=$(basename "$room_folder")

# 2. The three folders linked out, with files of the program's own names beside the room's.
outside=$work/elsewhere
for sub in samples dry binauralized; do
    mkdir -p "$outside"
    mv "$room_folder/$sub" "$outside/$sub"
    ln -s "$outside/$sub" "$room_folder/$sub"
    plant_own_names "$outside/$sub" "$sub"
done
taken_dry=$(find "$outside/dry" -maxdepth 1 -name '[0-9a-f]*.wav' ! -name '00000000000000aa.wav' -printf '%f\n' | head -n 1)
[ -n "$taken_dry" ] || fail "the first room has no dry file"
mv "$outside/dry/$taken_dry" "$work/taken-$taken_dry"
before=$(snapshot "$outside")

# 3. A start and a quit on the linked folders.
start_and_quit linked-folders
unchanged "$outside" "files behind the linked folders were deleted, changed or made"
only_the_room || fail "the start made another room: $(ls -A "$(rooms_folder)")"
[ "$(room_json "$room_file" gestures | grep -c .)" -eq 5 ] || fail "room.json lost its gestures"
[ -e "$outside/dry/$taken_dry" ] && fail "the missing dry file was made behind the link"

# 4. The folders back, and the room folder itself linked to a place where nothing is.
for sub in samples dry binauralized; do
    rm "$room_folder/$sub"
    mv "$outside/$sub" "$room_folder/$sub"
done
moved_room=$work/elsewhere-room
mv "$room_folder" "$work/room-aside"
ln -s "$moved_room" "$room_folder"
# Starts the program on the linked room and waits for the notice that tells why it can't be
# opened, drawn and ready to be closed: its picture is $1.
start_on_linked_room() {
    program_should_run=1
    start_app
    wait_for "$click_bound" notice_drawn || fail "starting on a linked room folder ($1) showed no notice"
    shot "$1"
}
start_on_linked_room dangling-linked-room
dangling_notice=$(notice_print)
close_notice
[ "$(ls -A "$(rooms_folder)")" = "$room_id" ] || fail "a room was made in place of the dangling link: $(ls -A "$(rooms_folder)")"
close_with_button
[ -L "$room_folder" ] || fail "the dangling link in place of the room folder is gone"
[ -e "$moved_room" ] && fail "something was made where the dangling link points"

# 5. The room folder where the link points.
mv "$work/room-aside" "$moved_room"
for sub in samples dry binauralized; do plant_own_names "$moved_room/$sub" "$sub"; done
plant_own_names "$moved_room" room
before=$(snapshot "$moved_room")
start_on_linked_room linked-room
[ "$(notice_print)" != "$dangling_notice" ] || fail "a link to a room folder and one that leads nowhere tell the same"
close_notice
[ "$(ls -A "$(rooms_folder)")" = "$room_id" ] || fail "a room was made in place of the linked one: $(ls -A "$(rooms_folder)")"
pick_from_options_menu Up Return || fail "the Options menu did not open and close on Reset to default state"
new_room_made() { [ "$(ls -A "$(rooms_folder)" | grep -vx "$room_id" | grep -c .)" -ge 1 ]; }
wait_for "$click_bound" new_room_made || fail "the reset made no room to work in"
sleep 2
close_with_button
unchanged "$moved_room" "files in the linked room folder were deleted, changed or made"
[ -L "$room_folder" ] || fail "the link in place of the room folder is gone"
other_rooms=$(ls -A "$(rooms_folder)" | grep -vx "$room_id")
[ "$(echo "$other_rooms" | grep -c .)" -eq 1 ] || fail "no single new room was made beside the link: $other_rooms"
[ -f "$(rooms_folder)/$other_rooms/room.json" ] || fail "the new room has no room.json"
# The linked room keeps its name: the new one is numbered as beside any room of that name.
new_name=$(room_json "$(rooms_folder)/$other_rooms/room.json" name)
[ "$new_name" = "My First Room (2)" ] || fail "the new room beside the linked \"My First Room\" is named \"$new_name\""

finish "nothing behind a linked folder is deleted, changed or made, and a linked room folder is not opened"
