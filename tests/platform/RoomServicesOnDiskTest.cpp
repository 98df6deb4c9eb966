/*
 * Creating, naming, listing, saving and loading rooms run against real files here, to check what
 * they write, what loading deletes and what must stay. Creating a room moves the fixture's one
 * model on to it, and the tests take the identifier from the model to find the folder. The helpers
 * build new services with their own directory adapters, so a step sees earlier work through the
 * files or that shared model. A test with two rooms has to keep the first identifier before it
 * makes the second.
 */
#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include "core/model/RoomModel.h"
#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/loading/RoomLoader.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/names/RoomNameRegistry.h"
#include "core/rooms/names/Uuid.h"
#include "core/rooms/presets/RoomPresetCatalog.h"
#include "core/rooms/presets/RoomPresetMaterialCatalog.h"
#include "core/rooms/presets/RoomSizePresetCatalog.h"
#include "core/rooms/presets/WallMaterialCatalog.h"
#include "core/rooms/writing/RoomCreator.h"
#include "core/rooms/writing/RoomSaver.h"
#include "core/values/Value.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv::orvela;
using core::RoomModel;

namespace
{

// The room services on the real rooms folder, in a temporary home.
class RoomServicesOnDisk : public ::testing::Test
{
protected:
    static std::unique_ptr<core::IAppDataDirectory> directory() { return std::make_unique<AppDataDirectoryAdapter>(); }

    // The creator works on the fixture's model: after a successful createRoom that model is the
    // new room, so later edits and saves go to it.
    core::RoomCreator makeCreator()
    {
        return core::RoomCreator(
            directory(),
            std::make_unique<core::RoomPresetCatalog>(std::make_unique<core::RoomSizePresetCatalog>(),
                                                      std::make_unique<core::RoomPresetMaterialCatalog>(),
                                                      std::make_unique<core::WallMaterialCatalog>()),
            model);
    }

    std::vector<core::RoomListEntry> listRooms()
    {
        return core::RoomCatalog(directory(), std::make_unique<JsonSerializerAdapter>()).listRooms();
    }

    // Looks at the names of the rooms now on disk and reserves nothing: asking twice without
    // creating a room in between gives the same answer.
    std::string uniqueName(const std::string& name)
    {
        return core::RoomNameRegistry(
                   std::make_unique<core::RoomCatalog>(directory(), std::make_unique<JsonSerializerAdapter>()))
            .makeUniqueName(name);
    }

    // Returns nothing, so the tests see a refused load by the model keeping its identifier and its
    // JSON. roomInUse is a local that outlives the loader, which is a temporary gone at the end of
    // the statement.
    static void load(RoomModel& into, const std::string& roomId)
    {
        const core::Value<bool> roomInUse{false};
        core::RoomLoader(directory(), std::make_unique<core::FileNameGenerator>(),
                         std::make_unique<AudioDecoderAdapter>(), into, roomInUse)
            .loadRoom(roomId);
    }

    static juce::File roomFolder(const std::string& roomId)
    {
        return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(roomId);
    }

    // One channel, 4800 frames at 48000 Hz: a tenth of a second, or 44 periods of 440 Hz, with a
    // peak of 0.5. The tests know the clip again by its frame count.
    static core::AudioClip sine()
    {
        std::vector<float> samples(4800);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 48000.0f);
        return core::AudioClip({samples}, 48000.0);
    }

    test::TemporaryHome home;
    RoomModel model{std::make_unique<JsonSerializerAdapter>()};
};

} // namespace

