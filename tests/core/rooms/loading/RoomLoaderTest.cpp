#include "core/rooms/RoomServicesFixture.h"

#include "core/rooms/loading/RoomLoader.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/writing/RoomFilesInWriting.h"
#include "core/units/ValueLimits.h"
#include "core/values/Value.h"
#include "tests/fakes/ManualClipLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace qv::orvela;

namespace
{

// Decodes the paths the test has put "on disk" into a short clip and records every request.
class FakeDecoder : public core::IAudioDecoder
{
public:
    FakeDecoder(const std::set<std::string>& files, std::vector<std::string>& log) : existing(files), requests(log) {}

    std::optional<core::AudioClip> decode(const std::string& path) override
    {
        requests.push_back(path);
        if (existing.count(path) == 0)
            return std::nullopt;
        return core::AudioClip({{0.25f, -0.25f, 0.5f}}, 48000.0);
    }

private:
    const std::set<std::string>& existing;
    std::vector<std::string>& requests;
};

// Writes a dry file by putting its path "on disk" for the decoder, and records every request.
class FakeTrimmer : public core::IAudioTrimmer
{
public:
    FakeTrimmer(std::set<std::string>& files, std::vector<std::string>& log) : written(files), requests(log) {}

    bool trim(const std::string& sourcePath, const std::string& targetPath, float start, float end, float fadeIn,
              float fadeOut, const core::ICancellation&) override
    {
        requests.push_back(sourcePath + " -> " + targetPath + " " + std::to_string(start) + " " + std::to_string(end) +
                           " " + std::to_string(fadeIn) + " " + std::to_string(fadeOut));
        if (sourcePath.empty())
            return false;
        written.insert(targetPath);
        return true;
    }

private:
    std::set<std::string>& written;
    std::vector<std::string>& requests;
};

class RoomLoader : public ::testing::Test, protected test::RoomServicesFixture
{
protected:
    RoomLoader()
    {
        // The stored room: "Bee" and "Wasp" have sounds, "Empty" has none.
        core::RoomModel stored(std::make_unique<test::CoreJsonSerializer>());
        stored.getName().set("Hall");
        stored.getWidth().set(9.5f);
        stored.addGesture("Bee", 60);
        stored.getGesture(0).getSoundfile().set("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav");
        stored.getGesture(0).getTrim().trimStart->set(0.25f);
        stored.addGesture("Empty", 61);
        stored.addGesture("Wasp", 62);
        stored.getGesture(2).getSoundfile().set("0d7a0f64-2c1e-4a53-8b9e-1f6c2d3e4a5b.wav");
        storedText = stored.toJson();
        storeRoom(roomId, storedText);

        // The open room the load replaces.
        model.getName().set("Previous");
        model.addGesture("Old", 40);
        model.getRoomId().set(previousId);
    }

    // clips: where the dry clips are read (null: at once, as the load runs).
    void load(const std::string& id, bool withTrimmer = false, core::IClipLoader* clips = nullptr)
    {
        core::RoomLoader loader(directory(), std::make_unique<core::FileNameGenerator>(),
                                std::make_unique<FakeDecoder>(dryFiles, decodeRequests), model, roomInUse,
                                withTrimmer ? std::make_unique<FakeTrimmer>(dryFiles, trimRequests) : nullptr, nullptr,
                                filesInWriting, clips);
        loader.loadRoom(id);
    }

    // Puts the dry files of the stored room's gestures with the given indexes "on disk".
    void storeDryFiles(std::initializer_list<std::size_t> indexes)
    {
        core::RoomModel stored(std::make_unique<test::CoreJsonSerializer>());
        stored.loadJson(storedText);
        for (std::size_t index : indexes)
            dryFiles.insert(dryPathOf(stored.getGesture(index)));
    }

