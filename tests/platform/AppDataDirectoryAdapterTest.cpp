#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"

#include "core/rooms/Uuid.h"

#include <gtest/gtest.h>

#include <set>

using namespace qv::orvela;

namespace
{

class AppDataDirectory : public ::testing::Test
{
protected:
    juce::File root() const { return AppDataDirectoryAdapter::getAppDataRoot(); }
    juce::File room(const std::string& id) const { return root().getChildFile(id); }

    std::string makeRoom()
    {
        const std::string id = qv::orvela::core::makeUuid();
        EXPECT_TRUE(adapter.createRoomFolder(id));
        return id;
    }

    // Every file and folder below the home folder, so a test can show that nothing appeared.
    std::set<std::string> everything() const
    {
        std::set<std::string> paths;
        for (const auto& entry : juce::RangedDirectoryIterator(home.getFolder(), true, "*",
                                                                juce::File::findFilesAndDirectories))
            paths.insert(entry.getFile().getFullPathName().toStdString());
        return paths;
    }

    test::TemporaryHome home;
    AppDataDirectoryAdapter adapter;
};

const char* const kForeignId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

} // namespace

TEST_F(AppDataDirectory, RootIsKestruneOrvelaInTheUserConfigFolderAndIsCreatedOnlyByWrites)
{
    EXPECT_EQ(root(), home.getFolder().getChildFile(".config/Kestrune/Orvela"));
    EXPECT_FALSE(adapter.exists());
    EXPECT_TRUE(adapter.listRoomFolders().empty());
    EXPECT_FALSE(adapter.readTextFile(kForeignId, "room.json").has_value());
    EXPECT_TRUE(adapter.deleteRoomFolder(kForeignId));
    EXPECT_TRUE(adapter.listRenders(kForeignId).empty());
    EXPECT_FALSE(root().exists());

    EXPECT_TRUE(adapter.createRoomFolder(kForeignId));
    EXPECT_TRUE(adapter.exists());
    EXPECT_TRUE(adapter.createRoomFolder(kForeignId)) << "an existing folder is fine";
    const std::string other = qv::orvela::core::makeUuid();
    ASSERT_TRUE(room(other).replaceWithText("not a folder"));
    EXPECT_FALSE(adapter.createRoomFolder(other));
}

TEST_F(AppDataDirectory, ListsOnlyFoldersHiddenOnesIncluded)
{
    const std::string id = makeRoom();
    ASSERT_TRUE(root().getChildFile(".hidden").createDirectory());
    ASSERT_TRUE(root().getChildFile("notes.txt").replaceWithText("x"));
    const auto names = adapter.listRoomFolders();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{id, ".hidden"}));
}

TEST_F(AppDataDirectory, DeletesRoomsRecursivelyWithoutFollowingLinks)
{
    const std::string id = makeRoom();
    const juce::File outside = home.getFolder().getChildFile("keep");
    ASSERT_TRUE(outside.getChildFile("precious.wav").create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("samples/a.wav").create().wasOk());
    ASSERT_TRUE(outside.createSymbolicLink(room(id).getChildFile("link"), false));

    EXPECT_TRUE(adapter.deleteRoomFolder(id));
    EXPECT_FALSE(room(id).exists());
    EXPECT_TRUE(outside.getChildFile("precious.wav").existsAsFile());
}

TEST_F(AppDataDirectory, RenamesOnlyAFolderOntoAFreeIdentifier)
{
    const std::string from = makeRoom();
    const std::string taken = makeRoom();
    const std::string free = qv::orvela::core::makeUuid();
    ASSERT_TRUE(room(from).getChildFile("room.json").replaceWithText("{}"));

    EXPECT_FALSE(adapter.renameRoomFolder(from, taken));
    EXPECT_FALSE(adapter.renameRoomFolder(free, from));
    EXPECT_TRUE(adapter.renameRoomFolder(from, free));
    EXPECT_FALSE(room(from).exists());
    EXPECT_EQ(room(free).getChildFile("room.json").loadFileAsString(), "{}");
}

