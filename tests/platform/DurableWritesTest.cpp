#include "TemporaryHome.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/DurableFileSteps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

using namespace qv::orvela;

namespace
{

const char* const kTracedRoomId = "0b7c3f7e-1d2a-4c5b-9e8f-00112233aabb";
const char* const kTracedSound = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47.wav";
const char* const kTracedDry = "0123456789abcdef.wav";

// Set in the environment of a copy of this test program that the order test runs under strace:
// it makes a new room with a sound, a dry file and a room.json naming them in the home folder the
// variable names, then exits before any test runs, so that the trace holds only those writes.
const char* const kScenarioHomeVariable = "ORVELA_TEST_DURABLE_WRITES_HOME";

core::AudioClip shortClip()
{
    return core::AudioClip({{0.25f, -0.25f, 0.5f, 0.0f}}, 48000.0);
}

class DurableWritesScenario : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const char* home = std::getenv(kScenarioHomeVariable);
        if (home == nullptr)
            return;
        setenv("HOME", home, 1);
        unsetenv("XDG_CONFIG_HOME");
        AppDataDirectoryAdapter appData;
        const std::string source = juce::File(home).getChildFile("source.wav").getFullPathName().toStdString();
        const bool written =
            appData.createRoomFolder(kTracedRoomId) &&
            appData.importSample(kTracedRoomId, source, kTracedSound, core::neverCancelled()) &&
            AudioEncoderAdapter().encode(shortClip(), appData.getDryPath(kTracedRoomId, kTracedDry)) &&
            appData.writeTextFile(kTracedRoomId, "room.json", "{\"samples\": \"" + std::string(kTracedSound) + "\"}");
        std::_Exit(written ? 0 : 1);
    }
};

[[maybe_unused]] ::testing::Environment* const scenarioEnvironment =
    ::testing::AddGlobalTestEnvironment(new DurableWritesScenario);

// One traced system call: its name, the paths it names, the path of the descriptor it works on
// (as strace gives it), its arguments as written and whether it succeeded.
struct TracedCall
{
    std::string name;
    std::vector<std::string> paths;
    std::string descriptor;
    std::string arguments;
    bool succeeded = false;
};