    std::string dryPathOf(const core::Gesture& gesture) const
    {
        const auto& trim = gesture.getTrim();
        return "/rooms/" + roomId + "/dry/" +
               core::FileNameGenerator().makeDryFileName(gesture.getSoundfile().get(), gesture.getKey().get(),
                                                         trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(),
                                                         trim.fadeOut->get());
    }

    std::string renderOf(std::size_t index)
    {
        return core::FileNameGenerator().makeRenderFileName(model.getGesture(index), model);
    }

    const std::string roomId = core::makeUuid();
    const std::string previousId = core::makeUuid();
    std::string storedText;
    std::set<std::string> dryFiles;
    std::vector<std::string> decodeRequests;
    std::vector<std::string> trimRequests;
    core::Value<bool> roomInUse{false};
    core::RoomFilesInWriting filesInWriting;
};

} // namespace

TEST_F(RoomLoader, OpensTheRoomWithTheDryClipsOfItsGestures)
{
    // Bee's dry file is there; Wasp's is missing.
    {
        core::RoomModel stored(std::make_unique<test::CoreJsonSerializer>());
        stored.loadJson(storedText);
        dryFiles.insert(dryPathOf(stored.getGesture(0)));
    }
    load(roomId);

    EXPECT_EQ(model.getRoomId().get(), roomId);
    EXPECT_EQ(model.toJson(), storedText);
    ASSERT_EQ(model.getGestureCount(), 3u);
    ASSERT_NE(model.getGesture(0).getDryClip(), nullptr);
    EXPECT_EQ(model.getGesture(0).getDryClip()->getNumFrames(), 3u);
    EXPECT_EQ(model.getGesture(1).getDryClip(), nullptr);
    EXPECT_EQ(model.getGesture(2).getDryClip(), nullptr);
    const std::vector<std::string> expectedRequests = {dryPathOf(model.getGesture(0)), dryPathOf(model.getGesture(2))};
    EXPECT_EQ(decodeRequests, expectedRequests) << "gestures without a sound are not decoded";
}

// A sound of half an hour is a dry file of hundreds of megabytes: the room opens, its cards
// listed, before any of it is read, and each gesture takes its clip when it is in, a remade one
// too.
TEST_F(RoomLoader, OpensTheRoomBeforeItsSoundsAreReadAndEachGestureTakesItsClipWhenItIsIn)
{
    storeDryFiles({0}); // Wasp's is missing and is made again
    test::ManualClipLoader clips;
    load(roomId, true, &clips);

    EXPECT_EQ(model.getRoomId().get(), roomId);
    ASSERT_EQ(model.getGestureCount(), 3u);
    EXPECT_TRUE(decodeRequests.empty()) << "no sound is read while the room opens";
    EXPECT_EQ(model.getGesture(0).getDryClip(), nullptr);
    EXPECT_EQ(clips.size(), 2u) << "one read for each gesture with a sound";

    ASSERT_TRUE(clips.runNext());
    ASSERT_NE(model.getGesture(0).getDryClip(), nullptr);
    EXPECT_EQ(model.getGesture(0).getDryClip()->getNumFrames(), 3u);
    EXPECT_EQ(model.getGesture(2).getDryClip(), nullptr);

    clips.runAll();
    EXPECT_EQ(trimRequests.size(), 1u);
    EXPECT_NE(model.getGesture(2).getDryClip(), nullptr) << "the remade dry file gives the clip";
    EXPECT_EQ(model.getGesture(1).getDryClip(), nullptr);
}