TEST_F(RoomServicesOnDisk, CreatedRoomsAreListedNumberedSavedAndLoadedBack)
{
    auto creator = makeCreator();
    ASSERT_TRUE(creator.createRoom(uniqueName("My First Room")));
    const auto firstId = *model.getRoomId().get();
    ASSERT_TRUE(creator.createRoom(uniqueName("My First Room")));
    const auto secondId = *model.getRoomId().get();
    EXPECT_EQ(model.getName().get(), "My First Room (2)");
    const std::vector<core::RoomListEntry> expected = {{firstId, "My First Room"}, {secondId, "My First Room (2)"}};
    EXPECT_EQ(listRooms(), expected);

    // A gesture whose dry file is in the room's folder, as an import leaves it.
    model.addSample({"bee.wav", 48000.0f, "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav", 1});
    model.addGesture("Bee", 60);
    model.getGesture(0).getSoundfile().set("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav");
    model.getWidth().set(8.5f);
    AppDataDirectoryAdapter appData;
    // The name is made from the sound, the note and the four numbers after them, and has to be the
    // one the loader works out, or the clip is not found. No sample is written, so the clip
    // checked below can come from this file alone.
    const auto dryName = core::FileNameGenerator().makeDryFileName("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav", 60, 0.0f,
                                                                   1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(AudioEncoderAdapter().encode(sine(), appData.getDryPath(secondId, dryName)));
    ASSERT_TRUE(core::RoomSaver(directory(), model).saveRoom());

    RoomModel reopened(std::make_unique<JsonSerializerAdapter>());
    load(reopened, secondId);
    EXPECT_EQ(reopened.getRoomId().get(), secondId);
    EXPECT_EQ(reopened.toJson(), model.toJson());
    ASSERT_EQ(reopened.getGestureCount(), 1u);
    ASSERT_NE(reopened.getGesture(0).getDryClip(), nullptr);
    EXPECT_EQ(reopened.getGesture(0).getDryClip()->getNumFrames(), 4800u);
}

TEST_F(RoomServicesOnDisk, AFailedSaveIsReportedAndLeavesTheFileAsItWas)
{
    auto creator = makeCreator();
    ASSERT_TRUE(creator.createRoom("Hall"));
    const auto roomId = *model.getRoomId().get();
    const juce::File file = roomFolder(roomId).getChildFile("room.json");
    const juce::String before = file.loadFileAsString();
    model.getName().set("Renamed");

    using Step = AtomicFileWriter::Step;
    for (const Step failing : {Step::Open, Step::Write, Step::Flush, Step::Replace})
    {
        SCOPED_TRACE(static_cast<int>(failing));
        // The adapter asks the function at the steps of a write, and true makes that step fail.
        // Each turn fails one step, so together they cover opening, writing, flushing and
        // replacing.
        auto failingDisk = std::make_unique<AppDataDirectoryAdapter>([failing](Step step) { return step == failing; });
        EXPECT_FALSE(core::RoomSaver(std::move(failingDisk), model).saveRoom());
        EXPECT_EQ(file.loadFileAsString(), before);
        // room.json and the copy of the room's name beside it.
        EXPECT_EQ(roomFolder(roomId).getNumberOfChildFiles(juce::File::findFiles, "*"), 2)
            << "no partial file left behind";
    }
    // The failed saves must not have spoiled the model: the same one is saved with a working disk,
    // and the new name reaches the listing.
    EXPECT_TRUE(core::RoomSaver(directory(), model).saveRoom());
    EXPECT_EQ(listRooms().at(0).name, "Renamed");
}

// Renders, dry files and sounds that the loaded room's gestures do not name go; the same files of
// another room stay.
TEST_F(RoomServicesOnDisk, LoadingPurgesUnusedFilesOfThatRoomOnly)
{
    auto creator = makeCreator();
    ASSERT_TRUE(creator.createRoom("Other"));
    const auto otherId = *model.getRoomId().get();
    ASSERT_TRUE(creator.createRoom("Empty"));
    const auto emptyId = *model.getRoomId().get();
    AppDataDirectoryAdapter appData;
    const std::string sampleName = "7c9e6679-7425-40de-944b-e07fc1f90ae7.wav";
    for (const auto& id : {otherId, emptyId})
    {
        // The contents are plain text: unused files have to go without being readable as sound.
        // The names look like the program's own, for the next test shows that others, such as "my
        // take.wav", stay.
        ASSERT_TRUE(juce::File(appData.getRenderPath(id, "0123456789abcdef.wav")).replaceWithText("render"));
        ASSERT_TRUE(juce::File(appData.getDryPath(id, "fedcba9876543210.wav")).replaceWithText("dry"));
        ASSERT_TRUE(juce::File(appData.getSamplePath(id, sampleName)).replaceWithText("sample"));
    }

    // This room has no gestures, so nothing in it names the three files.
    load(model, emptyId);
    EXPECT_TRUE(appData.listRenders(emptyId).empty());
    EXPECT_TRUE(appData.listDry(emptyId).empty());
    EXPECT_TRUE(appData.listSamples(emptyId).empty());
    EXPECT_EQ(appData.listRenders(otherId).size(), 1u);
    EXPECT_EQ(appData.listDry(otherId).size(), 1u);
    EXPECT_EQ(appData.listSamples(otherId).size(), 1u);
}

// The renders folder as the program makes it, and as a user makes it: a link to a folder on
// another disk that also holds files of the user's. Behind a link nothing is the room's: renders
// are read from there, but none is written or deleted.
TEST_F(RoomServicesOnDisk, LoadingDeletesOnlyStaleRendersAndNeverTheUsersFiles)
{
    for (const bool linked : {false, true})
    {
        SCOPED_TRACE(linked ? "linked renders folder" : "renders folder");
        auto creator = makeCreator();
        ASSERT_TRUE(creator.createRoom(linked ? "Linked" : "Plain"));
        const auto roomId = *model.getRoomId().get();
        model.addGesture("Bee", 60);
        model.getGesture(0).getSoundfile().set("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav");
        ASSERT_TRUE(core::RoomSaver(directory(), model).saveRoom());
        // The name is made from the gesture and the room, so it is worked out from the model as it
        // was just saved; a later change to what goes into it would turn this render into a stale
        // one.
        const std::string inUse = core::FileNameGenerator().makeRenderFileName(model.getGesture(0), model);
        const std::string stale = inUse == "0123456789abcdef.wav" ? "fedcba9876543210.wav" : "0123456789abcdef.wav";

        const juce::File renders = roomFolder(roomId).getChildFile("binauralized");
        const juce::File disk = home.getFolder().getChildFile(linked ? "other disk" : "unused");
        const juce::File usersFile = home.getFolder().getChildFile("take.wav");
        ASSERT_TRUE(usersFile.replaceWithText("user's take"));
        ASSERT_TRUE(disk.createDirectory());
        // Linking works only while nothing stands at renders, so creating and saving the room must
        // not have made that folder. In the plain turn disk is an ordinary folder that stays
        // empty.
        ASSERT_TRUE(linked ? disk.createSymbolicLink(renders, false) : renders.createDirectory());
        for (const std::string& name : {stale, std::string("notes.txt"), std::string("my take.wav")})
            ASSERT_TRUE(renders.getChildFile(name).replaceWithText("data")) << name;
        // Written straight to the other disk in the linked turn, because the encoder refuses to
        // write through the link, as the end of this loop checks.
        ASSERT_TRUE(AudioEncoderAdapter().encode(
            sine(), (linked ? disk : renders).getChildFile(inUse).getFullPathName().toStdString()));
        // A link and a folder under names that look like renders: the name alone would have them
        // deleted as stale, so what stands there has to count too.
        ASSERT_TRUE(usersFile.createSymbolicLink(renders.getChildFile("1111111111111111.wav"), false));
        ASSERT_TRUE(renders.getChildFile("2222222222222222.wav").createDirectory());

        load(model, roomId);
        ASSERT_EQ(model.getRoomId().get(), roomId);
        EXPECT_EQ(renders.getChildFile(stale).exists(), linked)
            << "a stale render goes from the room's own folder only";
        for (const char* name : {"notes.txt", "my take.wav", "1111111111111111.wav", "2222222222222222.wav"})
            EXPECT_TRUE(renders.getChildFile(name).exists()) << name;
        EXPECT_TRUE(renders.getChildFile(inUse).existsAsFile());
        EXPECT_EQ(usersFile.loadFileAsString(), "user's take");
        EXPECT_EQ(renders.isSymbolicLink(), linked);

        // A render is read where the folder really lies, and written only into the room's own.
        AppDataDirectoryAdapter appData;
        const std::string path = appData.getRenderPath(roomId, inUse);
        const auto decoded = AudioDecoderAdapter().decode(path);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->getNumFrames(), 4800u);
        const std::string fresh = appData.getRenderPath(roomId, "00000000000000ff.wav");
        EXPECT_EQ(AudioEncoderAdapter().encode(sine(), fresh), !linked);
        EXPECT_FALSE(disk.getChildFile("00000000000000ff.wav").exists());
    }
}

