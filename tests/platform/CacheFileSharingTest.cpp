// A key change and a Copy give a gesture's dry file and render a second name: a hard link in the
// same folder where the file system allows one, made at once whatever the file's size, and a copy
// otherwise. Both are only sound while nothing writes into such a file in place: every writer of
// dry files and renders makes a new file and renames it over the name.
#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioEncoderAdapter.h"

#include "core/model/AudioClip.h"
#include "core/rooms/names/Uuid.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

using namespace qv::orvela;

namespace
{

struct stat statOf(const juce::File& file)
{
    struct stat result = {};
    EXPECT_EQ(::lstat(file.getFullPathName().toRawUTF8(), &result), 0) << file.getFullPathName();
    return result;
}

bool isSameFile(const juce::File& a, const juce::File& b)
{
    const struct stat first = statOf(a);
    const struct stat second = statOf(b);
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string pathOf(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

class CacheFileSharing : public ::testing::Test
{
protected:
    CacheFileSharing()
    {
        EXPECT_TRUE(adapter.createRoomFolder(id));
        for (const char* folder : {"dry", "binauralized"})
            EXPECT_TRUE(room().getChildFile(folder).createDirectory().wasOk());
    }

    juce::File room() const { return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(id); }
    juce::File dry(const char* name) const { return room().getChildFile("dry").getChildFile(name); }
    juce::File render(const char* name) const { return room().getChildFile("binauralized").getChildFile(name); }

    test::TemporaryHome home;
    AppDataDirectoryAdapter adapter;
    const std::string id = core::makeUuid();
};

} // namespace

// The file the old key named is the file the new key names: no copy, so nothing to wait for, and
// the old name's removal after room.json names the new key leaves the new name whole.
TEST_F(CacheFileSharing, ADryFileOrRenderOfTheRoomGetsASecondNameOfTheSameFile)
{
    using Import = bool (AppDataDirectoryAdapter::*)(const std::string&, const std::string&, const std::string&);
    using Delete = bool (AppDataDirectoryAdapter::*)(const std::string&, const std::string&);
    const struct
    {
        const char* what;
        const char* folder;
        Import import;
        Delete remove;
    } cases[] = {
        {"dry file", "dry", &AppDataDirectoryAdapter::importDry, &AppDataDirectoryAdapter::deleteDry},
        {"render", "binauralized", &AppDataDirectoryAdapter::importRender, &AppDataDirectoryAdapter::deleteRender},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const juce::File folder = room().getChildFile(c.folder);
        const juce::File oldName = folder.getChildFile("00000000000000a1.wav");
        const juce::File newName = folder.getChildFile("00000000000000b2.wav");
        ASSERT_TRUE(oldName.replaceWithText("the sound"));

        EXPECT_TRUE((adapter.*c.import)(id, pathOf(oldName), "00000000000000b2.wav"));
        EXPECT_TRUE(isSameFile(oldName, newName)) << "a copy where a second name would do";
        EXPECT_EQ(statOf(newName).st_nlink, 2u);
        EXPECT_TRUE((adapter.*c.remove)(id, "00000000000000a1.wav"));
        EXPECT_EQ(newName.loadFileAsString(), "the sound");
        EXPECT_EQ(statOf(newName).st_nlink, 1u);
        // An existing file of the name is kept as it is and counts as success, as before.
        ASSERT_TRUE(oldName.replaceWithText("other"));
        EXPECT_TRUE((adapter.*c.import)(id, pathOf(oldName), "00000000000000b2.wav"));
        EXPECT_EQ(newName.loadFileAsString(), "the sound");
    }
}

// Where no second name can be made or must be made, the content arrives as a copy, as it always
// did; and a link or a pipe in the room never becomes a second name of what it leads to.
TEST_F(CacheFileSharing, WhereNoSecondNameCanBeMadeTheFileIsCopied)
{
    const juce::File outside = home.getFolder().getChildFile("outside.wav");
    ASSERT_TRUE(outside.replaceWithText("outside"));
    ASSERT_TRUE(dry("00000000000000a1.wav").replaceWithText("inside"));
    ASSERT_EQ(::symlink(pathOf(outside).c_str(), pathOf(dry("00000000000000c3.wav")).c_str()), 0);

    // The file system refusing (another disk, a file system without hard links, a file of another
    // user's): forced here through the writer's fault hook.
    AppDataDirectoryAdapter refusing([](AtomicFileWriter::Step step) { return step == AtomicFileWriter::Step::Link; });
    EXPECT_TRUE(refusing.importDry(id, pathOf(dry("00000000000000a1.wav")), "00000000000000d4.wav"));
    EXPECT_EQ(dry("00000000000000d4.wav").loadFileAsString(), "inside");
    EXPECT_FALSE(isSameFile(dry("00000000000000a1.wav"), dry("00000000000000d4.wav")));

    // A file of another folder (a sound chosen by the user) is never linked into the room.
    EXPECT_TRUE(adapter.importDry(id, pathOf(outside), "00000000000000e5.wav"));
    EXPECT_EQ(dry("00000000000000e5.wav").loadFileAsString(), "outside");
    EXPECT_EQ(statOf(outside).st_nlink, 1u);

    // A link in the room is read through, as a copy reads it; the new name is a file of the room's
    // own, never a second name of the link.
    EXPECT_TRUE(adapter.importDry(id, pathOf(dry("00000000000000c3.wav")), "00000000000000f6.wav"));
    EXPECT_TRUE(S_ISREG(statOf(dry("00000000000000f6.wav")).st_mode));
    EXPECT_EQ(dry("00000000000000f6.wav").loadFileAsString(), "outside");
    EXPECT_EQ(statOf(outside).st_nlink, 1u);

    // A named pipe holds nothing: no name is made, and nothing waits on it.
    ASSERT_EQ(::mkfifo(pathOf(render("00000000000000a7.wav")).c_str(), 0600), 0);
    EXPECT_FALSE(adapter.importRender(id, pathOf(render("00000000000000a7.wav")), "00000000000000b8.wav"));
    EXPECT_FALSE(render("00000000000000b8.wav").exists());
}

// A second name is only sound while no writer changes a dry file or a render in place: a render
// written again over a file that decodes badly, a dry file made again at a start, each new content
// comes as a new file renamed over the name, which leaves the other name as it was.
TEST_F(CacheFileSharing, WritingANameAnewLeavesItsOtherNameAsItWas)
{
    const core::AudioClip clip({{0.25f, -0.5f, 0.75f}, {0.5f, 0.0f, -0.25f}}, 48000.0);
    const std::vector<std::pair<const char*, std::function<bool(const juce::File&)>>> writers = {
        {"a render encoded", [&clip](const juce::File& f) { return AudioEncoderAdapter().encode(clip, pathOf(f)); }},
        {"a render encoded in blocks",
         [](const juce::File& f)
         {
             return AudioEncoderAdapter().encodeBlocks(pathOf(f), 48000.0, 1,
                                                       [](const WavBlockWriter& write)
                                                       {
                                                           const float samples[] = {0.5f, 0.25f};
                                                           const float* channels[] = {samples};
                                                           return write(channels, 2);
                                                       });
         }},
        {"a text written", [](const juce::File& f) { return AtomicFileWriter().writeText(f, "new"); }},
    };
    for (const auto& [what, write] : writers)
    {
        SCOPED_TRACE(what);
        const juce::File first = render("00000000000000a1.wav");
        const juce::File second = render("00000000000000b2.wav");
        first.deleteFile();
        second.deleteFile();
        ASSERT_TRUE(first.replaceWithText("the first content"));
        ASSERT_TRUE(adapter.importRender(id, pathOf(first), "00000000000000b2.wav"));
        ASSERT_TRUE(isSameFile(first, second));

        ASSERT_TRUE(write(second));
        EXPECT_EQ(first.loadFileAsString(), "the first content");
        EXPECT_NE(second.loadFileAsString(), "the first content");
    }
}