// What the user does while the clips are read wins over a clip that comes in late: it goes only
// to a gesture of the open room that still waits for it, with the sound and trim it was read for.
TEST_F(RoomLoader, AClipThatComesInLateGoesOnlyToAGestureThatStillWaitsForIt)
{
    storeDryFiles({0, 2});
    const auto mine = std::make_shared<const core::AudioClip>(std::vector<std::vector<float>>{{0.9f}}, 48000.0);
    struct Case
    {
        const char* meanwhile;
        std::function<void(core::RoomModel&)> act;
        bool beeTakesIt;
    };
    const std::vector<Case> cases = {
        {"nothing", [](core::RoomModel&) {}, true},
        {"a new sound for the gesture",
         [](core::RoomModel& m) { m.getGesture(0).getSoundfile().set("0d7a0f64-2c1e-4a53-8b9e-1f6c2d3e4a5c.wav"); },
         false},
        {"a new trim", [](core::RoomModel& m) { m.getGesture(0).getTrim().trimEnd->set(0.5f); }, false},
        {"an edit that set its own clip", [&mine](core::RoomModel& m) { m.getGesture(0).setDryClip(mine); }, false},
        {"another room set up in the model", [](core::RoomModel& m) { m.getRoomId().set(core::makeUuid()); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.meanwhile);
        test::ManualClipLoader clips;
        load(roomId, false, &clips);
        core::Gesture& bee = model.getGesture(0);
        const auto before = bee.getDryClip();
        c.act(model);
        const auto kept = bee.getDryClip();
        clips.runAll();
        if (c.beeTakesIt)
            EXPECT_NE(bee.getDryClip(), before);
        else
            EXPECT_EQ(bee.getDryClip(), kept);
    }

    // A gesture deleted meanwhile takes nothing, and the others still take theirs.
    test::ManualClipLoader clips;
    load(roomId, false, &clips);
    model.removeGesture(0);
    clips.runAll();
    ASSERT_EQ(model.getGestureCount(), 2u);
    EXPECT_NE(model.getGesture(1).getDryClip(), nullptr) << "Wasp";
}

// Opening a room again, or another one, drops what the last open of the same model still had to
// read: its gestures are gone.
TEST_F(RoomLoader, AnotherOpenDropsTheClipsTheLastOneStillHadToRead)
{
    storeDryFiles({0, 2});
    test::ManualClipLoader clips;
    load(roomId, false, &clips);
    ASSERT_EQ(clips.size(), 2u);
    const std::string emptyRoom = core::makeUuid();
    storeRoom(emptyRoom, roomText("Empty"));
    load(emptyRoom, false, &clips);
    EXPECT_EQ(clips.size(), 0u);
    EXPECT_TRUE(decodeRequests.empty());
}

TEST_F(RoomLoader, DeletesOnlyCacheNamedRendersNoGestureUses)
{
    load(roomId); // to learn the render names of the loaded gestures
    const std::string bee = renderOf(0), wasp = renderOf(2);
    // Beside the renders in use and a stale one lie files of the user's: whatever their names,
    // only the render cache's own name form is the program's to delete.
    const std::set<std::string> usersFiles = {".hidden",
                                              "notes.txt",
                                              "my take.wav",
                                              "0123456789ABCDEF.wav",
                                              "0123456789abcdef.wav.bak",
                                              "0123456789abcde.wav"};
    folder.renders[roomId] = usersFiles;
    folder.renders[roomId].insert({bee, wasp, "0123456789abcdef.wav"});
    folder.deletedRenders.clear();
    load(roomId);
    std::set<std::string> expected = usersFiles;
    expected.insert({bee, wasp});
    EXPECT_EQ(folder.renders[roomId], expected);
    EXPECT_EQ(folder.deletedRenders.size(), 1u);
}

TEST_F(RoomLoader, ARoomWithoutSoundsLosesEveryRenderButKeepsOtherFiles)
{
    const std::string emptyRoom = core::makeUuid();
    storeRoom(emptyRoom, roomText("Empty"));
    folder.renders[emptyRoom] = {"0123456789abcdef.wav", "fedcba9876543210.wav", "notes.txt"};
    load(emptyRoom);
    EXPECT_EQ(model.getRoomId().get(), emptyRoom);
    EXPECT_EQ(folder.renders[emptyRoom], std::set<std::string>{"notes.txt"});
}

TEST_F(RoomLoader, AnUnusableRoomFileChangesNothing)
{
    // A missing, empty, damaged or foreign file: the open room, its identifier and the other
    // room's render cache all stay as they were, and a later save cannot write the open room's
    // content into the other room's folder.
    const std::string before = model.toJson();
    const std::vector<std::optional<std::string>> files = {
        std::nullopt, "",   " \r\n\t", "{\"name\": \"Hal",    "[{\"name\": \"Hall\"}]",
        "\"Hall\"",   "42", "null",    "\xEF\xBB\xBFgarbage",
    };
    for (const auto& text : files)
    {
        SCOPED_TRACE(text.value_or("<missing>"));
        const std::string damaged = core::makeUuid();
        folder.folders.insert(damaged);
        if (text)
            folder.textFiles[{damaged, "room.json"}] = *text;
        folder.renders[damaged] = {"0123456789abcdef.wav"};
        load(damaged);
        EXPECT_EQ(model.getRoomId().get(), previousId);
        EXPECT_EQ(model.toJson(), before);
        EXPECT_EQ(folder.renders[damaged].size(), 1u);
        EXPECT_TRUE(decodeRequests.empty());
        EXPECT_EQ(folder.dryFolders.count(damaged), 0u);
    }
}

TEST_F(RoomLoader, AnIdentifierThatIsNotARoomFolderIsIgnored)
{
    const std::string before = model.toJson();
    for (const std::string& id : {std::string(""), std::string(".."), "../" + roomId, roomId + "/..", roomId.substr(1)})
    {
        SCOPED_TRACE(id);
        load(id);
        EXPECT_EQ(model.getRoomId().get(), previousId);
        EXPECT_EQ(model.toJson(), before);
    }
}

// A crash between deleting a dry file and writing the room.json that no longer names it (or a
// file removed by hand) must not silence a gesture for good: the load makes the file again from
// the sound and the trim that room.json holds, and the gesture gets its clip.
TEST_F(RoomLoader, RemakesAMissingDryFileFromTheSoundAndTheStoredTrim)
{
    load(roomId, true);
    ASSERT_EQ(model.getGestureCount(), 3u);
    for (std::size_t index : {0u, 2u})
    {
        SCOPED_TRACE(index);
        EXPECT_NE(model.getGesture(index).getDryClip(), nullptr);
        EXPECT_EQ(dryFiles.count(dryPathOf(model.getGesture(index))), 1u);
    }
    EXPECT_EQ(model.getGesture(1).getDryClip(), nullptr) << "a gesture without a sound has no dry file";
    ASSERT_EQ(trimRequests.size(), 2u);
    const std::string bee = model.getGesture(0).getSoundfile().get();
    EXPECT_EQ(trimRequests[0], "/rooms/" + roomId + "/samples/" + bee + " -> " + dryPathOf(model.getGesture(0)) +
                                   " 0.250000 1.000000 0.000000 0.000000");
}

// A trim range of no length in the file would have no dry file and a silent key: the gesture
// opens with the whole sound, and its dry file is made from it.
TEST_F(RoomLoader, ATrimRangeOfNoLengthOpensAsTheWholeSound)
{
    const std::string id = core::makeUuid();
    const std::string sound = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav";
    storeRoom(id, R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": 60, "soundfile": ")" + sound +
                      R"(", "trimStart": 0.6, "trimEnd": 0.4}]})");
    load(id, true);
    ASSERT_EQ(model.getGestureCount(), 1u);
    const core::GestureTrim& trim = model.getGesture(0).getTrim();
    EXPECT_EQ(trim.trimStart->get(), 0.0f);
    EXPECT_EQ(trim.trimEnd->get(), 1.0f);
    ASSERT_EQ(trimRequests.size(), 1u);
    const std::string dry = core::FileNameGenerator().makeDryFileName(sound, 60, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(trimRequests[0], "/rooms/" + id + "/samples/" + sound + " -> /rooms/" + id + "/dry/" + dry +
                                   " 0.000000 1.000000 0.000000 0.000000");
    EXPECT_NE(model.getGesture(0).getDryClip(), nullptr);
    EXPECT_EQ(model.getUnreadFileCopy().get(), std::nullopt) << "nothing was left out";
}