TEST_F(RoomServicesOnDisk, NothingOutsideTheRoomsFolderIsReadOrDeleted)
{
    auto creator = makeCreator();
    ASSERT_TRUE(creator.createRoom("Open"));
    const auto openId = *model.getRoomId().get();
    const std::string before = model.toJson();

    // A room-shaped folder beside the rooms folder, and one inside it under a name that is not
    // a room identifier: neither is a room.
    const juce::File root = AppDataDirectoryAdapter::getAppDataRoot();
    const juce::File outside = root.getSiblingFile("outside");
    for (const juce::File& folder : {outside, root.getChildFile("notes")})
    {
        ASSERT_TRUE(folder.getChildFile("binauralized").createDirectory());
        ASSERT_TRUE(folder.getChildFile("binauralized").getChildFile("keep.wav").replaceWithText("x"));
        // A readable room.json, so a refusal is due to where the folder lies or how it is called,
        // not to a bad file.
        ASSERT_TRUE(folder.getChildFile("room.json")
                        .replaceWithText(RoomModel(std::make_unique<JsonSerializerAdapter>()).toJson()));
    }

    // Among these are a way up and back down, a folder in the root that has no identifier for a
    // name, the root itself as ".", its parent, and a full path, which getChildFile takes as it
    // stands instead of appending it.
    const std::vector<std::string> ids = {"../outside", "notes", "",
                                          ".",          "..",    outside.getFullPathName().toStdString()};
    for (const std::string& id : ids)
    {
        SCOPED_TRACE(id);
        load(model, id);
        EXPECT_EQ(model.getRoomId().get(), openId);
        EXPECT_EQ(model.toJson(), before);
    }
    EXPECT_TRUE(outside.getChildFile("binauralized").getChildFile("keep.wav").existsAsFile());
    EXPECT_TRUE(root.getChildFile("notes").getChildFile("binauralized").getChildFile("keep.wav").existsAsFile());
    EXPECT_EQ(listRooms().size(), 1u);
}