std::vector<TracedCall> readTrace(const juce::File& log)
{
    static const std::regex line(R"(^(?:\d+\s+)?(\w+)\((.*)\)\s+=\s+(-?\d+).*$)");
    static const std::regex path(R"re("([^"]*)")re");
    static const std::regex descriptor(R"re(^\d+<([^>]*)>)re");
    std::vector<TracedCall> calls;
    juce::StringArray lines;
    log.readLines(lines);
    for (const juce::String& text : lines)
    {
        std::smatch match;
        const std::string s = text.toStdString();
        if (!std::regex_match(s, match, line))
            continue;
        TracedCall call{match[1], {}, {}, match[2], match[3] == "0"};
        for (std::sregex_iterator it(call.arguments.begin(), call.arguments.end(), path), end; it != end; ++it)
            call.paths.push_back((*it)[1].str());
        std::smatch descriptorMatch;
        if (std::regex_search(call.arguments, descriptorMatch, descriptor))
            call.descriptor = descriptorMatch[1];
        calls.push_back(std::move(call));
    }
    return calls;
}

bool isMove(const TracedCall& call)
{
    return call.name == "rename" || call.name == "renameat" || call.name == "renameat2" || call.name == "link" ||
           call.name == "linkat";
}

bool isSync(const TracedCall& call)
{
    return call.name == "fsync" || call.name == "fdatasync";
}

std::string parentOf(const std::string& path)
{
    return path.substr(0, path.rfind('/'));
}

// Where the trace moves a file into place at target; -1 when it never does.
long moveOnto(const std::vector<TracedCall>& calls, const std::string& target)
{
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (isMove(calls[i]) && calls[i].succeeded && calls[i].paths.size() == 2 && calls[i].paths[1] == target)
            return static_cast<long>(i);
    return -1;
}

// Where the trace syncs path successfully between the calls first and last (both excluded).
bool syncedBetween(const std::vector<TracedCall>& calls, const std::string& path, long first, long last)
{
    for (long i = first + 1; i < last && i < static_cast<long>(calls.size()); ++i)
        if (isSync(calls[static_cast<std::size_t>(i)]) && calls[static_cast<std::size_t>(i)].succeeded &&
            calls[static_cast<std::size_t>(i)].descriptor == path)
            return true;
    return false;
}

} // namespace

// What a power cut keeps of a change is what reached the disk in order: a file's content before
// its rename, the rename (its folder synced) before the room.json that names the file, and a new
// folder (its parent synced) before the files in it count. Checked on the system calls themselves.
TEST(DurableWrites, EachFileIsSyncedRenamedAndItsFolderSyncedBeforeRoomJsonNamesIt)
{
    test::TemporaryHome home;
    ASSERT_TRUE(AudioEncoderAdapter().encode(
        shortClip(), home.getFolder().getChildFile("source.wav").getFullPathName().toStdString()));
    const juce::File log = home.getFolder().getChildFile("trace.log");
    const std::string self =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName().toStdString();
    const std::string command =
        std::string(kScenarioHomeVariable) + "='" + home.getFolder().getFullPathName().toStdString() +
        "' strace -f -y -qq -e signal=none "
        "-e trace=fsync,fdatasync,rename,renameat,renameat2,link,linkat,mkdir,mkdirat -o '" +
        log.getFullPathName().toStdString() + "' '" + self +
        "' --gtest_filter=DurableWrites.EachFileIsSyncedRenamedAndItsFolderSyncedBeforeRoomJsonNamesIt > /dev/null "
        "2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the traced writes failed, or strace is missing (install strace)";

    const std::vector<TracedCall> calls = readTrace(log);
    const juce::File room = AppDataDirectoryAdapter::getAppDataRoot().getChildFile(kTracedRoomId);
    const std::string roomFile = room.getChildFile("room.json").getFullPathName().toStdString();
    const long roomFileMoved = moveOnto(calls, roomFile);
    ASSERT_GE(roomFileMoved, 0) << "room.json was never renamed into place";
    for (const juce::File& file : {room.getChildFile("samples").getChildFile(kTracedSound),
                                   room.getChildFile("dry").getChildFile(kTracedDry), room.getChildFile("room.json")})
    {
        const std::string target = file.getFullPathName().toStdString();
        SCOPED_TRACE(target);
        const long moved = moveOnto(calls, target);
        ASSERT_GE(moved, 0) << "never moved into place";
        const TracedCall& move = calls[static_cast<std::size_t>(moved)];
        EXPECT_TRUE(syncedBetween(calls, move.paths[0], -1, moved)) << "its content was not synced before the rename";
        const long folderSyncedBy = target == roomFile ? static_cast<long>(calls.size()) : roomFileMoved;
        EXPECT_TRUE(syncedBetween(calls, parentOf(target), moved, folderSyncedBy))
            << "its folder was not synced after the rename and before room.json was";
    }
    const TracedCall& soundMove = calls[static_cast<std::size_t>(
        moveOnto(calls, room.getChildFile("samples").getChildFile(kTracedSound).getFullPathName().toStdString()))];
    EXPECT_TRUE(soundMove.name == "link" || soundMove.name == "linkat" ||
                soundMove.arguments.find("RENAME_NOREPLACE") != std::string::npos)
        << "an import must move its copy with a call that refuses to replace: " << soundMove.name << "("
        << soundMove.arguments << ")";
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        if ((calls[i].name == "mkdir" || calls[i].name == "mkdirat") && calls[i].succeeded)
        {
            EXPECT_TRUE(syncedBetween(calls, parentOf(calls[i].paths.back()), static_cast<long>(i), roomFileMoved))
                << "the new folder " << calls[i].paths.back() << " was not synced into its parent";
        }
    }
}