TEST_F(RoomLoader, KeepsADryFileThatIsThereAndTriesNoRemakeWithoutASound)
{
    {
        core::RoomModel stored(std::make_unique<test::CoreJsonSerializer>());
        stored.loadJson(storedText);
        dryFiles.insert(dryPathOf(stored.getGesture(0)));
        dryFiles.insert(dryPathOf(stored.getGesture(2)));
    }
    load(roomId, true);
    EXPECT_TRUE(trimRequests.empty());
    EXPECT_NE(model.getGesture(0).getDryClip(), nullptr);
}

// Files of the program's own name forms that room.json does not name are what a crash leaves
// between writing a file and naming it: they go. Anything else in the folders is the user's.
TEST_F(RoomLoader, RemovesSoundsAndDryFilesTheRoomDoesNotName)
{
    load(roomId);
    const std::string bee = model.getGesture(0).getSoundfile().get();
    const std::string wasp = model.getGesture(2).getSoundfile().get();
    const std::string beeDry = core::FileNameGenerator().makeDryFileName(bee, 60, 0.25f, 1.0f, 0.0f, 0.0f);
    const std::string orphanSample = "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav";
    const std::set<std::string> usersSamples = {"my take.wav", "7c9e6679-7425-40de-944b-e07fc1f90ae7", ".hidden"};
    const std::set<std::string> usersDry = {"notes.txt", "0123456789ABCDEF.wav"};
    folder.samples[roomId] = usersSamples;
    folder.samples[roomId].insert({bee, wasp, orphanSample});
    folder.dry[roomId] = usersDry;
    folder.dry[roomId].insert({beeDry, "0123456789abcdef.wav"});
    load(roomId);
    std::set<std::string> expectedSamples = usersSamples;
    expectedSamples.insert({bee, wasp});
    std::set<std::string> expectedDry = usersDry;
    expectedDry.insert(beeDry);
    EXPECT_EQ(folder.samples[roomId], expectedSamples);
    EXPECT_EQ(folder.dry[roomId], expectedDry);
}