TEST_F(RoomServicesOnDisk, ADamagedRoomFileOpensNothingAndKeepsItsRenders)
{
    auto creator = makeCreator();
    ASSERT_TRUE(creator.createRoom("Open"));
    const auto openId = *model.getRoomId().get();
    ASSERT_TRUE(creator.createRoom("Damaged"));
    const auto damagedId = *model.getRoomId().get();
    // Creating the second room left the model on it. Going back to the first is what lets the
    // checks below tell a refused load from one that went through.
    load(model, openId);
    const std::string before = model.toJson();

    AppDataDirectoryAdapter appData;
    // The damaged room has no gestures, so a load that got as far as the purge would delete this
    // render as unused.
    const juce::File render(appData.getRenderPath(damagedId, "0123456789abcdef.wav"));
    ASSERT_TRUE(render.replaceWithText("render"));
    const juce::File file = roomFolder(damagedId).getChildFile("room.json");
    for (const char* damaged : {"", "{\"name\": \"Dam", "garbage"})
    {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(file.replaceWithText(damaged));
        load(model, damagedId);
        EXPECT_EQ(model.getRoomId().get(), openId);
        EXPECT_EQ(model.toJson(), before);
        EXPECT_TRUE(render.existsAsFile());
    }
    // Saving the open room afterwards does not touch the damaged room's file.
    ASSERT_TRUE(core::RoomSaver(directory(), model).saveRoom());
    // The last text of the loop is still there: the save went to the folder of the identifier in
    // the model, which the failed loads left at the first room.
    EXPECT_EQ(file.loadFileAsString(), "garbage");
}
