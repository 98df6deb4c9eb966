// The autosave skips its look at the room while ModelChangeCount stands still, so every change
// that reaches the room's snapshot (and so its file) must move the count; a change missed here
// would be a change the autosave never writes.
#include "core/values/ModelChangeCount.h"

#include "core/model/RoomModel.h"
#include "fakes/CoreJsonSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace qv::orvela::core;

// One named step on a room. The name appears in failure messages, and the function receives the
// room from the test, so the same list can be run against whichever room the loop supplies.
struct Edit
{
    const char* what;
    std::function<void(RoomModel&)> apply;
};

// A room with a sample and two gestures.
std::unique_ptr<RoomModel> makeRoom()
{
    auto room = std::make_unique<RoomModel>(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    // The edits below rely on this content: sample file s1.wav in the pool, and gestures 0 and 1
    // with keys 60 and 62.
    room->addSample({"bee.wav", 48000.0f, "s1.wav", 1});
    room->addGesture("Bee", 60);
    room->addGesture("Wind", 62);
    return room;
}

TEST(ModelChangeCount, EveryChangeTheSnapshotSeesMovesTheCount)
{
    // Built before any count is read, because filling this room is itself a series of changes. The
    // edit that loads its JSON captures the string by reference, so the string has to outlive the
    // loop.
    RoomModel other(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    other.getWidth().set(3.0f);
    other.addGesture("Elsewhere", 40);
    const std::string otherRoom = other.toJson();

    const std::vector<Edit> edits{
        {"room name", [](RoomModel& r) { r.getName().set("Hall"); }},
        {"room width", [](RoomModel& r) { r.getWidth().set(7.0f); }},
        {"RT60", [](RoomModel& r) { r.getRt60().set(2.5f); }},
        {"master gain", [](RoomModel& r) { r.getMasterGain().set(-3.0f); }},
        {"gesture name", [](RoomModel& r) { r.getGesture(0).getName().set("Bumblebee"); }},
        {"gesture key", [](RoomModel& r) { r.getGesture(1).getKey().set(70); }},
        {"gesture path",
         [](RoomModel& r)
         {
             // This is a copy of the node list; the room does not change until the set call hands
             // the whole list back.
             auto nodes = r.getGesture(0).getTrajectory().get();
             nodes.push_back({});
             nodes.back().position = {1.0f, 2.0f, 0.5f};
             r.getGesture(0).getTrajectory().set(nodes);
         }},
        {"gesture mix", [](RoomModel& r) { r.getGesture(0).getMix().gain->set(-6.0f); }},
        {"gesture trim", [](RoomModel& r) { r.getGesture(0).getTrim().trimStart->set(0.25f); }},
        {"gesture render option", [](RoomModel& r) { r.getGesture(0).getRenderOptions().doppler->set(0.5f); }},
        {"gesture sound file", [](RoomModel& r) { r.getGesture(1).getSoundfile().set("s1.wav"); }},
        {"gesture colour", [](RoomModel& r) { r.getGesture(1).getColour().set("FF102030"); }},
        {"gesture added", [](RoomModel& r) { r.addGesture("Rain", 64); }},
        {"gesture duplicated", [](RoomModel& r) { r.getGestureCollection().duplicateGesture(0, "Bee 2", 65); }},
        {"gesture removed", [](RoomModel& r) { r.getGestureCollection().removeGesture(1); }},
        {"sample added",
         [](RoomModel& r) {
             r.addSample({"wind.wav", 48000.0f, "s2.wav", 2});
         }},
        {"sample removed", [](RoomModel& r) { r.getSamplePool().removeSample("s1.wav"); }},
        {"samples replaced",
         [](RoomModel& r) {
             r.getSamplePool().setSamples({{"rain.wav", 48000.0f, "s3.wav", 1}});
         }},
        {"another room loaded", [&otherRoom](RoomModel& r) { r.loadJson(otherRoom); }},
        {"room reset", [](RoomModel& r) { r.reset(); }},
    };
    for (const auto& edit : edits)
    {
        // A fresh room for each edit keeps one from spoiling the next, for instance by removing
        // the gesture or sample that a later one needs.
        const auto room = makeRoom();
        const RoomData before = room->toData();
        // Read after the room is built and its snapshot taken, so that only the edit can account
        // for a difference.
        const auto count = ModelChangeCount::get();
        edit.apply(*room);
        // Guards the test itself: an edit that sets a value already there would say nothing about
        // the count.
        ASSERT_NE(room->toData(), before) << edit.what << ": the edit must change the room";
        // Asks for a greater count, not for exactly one more, so an edit made of several changes
        // may move it several times.
        EXPECT_GT(ModelChangeCount::get(), count) << edit.what;
    }
}

TEST(ModelChangeCount, WhatChangesNothingLeavesItStanding)
{
    // Each entry repeats what the room already holds, asks for something it lacks, or just reads
    // it.
    const std::vector<Edit> nothing{
        {"the same width", [](RoomModel& r) { r.getWidth().set(r.getWidth().get()); }},
        {"the same gesture name", [](RoomModel& r) { r.getGesture(0).getName().set("Bee"); }},
        {"a sample already in the pool",
         [](RoomModel& r) {
             r.addSample({"bee.wav", 48000.0f, "s1.wav", 1});
         }},
        {"a sample the pool lacks", [](RoomModel& r) { r.getSamplePool().removeSample("s9.wav"); }},
        {"the same samples", [](RoomModel& r) { r.getSamplePool().setSamples(r.getSamplePool().getSamples()); }},
        {"a snapshot", [](RoomModel& r) { (void)r.toData(); }},
    };
    // One room can serve the whole list, since none of these steps is meant to alter it.
    const auto room = makeRoom();
    for (const auto& edit : nothing)
    {
        // Read anew for each step, so a step that moves the count is reported alone and does not
        // make the following ones fail.
        const auto count = ModelChangeCount::get();
        edit.apply(*room);
        EXPECT_EQ(ModelChangeCount::get(), count) << edit.what;
    }
}

} // namespace
