#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/fakes/ClipFileTrimmer.h"

#include "core/editing/ClipTrimmer.h"
#include "core/model/RoomModel.h"
#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/loading/RoomLoader.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/names/RoomNameRegistry.h"
#include "core/rooms/names/Uuid.h"
#include "core/rooms/writing/RoomSaver.h"
#include "core/units/ProgramConstants.h"
#include "core/values/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace qv::orvela;

namespace
{

namespace fs = std::filesystem;

const std::string kSound = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav";
const std::string kOrphanSound = "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav";
const std::string kUnusedDry = "fedcba9876543210.wav";
constexpr float kTrimStart = 0.25f;
constexpr float kTrimEnd = 0.75f;

// Every file below folder, by its path relative to it, with its content; links are listed, never
// followed.
std::map<std::string, std::string> contentBelow(const juce::File& folder)
{
    std::map<std::string, std::string> found;
    const fs::path base(folder.getFullPathName().toStdString());
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error))
    {
        const juce::File file(it->path().string());
        found[fs::relative(it->path(), base).string()] =
            it->is_symlink() ? "link" : (file.isDirectory() ? "folder" : file.loadFileAsString().toStdString());
    }
    return found;
}

core::AudioClip sine()
{
    std::vector<float> samples(4800);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 48000.0f);
    return core::AudioClip({samples}, 48000.0);
}

// Which of the room's folders is a link to a folder elsewhere ("" for the room folder itself);
// none of them in the first case, which shows what the clean-up and the rebuild do in a room of
// its own.
struct LinkCase
{
    const char* name;
    bool linked;
    const char* folder;
};

bool isRoomLinked(const LinkCase& c)
{
    return c.linked && std::string(c.folder).empty();
}

const LinkCase kCases[] = {{"nothing linked", false, ""},
                           {"samples linked", true, "samples"},
                           {"dry linked", true, "dry"},
                           {"binauralized linked", true, "binauralized"},
                           {"room folder linked", true, ""}};

// A room whose gesture's dry file is missing (so opening it makes the file again) and whose
// folders hold files of every name form the program cleans up: an unused sound, an unused dry
// file, a stale render and the temporary files a killed write leaves of each. With a folder
// linked out, those of that folder lie in the folder elsewhere, where the program must leave
// them alone.
class RoomFolderLinks : public ::testing::Test
{
protected:
    juce::File roomFolder() const { return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(roomId); }
    juce::File elsewhere() const { return home.getFolder().getChildFile("elsewhere"); }

    // Where the files of the room's folder named folder ("" for the room folder) lie.
    juce::File placeOf(const LinkCase& c, const std::string& folder) const
    {
        const bool outside = c.linked && (std::string(c.folder).empty() || folder == c.folder);
        if (!outside)
            return folder.empty() ? roomFolder() : roomFolder().getChildFile(folder);
        const bool roomLinked = std::string(c.folder).empty();
        return roomLinked && !folder.empty() ? elsewhere().getChildFile(folder) : elsewhere();
    }

    std::map<std::string, std::vector<std::string>> leftovers() const
    {
        return {{"", {".room_temp1a2b.json"}},
                {"samples", {kOrphanSound, "." + stem(kOrphanSound) + "_temp1a2b.wav"}},
                {"dry", {kUnusedDry, "." + stem(kUnusedDry) + "_temp1a2b.wav"}},
                {"binauralized", {staleRender, "." + stem(staleRender) + "_tempff01.wav"}}};
    }

    static std::string stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