TEST_F(AppDataDirectory, WritesTextWithWindowsLineEndsAndReadsItBack)
{
    const std::string id = makeRoom();
    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "a\nb\r\nc\r"));
    juce::MemoryBlock bytes;
    ASSERT_TRUE(room(id).getChildFile("room.json").loadFileAsData(bytes));
    EXPECT_EQ(bytes.toString().toStdString(), "a\r\nb\r\nc\r");
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("a\r\nb\r\nc\r"));
    EXPECT_EQ(room(id).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no temporary file left";

    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "caf\xC3\xA9"));
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("caf\xC3\xA9"));
    ASSERT_TRUE(room(id).getChildFile("sub").createDirectory());
    EXPECT_FALSE(adapter.readTextFile(id, "sub").has_value());
}

TEST_F(AppDataDirectory, WritingIntoAMissingRoomFolderLeavesNothingBehind)
{
    ASSERT_TRUE(root().createDirectory());
    EXPECT_FALSE(adapter.writeTextFile(kForeignId, "room.json", "{}"));
    EXPECT_FALSE(room(kForeignId).exists());
    EXPECT_EQ(root().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(AppDataDirectory, AFailedWriteAtAnyStepKeepsThePreviousFile)
{
    for (const auto step : {AtomicFileWriter::Step::Open, AtomicFileWriter::Step::Write, AtomicFileWriter::Step::Flush,
                            AtomicFileWriter::Step::Replace})
    {
        const std::string id = makeRoom();
        ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "{\"name\": \"old\"}"));
        AppDataDirectoryAdapter failing([step](AtomicFileWriter::Step s) { return s == step; });

        EXPECT_FALSE(failing.writeTextFile(id, "room.json", std::string(100000, ' ') + "{\"name\": \"new\"}"));
        EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("{\"name\": \"old\"}"));
        EXPECT_EQ(room(id).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
            << "temporary file left after step " << static_cast<int>(step);
    }
}