// An entry the model cannot take would be gone from disk at the next save. The file as it was
// stays beside room.json first, the model says where, and no sound the entry names is removed.
TEST_F(RoomLoader, KeepsACopyOfAFileWithEntriesItCannotTake)
{
    std::string manyPathNodes;
    for (std::size_t i = 0; i <= core::kMaxPathNodes; ++i)
        manyPathNodes += std::string(i == 0 ? "" : ", ") +
                         R"({"position": {"x": 0, "y": 0, "z": 0}, "handleIn": {"x": 0, "y": 0, "z": 0},)"
                         R"( "handleOut": {"x": 0, "y": 0, "z": 0}})";
    std::string manySamples;
    for (std::size_t i = 0; i <= core::kMaxRoomSamples; ++i)
        manySamples +=
            std::string(i == 0 ? "" : ", ") + R"({"uuid": "s)" + std::to_string(i) + R"(.wav", "name": "s"})";
    const std::string orphanLooking = "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav";
    const std::vector<std::string> lossy = {
        R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": 60.0, "soundfile": ")" + orphanLooking + R"("}]})",
        R"({"name": "B", "gestures": [{"name": "Ok", "midiNote": 61}, {"midiNote": 62}]})",
        R"({"name": "B", "gestures": {"name": "Bee"}})",
        R"({"name": "B", "samples": [{"uuid": "x.wav"}]})",
        // A path whose second node lacks a handle: the gesture would be saved with no path at all.
        R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": 60, "trajectory": [)"
        R"({"position": {"x": 1, "y": 0, "z": 1}, "handleIn": {"x": 1, "y": 0, "z": 1}, "handleOut": {"x": 1, "y": 0, "z": 1}},)"
        R"({"position": {"x": 2, "y": 0, "z": 2}, "handleIn": {"x": 2, "y": 0, "z": 2}}]}]})",
        R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": 60, "motion": [{"time": 0, "position": "0"}]}]})",
        // More nodes or sounds than any editor makes: the room opens with what an editor makes.
        R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": 60, "trajectory": [)" + manyPathNodes + "]}]}",
        R"({"name": "B", "samples": [)" + manySamples + "]}",
        // A name longer than a room keeps: its end would be gone with the next save.
        R"({"name": ")" + std::string(core::kMaxRoomTextBytes + 1, 'B') + R"("})",
    };
    for (std::size_t i = 0; i < lossy.size(); ++i)
    {
        SCOPED_TRACE(lossy[i]);
        const std::string id = core::makeUuid();
        storeRoom(id, lossy[i]);
        folder.samples[id] = {orphanLooking};
        load(id);
        EXPECT_EQ(model.getRoomId().get(), id);
        EXPECT_EQ(model.getUnreadFileCopy().get(), std::optional<std::string>("room-backup-1.json"));
        EXPECT_EQ((folder.textFiles[{id, "room-backup-1.json"}]), lossy[i]);
        const bool named = lossy[i].find(orphanLooking) != std::string::npos;
        EXPECT_EQ(folder.samples[id].size(), named ? 1u : 0u) << "a sound an unread entry names stays";
    }
}