    void makeRoom(const LinkCase& c)
    {
        roomId = core::makeUuid();
        ASSERT_TRUE(AppDataDirectoryAdapter::getAppDataRoot().createDirectory());
        ASSERT_TRUE(elsewhere().createDirectory());
        const bool roomLinked = isRoomLinked(c);
        ASSERT_TRUE(roomLinked ? elsewhere().createSymbolicLink(roomFolder(), false) : roomFolder().createDirectory());
        if (c.linked && !roomLinked)
        {
            ASSERT_TRUE(elsewhere().createSymbolicLink(roomFolder().getChildFile(c.folder), false));
        }

        core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
        model.addSample({"bee.wav", 48000.0f, kSound, 1});
        model.addGesture("Bee", 60);
        model.getGesture(0).getSoundfile().set(kSound);
        model.getGesture(0).getTrim().trimStart->set(kTrimStart);
        model.getGesture(0).getTrim().trimEnd->set(kTrimEnd);
        ASSERT_TRUE(placeOf(c, "").getChildFile("room.json").replaceWithText(model.toJson()));
        const std::string inUse = core::FileNameGenerator().makeRenderFileName(model.getGesture(0), model);
        staleRender = inUse == "0123456789abcdef.wav" ? "00000000000000ab.wav" : "0123456789abcdef.wav";
        dryName = core::FileNameGenerator().makeDryFileName(kSound, 60, kTrimStart, kTrimEnd, 0.0f, 0.0f);

        for (const auto& [folder, names] : leftovers())
        {
            ASSERT_TRUE(placeOf(c, folder).createDirectory());
            for (const std::string& name : names)
                ASSERT_TRUE(placeOf(c, folder).getChildFile(name).replaceWithText("left over")) << name;
        }
        const juce::File sound = placeOf(c, "samples").getChildFile(kSound);
        ASSERT_TRUE(AudioEncoderAdapter().encode(sine(), sound.getFullPathName().toStdString()));
    }

    void open(core::RoomModel& model)
    {
        const core::Value<bool> roomInUse{false};
        core::RoomLoader(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<core::FileNameGenerator>(),
                         std::make_unique<AudioDecoderAdapter>(), model, roomInUse,
                         std::make_unique<qv::orvela::testing::ClipFileTrimmer>(std::make_unique<core::ClipTrimmer>()),
                         std::make_unique<core::ClipTrimmer>())
            .loadRoom(roomId);
    }

    // What the program's own edits and clean-ups would do to the room's folders besides opening
    // it: import a sound and a dry file, delete files of the program's name forms, remove
    // temporaries, save room.json.
    void editAndCleanUp(const LinkCase& c)
    {
        AppDataDirectoryAdapter appData;
        const juce::File source = home.getFolder().getChildFile("source.wav");
        ASSERT_TRUE(AudioEncoderAdapter().encode(sine(), source.getFullPathName().toStdString()));
        const std::string from = source.getFullPathName().toStdString();
        const bool samplesOwn = !c.linked || std::string(c.folder) == "dry" || std::string(c.folder) == "binauralized";
        const bool dryOwn = !c.linked || std::string(c.folder) == "samples" || std::string(c.folder) == "binauralized";
        EXPECT_EQ(appData.importSample(roomId, from, core::makeUuid() + ".wav", core::neverCancelled()), samplesOwn);
        EXPECT_EQ(appData.importDry(roomId, from, "00000000000000aa.wav"), dryOwn);
        appData.deleteSample(roomId, kOrphanSound);
        appData.deleteDry(roomId, kUnusedDry);
        appData.deleteRender(roomId, staleRender);
        appData.removeTemporaryFiles(roomId, {});
        EXPECT_EQ(core::RoomSaver(std::make_unique<AppDataDirectoryAdapter>(), savedModel).saveRoom(),
                  !isRoomLinked(c));
    }

    test::TemporaryHome home;
    std::string roomId;
    std::string staleRender;
    std::string dryName;
    core::RoomModel savedModel{std::make_unique<JsonSerializerAdapter>()};
};

} // namespace

