#include "RoomServicesFixture.h"

#include "core/rooms/FileNameGenerator.h"
#include "core/rooms/RoomLoader.h"

#include <gtest/gtest.h>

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

    void load(const std::string& id)
    {
        core::RoomLoader loader(directory(), std::make_unique<core::FileNameGenerator>(),
                                std::make_unique<FakeDecoder>(dryFiles, decodeRequests), model);
        loader.loadRoom(id);
    }

    std::string dryPathOf(const core::Gesture& gesture) const
    {
        const auto& trim = gesture.getTrim();
        return "/rooms/" + roomId + "/dry/"
               + core::FileNameGenerator().makeDryFileName(gesture.getSoundfile().get(), gesture.getKey().get(),
                                                           trim.trimStart->get(), trim.trimEnd->get(),
                                                           trim.fadeIn->get(), trim.fadeOut->get());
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

TEST_F(RoomLoader, DeletesOnlyCacheNamedRendersNoGestureUses)
{
    load(roomId); // to learn the render names of the loaded gestures
    const std::string bee = renderOf(0), wasp = renderOf(2);
    // Beside the renders in use and a stale one lie files of the user's: whatever their names,
    // only the render cache's own name form is the program's to delete.
    const std::set<std::string> usersFiles = {".hidden", "notes.txt", "my take.wav", "0123456789ABCDEF.wav",
                                              "0123456789abcdef.wav.bak", "0123456789abcde.wav"};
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
        std::nullopt, "", " \r\n\t", "{\"name\": \"Hal", "[{\"name\": \"Hall\"}]", "\"Hall\"", "42", "null",
        "\xEF\xBB\xBFgarbage",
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