TEST_F(RoomLoader, NumbersTheCopiesAndKeepsNoCopyOfAFileItReadWhole)
{
    const std::string id = core::makeUuid();
    const std::string first = R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": -1}]})";
    const std::string second = R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": "60"}]})";
    storeRoom(id, first);
    load(id);
    load(id); // the same file again: the same copy
    storeRoom(id, second);
    load(id);
    EXPECT_EQ(model.getUnreadFileCopy().get(), std::optional<std::string>("room-backup-2.json"));
    EXPECT_EQ((folder.textFiles[{id, "room-backup-1.json"}]), first);
    EXPECT_EQ((folder.textFiles[{id, "room-backup-2.json"}]), second);
    EXPECT_EQ(folder.textFiles.count({id, "room-backup-3.json"}), 0u);

    load(roomId);
    EXPECT_EQ(model.getUnreadFileCopy().get(), std::nullopt);
    EXPECT_EQ(folder.textFiles.count({roomId, "room-backup-1.json"}), 0u);

    // A file edited by hand, with bare line feeds, is the same file as its copy with CR LF.
    const std::string other = core::makeUuid();
    storeRoom(other, "{\n  \"gestures\": [{\"midiNote\": 1}]\n}");
    folder.textFiles[{other, "room-backup-1.json"}] = "{\r\n  \"gestures\": [{\"midiNote\": 1}]\r\n}";
    load(other);
    EXPECT_EQ(model.getUnreadFileCopy().get(), std::optional<std::string>("room-backup-1.json"));
    EXPECT_EQ(folder.textFiles.count({other, "room-backup-2.json"}), 0u);
}

// While another instance holds the room, a sound it has just imported may not be in room.json
// yet: the files of a room held elsewhere are never cleaned up.
TEST_F(RoomLoader, LeavesTheFilesOfARoomHeldElsewhere)
{
    const std::string unnamedSample = "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav";
    folder.samples[roomId] = {unnamedSample};
    folder.dry[roomId] = {"0123456789abcdef.wav"};
    roomInUse.set(true);
    load(roomId);
    EXPECT_EQ(model.getRoomId().get(), roomId) << "the room still opens";
    EXPECT_EQ(folder.samples[roomId], std::set<std::string>{unnamedSample});
    EXPECT_EQ(folder.dry[roomId], std::set<std::string>{"0123456789abcdef.wav"});
    EXPECT_TRUE(folder.temporariesRemoved.empty()) << "its writes may be under way";

    roomInUse.set(false);
    load(roomId);
    EXPECT_TRUE(folder.samples[roomId].empty());
    EXPECT_TRUE(folder.dry[roomId].empty());
    EXPECT_EQ(folder.temporariesRemoved, std::vector<std::string>{roomId});
}