TEST_F(RoomFolderLinks, NothingBehindALinkedFolderIsDeletedOrCreatedAndOnlyALinkedRoomFolderIsRefused)
{
    const auto expected = core::ClipTrimmer().trim(sine(), kTrimStart, kTrimEnd, 0.0f, 0.0f);
    ASSERT_TRUE(expected.has_value());
    for (const LinkCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        makeRoom(c);
        const auto before = contentBelow(elsewhere());

        core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
        open(model);
        // The rooms of the earlier cases are listed too.
        const auto rooms =
            core::RoomCatalog(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<JsonSerializerAdapter>())
                .listRooms();
        const auto listed = std::find_if(rooms.begin(), rooms.end(),
                                         [this](const core::RoomListEntry& room) { return room.roomId == roomId; });
        ASSERT_NE(listed, rooms.end()) << "the room is not listed";
        if (isRoomLinked(c))
        {
            // Opened, the room could never be saved: every write behind the link is refused.
            EXPECT_FALSE(model.getRoomId().get().has_value()) << "a linked room folder was opened";
            EXPECT_EQ(model.getGestureCount(), 0u);
            EXPECT_EQ(*listed, core::RoomListEntry(roomId, roomId, core::kRoomFolderLinkedText));
        }
        else
        {
            ASSERT_EQ(model.getRoomId().get(), roomId);
            ASSERT_EQ(model.getGestureCount(), 1u);
            const auto& dry = model.getGesture(0).getDryClip();
            ASSERT_NE(dry, nullptr) << "the gesture plays, from its file or from a clip cut in memory";
            EXPECT_EQ(dry->getNumFrames(), expected->getNumFrames());
            EXPECT_TRUE(listed->problem.empty()) << listed->problem;
        }
        savedModel.getRoomId().set(roomId);
        savedModel.getName().set("Saved");
        editAndCleanUp(c);

        EXPECT_EQ(contentBelow(elsewhere()), before) << "a file behind the link was deleted, changed or made";
        // The room's own folders are cleaned up and the dry file is made in its own folder.
        for (const auto& [folder, names] : leftovers())
            for (const std::string& name : names)
            {
                const juce::File file = placeOf(c, folder).getChildFile(name);
                const bool behindLink = file.getFullPathName().startsWith(elsewhere().getFullPathName());
                EXPECT_EQ(file.existsAsFile(), behindLink) << name;
            }
        const bool dryOwn = placeOf(c, "dry") == roomFolder().getChildFile("dry");
        EXPECT_EQ(roomFolder().getChildFile("dry").getChildFile(dryName).existsAsFile(), dryOwn);
        elsewhere().deleteRecursively(false);
    }
}

// A linked room folder is refused, but the name its room.json gives is still taken: a room made
// meanwhile under that name would be its twin once the folder's contents are copied in.
TEST_F(RoomFolderLinks, ALinkedRoomFoldersNameStaysTaken)
{
    const juce::File root = AppDataDirectoryAdapter::getAppDataRoot();
    const juce::File elsewhere = home.getFolder().getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.createDirectory().wasOk());
    core::RoomModel model(std::make_unique<JsonSerializerAdapter>());
    model.getName().set(core::kFirstRoomName);
    ASSERT_TRUE(elsewhere.getChildFile("room.json").replaceWithText(model.toJson()));
    ASSERT_TRUE(root.createDirectory().wasOk());
    const std::string id = core::makeUuid();
    ASSERT_TRUE(elsewhere.createSymbolicLink(root.getChildFile(id), false));

    const auto rooms =
        core::RoomCatalog(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<JsonSerializerAdapter>())
            .listRooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0], core::RoomListEntry(id, core::kFirstRoomName, core::kRoomFolderLinkedText));
    core::RoomNameRegistry names(std::make_unique<core::RoomCatalog>(std::make_unique<AppDataDirectoryAdapter>(),
                                                                     std::make_unique<JsonSerializerAdapter>()));
    EXPECT_EQ(names.makeUniqueName(core::kFirstRoomName), core::kFirstRoomName + " (2)");
}
