#!/usr/bin/env bash
# The disk under the rooms folder fills up while the user works, in the built standalone program
# on a virtual display: a gesture added then cannot be written to room.json, and the program must
# keep it as an unsaved change and write it by itself as soon as the disk has room again, with no
# further edit. (Meanwhile the header's status line says that the room can't be saved; the
# editor's own tests read that text.)
#
# The rooms folder lies on a small file system of the test's own: a tmpfs mounted in a mount
# namespace of its own (in a user namespace of its own where the user may not mount), so nothing
# outside the test sees it. Where the test may make neither, it is skipped with status 77.
#
# Usage: full_disk_test.sh <path of the Orvela standalone program>
set -uo pipefail
# shellcheck source=window_test_support.sh
. "$(dirname "$0")/window_test_support.sh"
if [ "${1:-}" != "--on-display" ] && [ -z "${ORVELA_OWN_MOUNTS:-}" ]; then
    # A user without the right to mount may still have a user namespace of its own to do it in.
    for namespaces in "--mount" "--user --map-root-user --mount"; do
        # shellcheck disable=SC2086 # the flags are words
        if unshare $namespaces --propagation private true 2> /dev/null; then
            ORVELA_OWN_MOUNTS=1 exec unshare $namespaces --propagation private "$0" "$@"
        fi
    done
    echo "SKIP: no mount namespace of our own (unshare refused)"
    exit 77
fi
run_on_display "$@"

# Mounted on the rooms folder's parent: a rooms folder that exists before the first start would
# make the program take it for a later start, without the demo gestures.
disk=$(dirname "$(rooms_folder)")
mkdir -p "$disk"
if ! mount -t tmpfs -o size=48m,mode=0755 orvela-rooms "$disk" 2> "$work/mount.log"; then
    echo "SKIP: cannot mount a tmpfs for the rooms folder: $(cat "$work/mount.log")"
    exit 77
fi

start_app
trap 'stop_app; umount --lazy "$disk" 2> /dev/null' EXIT
if ! wait_for_first_room; then
    df -h "$disk" >&2
    tail -n 20 "$work/app.log" >&2
    exit 1
fi
gestures_before=$(room_json "$room_file" gestures | grep -c .)

# Fill the file system to its last block.
dd if=/dev/zero of="$disk/filler" bs=64k > /dev/null 2>&1
dd if=/dev/zero of="$disk/filler-tail" bs=512 > /dev/null 2>&1
note "rooms folder full: $(df -h --output=avail "$disk" | tail -n 1 | tr -d ' ') left"

click_at "$add_button_x" "$add_button_y"
wait_for "$click_bound" card_shown "$gestures_before" || fail "Add made no card on a full disk"
# The change is tried on the disk for a few seconds while it is full.
sleep 3
added_saved() { [ "$(room_json "$room_file" gestures | grep -c .)" -eq $((gestures_before + 1)) ]; }
added_saved && fail "the added gesture reached room.json on a full disk"
room_json "$room_file" gestures > /dev/null || fail "room.json does not parse after the failed writes"
app_running || fail "the program ended on a full disk"
shot "full-disk"

rm -f "$disk/filler" "$disk/filler-tail"
wait_for "$click_bound" added_saved \
    || fail "the gesture added on a full disk was not written once the disk had room again: $(room_json "$room_file" gestures | grep -c .) gestures in room.json"
shot "disk-freed"

close_with_button
finish "a change made on a full disk is written once the disk has room again"