// An import of this process may be writing a sound and its dry file into the room as it opens
// (it was left and opened again): they are named by room.json only once the import ends. The
// files a crash left, named nowhere and written by nothing, still go.
TEST_F(RoomLoader, LeavesTheFilesAnImportIsWritingAndRemovesTheRestAsEver)
{
    const std::string importing = "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav";
    const std::string importingDry = "0123456789abcdef.wav";
    const std::string crashed = "9b2d6f1e-3c4a-4e5b-8f6a-7b8c9d0e1f2a.aiff";
    const std::string crashedDry = "fedcba9876543210.wav";
    folder.samples[roomId] = {importing, crashed};
    folder.dry[roomId] = {importingDry, crashedDry};
    filesInWriting.add(roomId, importing);
    filesInWriting.add(roomId, importingDry);
    filesInWriting.add(previousId, crashed); // another room's import: no reason to keep this one
    load(roomId);
    EXPECT_EQ(folder.samples[roomId], std::set<std::string>{importing});
    EXPECT_EQ(folder.dry[roomId], std::set<std::string>{importingDry});
    ASSERT_EQ(folder.temporariesKept.size(), 1u);
    EXPECT_EQ(folder.temporariesKept[0], (std::set<std::string>{importing, importingDry}))
        << "the hidden files of their writes stay too";

    // Listed twice (two imports of one name), a name stays until both are done.
    filesInWriting.add(roomId, importing);
    filesInWriting.remove(roomId, importing);
    filesInWriting.remove(roomId, importingDry);
    load(roomId);
    EXPECT_EQ(folder.samples[roomId], std::set<std::string>{importing});
    EXPECT_TRUE(folder.dry[roomId].empty());
    filesInWriting.remove(roomId, importing);
    load(roomId);
    EXPECT_TRUE(folder.samples[roomId].empty()) << "once the import is over, nothing keeps it";
    EXPECT_EQ(folder.temporariesKept.back(), std::set<std::string>{});
}

// A copy of room.json may be put back by the user long after the room has been saved without
// its unread entries, so the sounds a copy names stay for as long as the copy does. Without a
// copy (it could not be written) no sound of the room is removed at all.
TEST_F(RoomLoader, KeepsTheSoundsThatAKeptCopyNames)
{
    const std::string id = core::makeUuid();
    const std::string named = "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav";
    const std::string unnamed = "9b2d6f1e-3c4a-4e5b-8f6a-7b8c9d0e1f2a.wav";
    const std::string lossy =
        R"({"name": "B", "gestures": [{"name": "Bee", "midiNote": 60.0, "soundfile": ")" + named + R"("}]})";
    storeRoom(id, lossy);
    folder.samples[id] = {named, unnamed};
    load(id);
    EXPECT_EQ(folder.samples[id], std::set<std::string>{named});

    storeRoom(id, model.toJson()); // the room as its next save writes it, without the entry
    load(id);
    EXPECT_EQ(model.getUnreadFileCopy().get(), std::nullopt);
    EXPECT_EQ(folder.samples[id], std::set<std::string>{named}) << "room-backup-1.json still names it";

    const std::string other = core::makeUuid();
    storeRoom(other, lossy);
    folder.samples[other] = {named, unnamed};
    folder.failWrites = true;
    load(other);
    EXPECT_EQ(model.getUnreadFileCopy().get(), std::nullopt) << "no copy could be kept";
    EXPECT_EQ(folder.samples[other].size(), 2u);
}