TEST_F(AppDataDirectory, ImportsCopyWithoutEverOverwriting)
{
    const std::string id = makeRoom();
    const juce::File source = home.getFolder().getChildFile("source.wav");
    ASSERT_TRUE(source.replaceWithText("new sound"));

    EXPECT_TRUE(adapter.importSample(id, source.getFullPathName().toStdString(), "s.wav"));
    EXPECT_EQ(room(id).getChildFile("samples/s.wav").loadFileAsString(), "new sound");
    ASSERT_TRUE(room(id).getChildFile("samples/s.wav").replaceWithText("user's sound"));
    EXPECT_FALSE(adapter.importSample(id, source.getFullPathName().toStdString(), "s.wav"));
    EXPECT_EQ(room(id).getChildFile("samples/s.wav").loadFileAsString(), "user's sound");
    EXPECT_FALSE(adapter.importSample(id, "/no/such/file.wav", "t.wav"));
    EXPECT_FALSE(room(id).getChildFile("samples/t.wav").exists());

    ASSERT_TRUE(room(id).getChildFile("dry/d.wav").create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("dry/d.wav").replaceWithText("same content"));
    EXPECT_TRUE(adapter.importDry(id, source.getFullPathName().toStdString(), "d.wav"));
    EXPECT_EQ(room(id).getChildFile("dry/d.wav").loadFileAsString(), "same content");
    EXPECT_TRUE(adapter.importDry(id, source.getFullPathName().toStdString(), "e.wav"));
    EXPECT_EQ(room(id).getChildFile("dry/e.wav").loadFileAsString(), "new sound");

    AppDataDirectoryAdapter failing([](AtomicFileWriter::Step s) { return s == AtomicFileWriter::Step::Write; });
    EXPECT_FALSE(failing.importSample(id, source.getFullPathName().toStdString(), "u.wav"));
    EXPECT_EQ(room(id).getChildFile("samples").getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(AppDataDirectory, PathsCreateTheirFoldersAndDeletesReportGoneFiles)
{
    const std::string id = qv::orvela::core::makeUuid();
    EXPECT_EQ(adapter.getSamplePath(id, "a.wav"), room(id).getChildFile("samples/a.wav").getFullPathName().toStdString());
    EXPECT_TRUE(room(id).getChildFile("samples").isDirectory());
    EXPECT_EQ(adapter.getDryPath(id, "b.wav"), room(id).getChildFile("dry/b.wav").getFullPathName().toStdString());
    EXPECT_EQ(adapter.getRenderPath(id, "c.wav"), room(id).getChildFile("binauralized/c.wav").getFullPathName().toStdString());
    EXPECT_FALSE(room(id).getChildFile("samples/a.wav").exists());

    ASSERT_TRUE(room(id).getChildFile("binauralized/c.wav").create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("binauralized/.hidden.tmp").create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("binauralized/folder").createDirectory());
    const auto renders = adapter.listRenders(id);
    EXPECT_EQ(std::set<std::string>(renders.begin(), renders.end()), (std::set<std::string>{"c.wav", ".hidden.tmp"}));

    EXPECT_TRUE(adapter.deleteRender(id, "c.wav"));
    EXPECT_FALSE(room(id).getChildFile("binauralized/c.wav").exists());
    EXPECT_TRUE(adapter.deleteRender(id, "c.wav"));
    EXPECT_TRUE(adapter.deleteSample(id, "never.wav"));
    EXPECT_TRUE(adapter.deleteDry(id, "never.wav"));
}

TEST_F(AppDataDirectory, RefusesIdentifiersAndNamesThatWouldLeaveTheRoomFolder)
{
    const std::string id = makeRoom();
    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "{}"));
    const juce::File victim = home.getFolder().getChildFile("victim.txt");
    ASSERT_TRUE(victim.replaceWithText("keep me"));
    ASSERT_TRUE(room(id).getChildFile("samples").createDirectory());
    const auto before = everything();
    const std::string source = victim.getFullPathName().toStdString();

    for (const std::string& badId : {std::string(), std::string("."), std::string(".."), std::string("../.."),
                                    std::string("/tmp"), id + "/..", std::string("3F1C9A2E-7B40-3D0E-9A6F-5C2B8E1D0A47")})
    {
        EXPECT_FALSE(adapter.createRoomFolder(badId)) << badId;
        EXPECT_FALSE(adapter.deleteRoomFolder(badId)) << badId;
        EXPECT_FALSE(adapter.renameRoomFolder(id, badId)) << badId;
        EXPECT_FALSE(adapter.renameRoomFolder(badId, qv::orvela::core::makeUuid())) << badId;
        EXPECT_FALSE(adapter.writeTextFile(badId, "room.json", "{}")) << badId;
        EXPECT_FALSE(adapter.readTextFile(badId, "room.json").has_value()) << badId;
        EXPECT_EQ(adapter.getSamplePath(badId, "a.wav"), "") << badId;
        EXPECT_TRUE(adapter.listRenders(badId).empty()) << badId;
    }
    for (const std::string& badName : {std::string(), std::string("."), std::string(".."), std::string("../room.json"),
                                      std::string("../../../victim.txt"), source, std::string("..\\room.json")})
    {
        EXPECT_FALSE(adapter.writeTextFile(id, badName, "x")) << badName;
        EXPECT_FALSE(adapter.readTextFile(id, badName).has_value()) << badName;
        EXPECT_FALSE(adapter.importSample(id, source, badName)) << badName;
        EXPECT_FALSE(adapter.importDry(id, source, badName)) << badName;
        EXPECT_FALSE(adapter.deleteSample(id, badName)) << badName;
        EXPECT_FALSE(adapter.deleteDry(id, badName)) << badName;
        EXPECT_FALSE(adapter.deleteRender(id, badName)) << badName;
        EXPECT_EQ(adapter.getSamplePath(id, badName), "") << badName;
        EXPECT_EQ(adapter.getDryPath(id, badName), "") << badName;
        EXPECT_EQ(adapter.getRenderPath(id, badName), "") << badName;
    }
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(victim.loadFileAsString(), "keep me");
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("{}"));
}