// Both ways of moving without replacing refuse a target that is already there in any form, and
// leave both files as they were.
TEST(DurableWrites, AMoveWithoutReplacingRefusesAnyEntryAtTheTarget)
{
    test::TemporaryHome home;
    const juce::File folder = home.getFolder();
    using Move = MoveOutcome (*)(const juce::File&, const juce::File&);
    for (const Move move : {&renameWithoutReplacing, &linkThenUnlink})
    {
        const juce::File from = folder.getChildFile(".new_temp1a2b.wav");
        const juce::File to = folder.getChildFile("new.wav");
        ASSERT_TRUE(from.replaceWithText("new"));
        EXPECT_EQ(move(from, to), MoveOutcome::Moved);
        EXPECT_EQ(to.loadFileAsString(), "new");
        EXPECT_FALSE(from.exists());

        ASSERT_TRUE(from.replaceWithText("newer"));
        EXPECT_EQ(move(from, to), MoveOutcome::TargetExists);
        EXPECT_EQ(to.loadFileAsString(), "new");
        EXPECT_EQ(from.loadFileAsString(), "newer");

        const juce::File dangling = folder.getChildFile("dangling.wav");
        ASSERT_TRUE(folder.getChildFile("nowhere").createSymbolicLink(dangling, false));
        EXPECT_EQ(move(from, dangling), MoveOutcome::TargetExists);
        EXPECT_TRUE(dangling.isSymbolicLink());
        EXPECT_FALSE(folder.getChildFile("nowhere").exists());
        for (const juce::File& file : {from, to, dangling})
            ASSERT_TRUE(file.deleteFile());
    }
}

// A copy checks that its target is free before it starts, but a file may appear there while the
// copy is written (another instance's import, the user's own file): it must stay as it is.
TEST(DurableWrites, ACopyNeverReplacesAFileThatAppearsWhileItIsWritten)
{
    test::TemporaryHome home;
    const juce::File source = home.getFolder().getChildFile("source.wav");
    const juce::File target = home.getFolder().getChildFile("copy.wav");
    ASSERT_TRUE(source.replaceWithText("copied"));
    const AtomicFileWriter writer(
        [&target](AtomicFileWriter::Step step)
        {
            if (step == AtomicFileWriter::Step::Replace && !target.exists())
                target.replaceWithText("appeared");
            return false;
        });
    EXPECT_FALSE(writer.copyWithoutOverwriting(source, target));
    EXPECT_EQ(target.loadFileAsString().toStdString(), "appeared");
    EXPECT_EQ(home.getFolder().getNumberOfChildFiles(juce::File::findFiles, "*"), 2) << "no temporary file is left";
}

// A disk that takes the rename but fails the folder sync after it: the new file is in place and
// the temporary file gone. A copy is done then (moving a temporary file that is gone again could
// only fail, and the copy would refuse its own target ever after); a replacing write says it
// failed, so that its change stays unsaved and is written again.
TEST(DurableWrites, AFolderThatWillNotSyncLeavesTheNewFileInPlaceAndTriesTheMoveOnce)
{
    const struct
    {
        const char* what;
        bool copy;
        bool reported;
    } cases[] = {
        {"a copy", true, true},
        {"a replacing write", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::TemporaryHome home;
        const juce::File source = home.getFolder().getChildFile("source.wav");
        const juce::File target = home.getFolder().getChildFile("copy.wav");
        ASSERT_TRUE(source.replaceWithText("new"));
        if (!c.copy)
        {
            ASSERT_TRUE(target.replaceWithText("old"));
        }
        int moves = 0;
        const AtomicFileWriter writer(
            [&moves](AtomicFileWriter::Step step)
            {
                moves += step == AtomicFileWriter::Step::Replace ? 1 : 0;
                return step == AtomicFileWriter::Step::SyncFolder;
            });

        const bool done = c.copy ? writer.copyWithoutOverwriting(source, target) : writer.writeText(target, "new");
        EXPECT_EQ(done, c.reported);
        EXPECT_EQ(moves, 1) << "the move went through: there is nothing left to move";
        EXPECT_EQ(target.loadFileAsString().toStdString(), "new");
        EXPECT_EQ(home.getFolder().getNumberOfChildFiles(juce::File::findFiles, "*"), 2) << "no temporary file is left";
    }
}
