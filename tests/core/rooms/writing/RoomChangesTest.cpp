/*
 * Checks the phrases that tell a user how a room differs from its saved state. Each case starts
 * from the same saved room, changes a copy and compares the phrases from listRoomChanges in order.
 * Gestures are matched by their key, so a new name on the same key is a change, while a new key
 * reads as one gesture added and another deleted. Settings, the master level and sounds have
 * phrases of their own.
 */
#include "core/rooms/writing/RoomChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace room_changes_test
{

using namespace qv::orvela::core;

namespace
{

// Fields other than the name and the key keep their defaults, so two gestures built from the same
// arguments compare as unchanged.
GestureData gesture(const std::string& name, int key)
{
    GestureData data;
    data.name = name;
    data.midiNote = key;
    return data;
}

// A saved room of three gestures, as a snapshot of the model gives it.
RoomData savedRoom()
{
    RoomData room;
    room.name = "Hall";
    room.width = 6.0f;
    room.height = 3.0f;
    room.depth = 5.0f;
    room.masterGain = 0.0f;
    room.absorption = 0.5f;
    room.hfDamping = 0.5f;
    room.scattering = 0.5f;
    room.rt60 = 1.0f;
    room.samples = {SampleData{"kick.wav", 48000.0f, "a.wav", 1}};
    // Keys 36, 38 and 42 are distinct, which lets each gesture be found again by its key. The
    // first one uses the file of the sample above, so the sound cases can remove both together.
    room.gestures = std::vector<GestureData>{gesture("Kick", 36), gesture("Snare", 38), gesture("Hat", 42)};
    (*room.gestures)[0].soundfile = "a.wav";
    return room;
}

// The change runs on a fresh copy of the saved room; the phrases are the complete expected list,
// and their order counts.
struct ChangeCase
{
    const char* what;
    std::function<void(RoomData&)> change;
    std::vector<std::string> phrases;
};

} // namespace

TEST(RoomChanges, NamesWhatTheSavedRoomLacks)
{
    // Additions come before changes and changes before deletions where a case has more than one. A
    // gesture without a name is called by its key, so key 60 reads as C4. What the reader refused
    // is no difference between the rooms and gives no phrase.
    const std::vector<ChangeCase> cases = {
        {"nothing", [](RoomData&) {}, {}},
        {"what the reader refused", [](RoomData& r) { r.refused.clampedValues = 3; }, {}},
        {"a gesture added",
         [](RoomData& r) { r.gestures->push_back(gesture("Bell", 60)); },
         {"gesture \"Bell\" added"}},
        {"a gesture without a name added",
         [](RoomData& r) { r.gestures->push_back(gesture("", 60)); },
         {"gesture on C4 added"}},
        {"a gesture renamed and one deleted",
         [](RoomData& r)
         {
             (*r.gestures)[1].name = "Snare 2";
             // Removes Hat, the last gesture, while the renamed Snare keeps key 38 and so counts
             // as changed.
             r.gestures->pop_back();
         },
         {"gesture \"Snare 2\" changed", "gesture \"Hat\" deleted"}},
        {"a gesture moved to another key",
         [](RoomData& r) { (*r.gestures)[0].midiNote = 37; },
         {"gesture \"Kick\" added", "gesture \"Kick\" deleted"}},
        {"two gestures' paths changed",
         [](RoomData& r)
         {
             (*r.gestures)[0].trimEnd = 0.5f;
             (*r.gestures)[2].fadeIn = 0.1f;
         },
         {"gestures \"Kick\" and \"Hat\" changed"}},
        {"five gestures added",
         [](RoomData& r)
         {
             // Up to three names are written out. With five added gestures the first three are
             // named and 5 - 3 = 2 are counted as more.
             for (int key = 60; key < 65; ++key)
                 r.gestures->push_back(gesture("G" + std::to_string(key), key));
         },
         {"gestures \"G60\", \"G61\", \"G62\" and 2 more added"}},
        {"the room's size and name",
         [](RoomData& r)
         {
             // Size and name share one phrase, so changing both still gives a single entry.
             r.width = 7.0f;
             r.name = "Big Hall";
         },
         {"the room's settings"}},
        {"the master level", [](RoomData& r) { r.masterGain = -6.0f; }, {"the master level"}},
        {"a sound alone", [](RoomData& r) { r.samples.clear(); }, {"the room's sounds"}},
        {"a sound with its gesture",
         [](RoomData& r)
         {
             // The sample goes together with the gesture's use of it, so the gesture's phrase
             // covers both and the room's sounds are not listed separately.
             r.samples.clear();
             (*r.gestures)[0].soundfile.clear();
         },
         {"gesture \"Kick\" changed"}},
        {"every gesture deleted",
         [](RoomData& r) { r.gestures->clear(); },
         {"gestures \"Kick\", \"Snare\" and \"Hat\" deleted"}},
    };
    for (const ChangeCase& c : cases)
    {
        RoomData now = savedRoom();
        c.change(now);
        EXPECT_EQ(listRoomChanges(savedRoom(), now), c.phrases) << c.what;
    }
}

// A file without a gesture list holds no gesture, as the model that reads it.
TEST(RoomChanges, ASavedRoomWithoutGestureListHoldsNoGesture)
{
    RoomData saved = savedRoom();
    saved.gestures.reset();
    RoomData now = savedRoom();
    // Leaves a list that is present but empty, against the saved room's absent one; the two must
    // count as equal.
    now.gestures->clear();
    EXPECT_TRUE(listRoomChanges(saved, now).empty());
    now.gestures->push_back(gesture("Kick", 36));
    EXPECT_EQ(listRoomChanges(saved, now), std::vector<std::string>{"gesture \"Kick\" added"});
}

} // namespace room_changes_test
