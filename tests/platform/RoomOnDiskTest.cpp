/*
 * Room JSON goes to a real folder and back here through the model and the directory adapter,
 * without the loading and saving services. The fixture fills a model, keeps its JSON in saved and
 * writes that text as room.json before a test body starts. The tests compare stored bytes,
 * reloaded models and the model after bad input with that string, or try a path hidden in the
 * file.
 */
#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include "core/model/RoomModel.h"
#include "core/rooms/names/Uuid.h"

#include <gtest/gtest.h>

#include <map>

using namespace qv::orvela;
using qv::orvela::core::RoomModel;

namespace
{

// A room as a user leaves it, saved into its folder.
class RoomOnDisk : public ::testing::Test
{
protected:
    RoomOnDisk()
    {
        // The accented letter is two UTF-8 bytes and the quotes need escaping in JSON, so a fault
        // in either shows up in the name.
        model.getName().set("Caf\xC3\xA9 \"Hall\"");
        model.getWidth().set(7.5f);
        model.getAbsorption().set(0.33f);
        model.addSample({"bee.wav", 48000.0f, "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav", 1});
        model.addGesture("Bee", 60);
        model.getGesture(0).getSoundfile().set("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav");
        model.getGesture(0).getTrajectory().set(
            {{{0.1f, 0.2f, 0.3f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true, true}});
        EXPECT_TRUE(directory.createRoomFolder(roomId));
        saved = model.toJson();
        EXPECT_TRUE(directory.writeTextFile(roomId, "room.json", saved));
    }

    // Keyed by full path, so the order in which the folder is walked does not matter, and holding
    // contents as hex, so that two snapshots are equal only if the same files have the same bytes.
    std::map<std::string, juce::String> filesOnDisk() const
    {
        std::map<std::string, juce::String> files;
        for (const auto& entry :
             juce::RangedDirectoryIterator(AppDataDirectoryAdapter::getAppDataRoot(), true, "*", juce::File::findFiles))
        {
            juce::MemoryBlock bytes;
            entry.getFile().loadFileAsData(bytes);
            files[entry.getFile().getFullPathName().toStdString()] =
                juce::String::toHexString(bytes.getData(), (int)bytes.getSize());
        }
        return files;
    }

    test::TemporaryHome home;
    AppDataDirectoryAdapter directory;
    const std::string roomId = qv::orvela::core::makeUuid();
    RoomModel model{std::make_unique<JsonSerializerAdapter>()};
    std::string saved;
};

} // namespace

TEST_F(RoomOnDisk, ASavedRoomIsStoredExactlyAndLoadsBackToTheSameRoom)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE(
        AppDataDirectoryAdapter::getAppDataRoot().getChildFile(roomId).getChildFile("room.json").loadFileAsData(bytes));
    EXPECT_EQ(bytes.toString().toStdString(), saved) << "CR LF line ends, not doubled";
    // Turning LF into CR LF in text that already has CR LF would give CR CR LF.
    EXPECT_EQ(saved.find("\r\r"), std::string::npos);

    RoomModel reopened(std::make_unique<JsonSerializerAdapter>());
    const auto text = directory.readTextFile(roomId, "room.json");
    ASSERT_TRUE(text.has_value());
    reopened.loadJson(*text);
    EXPECT_EQ(reopened.toJson(), saved);
    EXPECT_EQ(reopened.getName().get(), "Caf\xC3\xA9 \"Hall\"");
    // 0.33 has no exact binary form, so this holds only if the JSON carries enough digits to give
    // the same float back.
    EXPECT_EQ(reopened.getAbsorption().get(), 0.33f);
}

TEST_F(RoomOnDisk, ADamagedRoomFileLoadsNothingAndChangesNothingOnDisk)
{
    const juce::File file = AppDataDirectoryAdapter::getAppDataRoot().getChildFile(roomId).getChildFile("room.json");
    juce::MemoryBlock garbage(10 * 1024 * 1024);
    juce::Random random(42);
    random.fillBitsRandomly(garbage.getData(), garbage.getSize());
    // The kinds of damage include JSON cut in half, blanks only, valid JSON that is no object, a
    // value JSON does not know, and 10 MiB of noise, the same in each run thanks to the fixed
    // seed.
    const std::vector<juce::MemoryBlock> damaged = {
        juce::MemoryBlock(),
        juce::MemoryBlock(saved.data(), saved.size() / 2),
        juce::MemoryBlock("   \r\n", 5),
        juce::MemoryBlock("[1, 2, 3]", 9),
        juce::MemoryBlock("{\"name\": NaN}", 13),
        garbage,
    };
    for (const auto& content : damaged)
    {
        ASSERT_TRUE(file.replaceWithData(content.getData(), content.getSize()));
        // Taken after the damage is written, so that a difference can only come from reading and
        // loading.
        const auto before = filesOnDisk();
        model.loadJson(directory.readTextFile(roomId, "room.json").value_or(""));
        EXPECT_EQ(model.toJson(), saved) << content.getSize() << " bytes";
        EXPECT_EQ(filesOnDisk(), before);
    }
}

TEST_F(RoomOnDisk, SampleNamesFromTheFileCannotReachOutsideTheRoom)
{
    ASSERT_TRUE(directory.writeTextFile(roomId, "room.json",
                                        "{\"samples\": [{\"uuid\": \"../../../victim.txt\", \"name\": \"x\"}]}"));
    const juce::File victim = home.getFolder().getChildFile("victim.txt");
    ASSERT_TRUE(victim.replaceWithText("keep"));
    model.loadJson(*directory.readTextFile(roomId, "room.json"));
    // Read back from the model, so the checks below use the name exactly as loading left it.
    const std::string uuid = model.getSamplePool().getSamples().at(0).uuid;

    EXPECT_EQ(directory.getSamplePath(roomId, uuid), "");
    EXPECT_FALSE(directory.deleteSample(roomId, uuid));
    EXPECT_EQ(victim.loadFileAsString(), "keep");
}
