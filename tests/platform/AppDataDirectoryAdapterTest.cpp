/*
 * These tests run the adapter that keeps rooms on the disk against a real file system, inside a
 * temporary home folder. The fixture supplies that home, an adapter and helpers for room folders.
 * Tests usually lay out files with plain JUCE or POSIX calls, make one adapter call, and then look
 * at the disk again, so a wrong return value and a wrong side effect both show. Failures are
 * brought about by a step predicate given to a second adapter, by a file-size limit, or by
 * permissions tried under another user. Changes to process-wide state, such as that limit or the
 * effective user, are undone before results are judged.
 */
#include "platform/AppDataDirectoryAdapter.h"
#include "TemporaryHome.h"

#include "core/rooms/first_start/FirstStartRecordText.h"
#include "core/rooms/names/Uuid.h"
#include "core/units/ValueLimits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace qv::orvela;

namespace
{

// googletest builds a new fixture for each test, so rooms and records made by one test are not
// seen by the next.
class AppDataDirectory : public ::testing::Test
{
protected:
    // Asks for the root on every call, and looking it up creates nothing: the first test relies on
    // that when it checks that the root is still missing.
    juce::File root() const { return AppDataDirectoryAdapter::getAppDataRoot(); }
    juce::File room(const std::string& id) const { return root().getChildFile(id); }

    // Uses EXPECT because googletest's ASSERT macros return without a value and don't compile in a
    // function that returns one. The identifier therefore comes back even if the folder could not
    // be made.
    std::string makeRoom()
    {
        const std::string id = qv::orvela::core::makeUuid();
        EXPECT_TRUE(adapter.createRoomFolder(id));
        return id;
    }

    // Every file and folder below the home folder, so a test can show that nothing appeared.
    std::set<std::string> everything() const
    {
        // A set makes two snapshots comparable whatever order the disk lists its entries in. It
        // holds paths only, so a changed file content must be checked separately.
        std::set<std::string> paths;
        // The search is recursive and doesn't ask to skip hidden entries, so a leftover hidden
        // temporary file would show up too.
        for (const auto& entry :
             juce::RangedDirectoryIterator(home.getFolder(), true, "*", juce::File::findFilesAndDirectories))
            paths.insert(entry.getFile().getFullPathName().toStdString());
        return paths;
    }

    // Declared before the adapter because members are constructed in this order and destroyed in
    // reverse: the home folder is in place for the adapter's whole life.
    test::TemporaryHome home;
    AppDataDirectoryAdapter adapter;
};

// Has the form the adapter accepts: lower-case hexadecimal with a 4 opening the third group. The
// refusal test uses nearly the same text in upper case with a 3 there.
const char* const kForeignId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

} // namespace

TEST_F(AppDataDirectory, RootIsKestruneOrvelaInTheUserConfigFolderAndIsCreatedOnlyByWrites)
{
    EXPECT_EQ(root(), home.getFolder().getChildFile(".config/Kestrune/Orvela"));
    // These calls must come before the first createRoomFolder. They show what an absent root
    // answers, and the check after them shows that none of them, not even the deletion, made it.
    EXPECT_FALSE(adapter.exists());
    EXPECT_TRUE(adapter.listRoomFolders().empty());
    EXPECT_FALSE(adapter.readTextFile(kForeignId, "room.json").has_value());
    // Deletion reports whether the room is gone, so a room that never existed counts as success.
    EXPECT_TRUE(adapter.deleteRoomFolder(kForeignId));
    EXPECT_TRUE(adapter.listRenders(kForeignId).empty());
    EXPECT_FALSE(root().exists());

    EXPECT_TRUE(adapter.createRoomFolder(kForeignId));
    EXPECT_TRUE(adapter.exists());
    EXPECT_TRUE(adapter.createRoomFolder(kForeignId)) << "an existing folder is fine";
    const std::string other = qv::orvela::core::makeUuid();
    // Puts a regular file at the path the room folder would take. The identifier is valid, so it
    // is the occupied path that makes the creation fail.
    ASSERT_TRUE(room(other).replaceWithText("not a folder"));
    EXPECT_FALSE(adapter.createRoomFolder(other));
}

// The record tells a first start cut short from an install in use, both of which have a rooms
// folder: it must be on the disk before the folder is, and must not make it.
TEST_F(AppDataDirectory, FirstStartRecordLiesBesideTheRootUntilTheFirstStartEnds)
{
    using Stage = core::FirstStartRecord::Stage;
    EXPECT_EQ(adapter.readFirstStart().stage, Stage::None);
    EXPECT_TRUE(adapter.finishFirstStart()) << "no record is no error";

    // From here the stages go None, Begun, RoomSetUp and back to None. Each is read back from the
    // disk before the next call moves it on.
    ASSERT_TRUE(adapter.beginFirstStart());
    EXPECT_FALSE(adapter.exists()) << "the record makes no rooms folder";
    EXPECT_EQ(AppDataDirectoryAdapter::getFirstStartRecord().getParentDirectory(), root().getParentDirectory());
    EXPECT_EQ(AppDataDirectoryAdapter().readFirstStart().stage, Stage::Begun) << "kept on the disk, not in the adapter";
    const std::string id = makeRoom();
    // Listing exactly one room also shows that the record file isn't taken for a room.
    EXPECT_TRUE(adapter.listRoomFolders() == std::vector<std::string>{id});
    EXPECT_EQ(adapter.readFirstStart().stage, Stage::Begun);

    ASSERT_TRUE(adapter.recordFirstRoom(id));
    const auto named = AppDataDirectoryAdapter().readFirstStart();
    EXPECT_EQ(named.stage, Stage::RoomSetUp);
    EXPECT_EQ(named.roomId, id);
    // The refused call must leave the earlier record whole, so the next line reads the first
    // identifier again.
    EXPECT_FALSE(adapter.recordFirstRoom("../" + id)) << "only a room identifier is recorded";
    EXPECT_EQ(adapter.readFirstStart().roomId, id);

    EXPECT_TRUE(adapter.finishFirstStart());
    EXPECT_EQ(adapter.readFirstStart().stage, Stage::None);
    EXPECT_FALSE(AppDataDirectoryAdapter::getFirstStartRecord().exists());
    // Finishing twice is fine: the second call finds no record and still succeeds.
    EXPECT_TRUE(adapter.finishFirstStart());

    // A folder under the record's name is not the program's: it is no record, and stays.
    ASSERT_TRUE(AppDataDirectoryAdapter::getFirstStartRecord().createDirectory());
    EXPECT_EQ(adapter.readFirstStart().stage, Stage::None);
    EXPECT_TRUE(adapter.finishFirstStart());
    EXPECT_TRUE(AppDataDirectoryAdapter::getFirstStartRecord().isDirectory());
}

// Whatever lies under the record's name is read as a record only in the form the program writes:
// the one-line record of an older build, a file cut short or grown, a named pipe that would never
// answer.
TEST_F(AppDataDirectory, FirstStartRecordOfAnyOtherFormNamesNoRoom)
{
    using Stage = core::FirstStartRecord::Stage;
    const juce::File record = AppDataDirectoryAdapter::getFirstStartRecord();
    // Nothing has been written in this test yet, so the folder that holds the record must be made
    // by hand.
    ASSERT_TRUE(record.getParentDirectory().createDirectory());
    const std::string id = core::makeUuid();
    // Built by the program's own function, so the damaged variants below start from the exact text
    // it writes and follow it if that form changes.
    const std::string written = core::makeFirstStartRecordText(id);
    // Each case pairs the bytes to put under the record's name with a label that SCOPED_TRACE
    // prints when the case fails.
    const struct
    {
        const char* what;
        std::string text;
    } files[] = {
        {"an older build's record", "A first start is setting up the first room.\n"},
        {"a record cut short", written.substr(0, written.size() - 5)},
        {"a record naming something other than a room", "Orvela first start\nfirst room: ../" + id + "\n"},
        {"a record with more after it", written + std::string(4096, 'x')},
        {"an empty file", ""},
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.what);
        // The null line ending makes JUCE write the text unchanged. Its default would turn each \n
        // into \r\n, and a case could then be rejected for its line ends and not for the damage it
        // is meant to show.
        ASSERT_TRUE(record.replaceWithText(juce::String(file.text), false, false, nullptr));
        // Unknown differs from None: a regular file is there but can't be understood. Finishing
        // still removes it, so each round starts with the name free.
        EXPECT_EQ(adapter.readFirstStart().stage, Stage::Unknown);
        EXPECT_TRUE(adapter.finishFirstStart());
        EXPECT_FALSE(record.exists()) << "the program's name, a regular file: it goes";
    }

    // Opening a pipe for reading normally blocks until some process opens it for writing. None
    // does here, so a reader that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(record.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ(adapter.readFirstStart().stage, Stage::None) << "no regular file, and never opened";
    EXPECT_TRUE(record.exists());
}

TEST_F(AppDataDirectory, ListsOnlyFoldersHiddenOnesIncluded)
{
    const std::string id = makeRoom();
    ASSERT_TRUE(root().getChildFile(".hidden").createDirectory());
    ASSERT_TRUE(root().getChildFile("notes.txt").replaceWithText("x"));
    const auto names = adapter.listRoomFolders();
    // Compared as sets because the order of the listing isn't part of what is tested. The room and
    // .hidden are expected, while notes.txt is left out as a regular file.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{id, ".hidden"}));
}

TEST_F(AppDataDirectory, DeletingARoomRemovesItsOwnFilesOnlyAndNeverFollowsLinks)
{
    const std::string id = makeRoom();
    const juce::File folder = room(id);
    const std::string sample = qv::orvela::core::makeUuid() + ".wav";
    // One path for each kind of file the deletion must recognise: the room file, a sample, a dry
    // file, a render, and hidden temporaries of the room file and of a render.
    const std::vector<std::string> own = {"room.json",
                                          ".room_temp1a2b3c.json",
                                          "samples/" + sample,
                                          "dry/0123456789abcdef.wav",
                                          "binauralized/fedcba9876543210.wav",
                                          "binauralized/.fedcba9876543210_tempff01.wav"};
    // JUCE's create also makes missing parent folders, which is how samples, dry and binauralized
    // come to exist here.
    for (const auto& path : own)
        ASSERT_TRUE(folder.getChildFile(path).create().wasOk()) << path;
    const juce::File outside = home.getFolder().getChildFile("keep");
    ASSERT_TRUE(outside.getChildFile("precious.wav").create().wasOk());
    ASSERT_TRUE(outside.getChildFile("0123456789abcdef.wav").create().wasOk());
    // The object is the target and the argument is the link: this makes folder/link point to
    // outside. The false refuses to replace something already there.
    ASSERT_TRUE(outside.createSymbolicLink(folder.getChildFile("link"), false));
    // The link's name has the 16-digit form of a dry file, so being a link is what must save it.
    ASSERT_TRUE(outside.getChildFile("0123456789abcdef.wav")
                    .createSymbolicLink(folder.getChildFile("dry/1111111111111111.wav"), false));

    // A user's folder holding the room and its own files besides.
    {
        // These names lie beside the room's own files, so samples and dry can't be emptied and
        // must stay, while binauralized holds only own files and goes.
        const std::vector<std::string> foreign = {"notes.txt", "samples/take 1.wav", "dry/mix.wav"};
        for (const auto& path : foreign)
            ASSERT_TRUE(folder.getChildFile(path).replaceWithText("mine")) << path;
        EXPECT_TRUE(adapter.deleteRoomFolder(id)) << "nothing of the room's own is left";
        for (const auto& path : own)
            EXPECT_FALSE(folder.getChildFile(path).exists()) << path;
        for (const auto& path : foreign)
            EXPECT_EQ(folder.getChildFile(path).loadFileAsString(), "mine") << path;
        EXPECT_TRUE(folder.getChildFile("link").isSymbolicLink());
        EXPECT_TRUE(folder.getChildFile("dry/1111111111111111.wav").isSymbolicLink()) << "a link is never the room's";
        EXPECT_FALSE(folder.getChildFile("binauralized").exists()) << "a folder the deletion emptied goes";
        EXPECT_TRUE(outside.getChildFile("precious.wav").existsAsFile());
        EXPECT_TRUE(outside.getChildFile("0123456789abcdef.wav").existsAsFile());
        // The folder still holds the user's files, so it remains on the disk and is still listed
        // although the deletion succeeded.
        EXPECT_TRUE(adapter.listRoomFolders() == std::vector<std::string>{id});
    }

    // A room of only its own files goes entirely.
    const std::string plain = makeRoom();
    // The same own files without any foreign ones: now each subfolder empties, and then the room
    // folder itself can go.
    for (const auto& path : own)
        ASSERT_TRUE(room(plain).getChildFile(path).create().wasOk()) << path;
    EXPECT_TRUE(adapter.deleteRoomFolder(plain));
    EXPECT_FALSE(room(plain).exists());

    // A room folder or a room's folder that is a link to the user's disk goes as a link: what
    // it points to stays untouched, renders included.
    const juce::File elsewhere = home.getFolder().getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.createDirectory());
    // The linked folder holds names the program would delete in a room of its own. Had the
    // deletion followed either link, these files would be gone.
    ASSERT_TRUE(elsewhere.getChildFile("room.json").replaceWithText("{}"));
    ASSERT_TRUE(elsewhere.getChildFile("0123456789abcdef.wav").create().wasOk());
    const std::string linkedRoom = qv::orvela::core::makeUuid();
    // First case: the room folder itself is the link. The second, below, is a real room whose
    // binauralized folder is a link to the same place.
    ASSERT_TRUE(elsewhere.createSymbolicLink(room(linkedRoom), false));
    const std::string linkedRenders = makeRoom();
    ASSERT_TRUE(elsewhere.createSymbolicLink(room(linkedRenders).getChildFile("binauralized"), false));
    EXPECT_TRUE(adapter.deleteRoomFolder(linkedRoom));
    EXPECT_TRUE(adapter.deleteRoomFolder(linkedRenders));
    // Asks about the link itself. exists() follows links, so it would answer for the target
    // instead.
    EXPECT_FALSE(room(linkedRoom).isSymbolicLink());
    EXPECT_FALSE(room(linkedRenders).exists());
    EXPECT_TRUE(elsewhere.getChildFile("room.json").existsAsFile());
    EXPECT_TRUE(elsewhere.getChildFile("0123456789abcdef.wav").existsAsFile());
}

TEST_F(AppDataDirectory, DeletesOnlyRegularFilesOfTheProgramsOwnNames)
{
    const std::string id = makeRoom();
    const juce::File folder = room(id);
    // Sixteen lower-case hexadecimal digits and .wav, the form that deleteDry and deleteRender
    // accept.
    const std::string cache = "0123456789abcdef.wav";
    const juce::File outside = home.getFolder().getChildFile("outside");
    ASSERT_TRUE(outside.createDirectory());
    ASSERT_TRUE(outside.getChildFile("target.wav").replaceWithText("user's"));

    // Pairs a subfolder with the member function that deletes from it, so that all three deletions
    // go through the same checks.
    struct Case
    {
        const char* folder;
        bool (AppDataDirectoryAdapter::*erase)(const std::string&, const std::string&);
    };
    for (const Case& c : {Case{"dry", &AppDataDirectoryAdapter::deleteDry},
                          Case{"binauralized", &AppDataDirectoryAdapter::deleteRender},
                          Case{"samples", &AppDataDirectoryAdapter::deleteSample}})
    {
        SCOPED_TRACE(c.folder);
        const juce::File sub = folder.getChildFile(c.folder);
        ASSERT_TRUE(sub.createDirectory());
        ASSERT_TRUE(sub.getChildFile(cache).replaceWithText("render"));
        // This link to a file, the link to a folder and the real folder after it all carry
        // well-formed names, so only the type of the entry can cause the refusal.
        ASSERT_TRUE(
            outside.getChildFile("target.wav").createSymbolicLink(sub.getChildFile("1111111111111111.wav"), false));
        ASSERT_TRUE(outside.createSymbolicLink(sub.getChildFile("2222222222222222.wav"), false));
        ASSERT_TRUE(sub.getChildFile("3333333333333333.wav").createDirectory());

        // The inner parentheses are required: a call binds tighter than .*, so without them the
        // expression would not compile.
        EXPECT_TRUE((adapter.*c.erase)(id, cache));
        EXPECT_FALSE(sub.getChildFile(cache).exists());
        for (const char* kept : {"1111111111111111.wav", "2222222222222222.wav", "3333333333333333.wav"})
        {
            EXPECT_FALSE((adapter.*c.erase)(id, kept)) << kept;
            // exists() follows links, so for the two links this shows both that the link stayed
            // and that its target is still there.
            EXPECT_TRUE(sub.getChildFile(kept).exists()) << kept;
        }
        EXPECT_EQ(outside.getChildFile("target.wav").loadFileAsString(), "user's");
    }

    // Dry files and renders go only by the cache's name form; samples by the name the room gives.
    for (const char* name : {"notes.txt", "my take.wav", "0123456789ABCDEF.wav"})
    {
        // Each name misses the cache form in its own way: notes.txt has another extension, "my
        // take.wav" is not hexadecimal, and the last has the right length but upper-case letters.
        ASSERT_TRUE(folder.getChildFile("dry").getChildFile(name).replaceWithText("mine"));
        ASSERT_TRUE(folder.getChildFile("binauralized").getChildFile(name).replaceWithText("mine"));
        ASSERT_TRUE(folder.getChildFile("samples").getChildFile(name).replaceWithText("mine"));
        EXPECT_FALSE(adapter.deleteDry(id, name)) << name;
        EXPECT_FALSE(adapter.deleteRender(id, name)) << name;
        EXPECT_TRUE(folder.getChildFile("dry").getChildFile(name).existsAsFile()) << name;
        EXPECT_TRUE(folder.getChildFile("binauralized").getChildFile(name).existsAsFile()) << name;
        // deleteSample accepts the same three names, because the room decides what a sample is
        // called and the form of the name proves nothing.
        EXPECT_TRUE(adapter.deleteSample(id, name)) << name;
        EXPECT_FALSE(folder.getChildFile("samples").getChildFile(name).exists()) << name;
    }
}

// A write killed midway leaves its hidden temporary file, up to the size of a ten-minute sound.
// Only the writer's own temporaries of the program's own names go: a user's hidden file, a link
// and a temporary-looking name of someone else's file stay.
TEST_F(AppDataDirectory, RemovesTheTemporaryFilesThatAKilledWriteLeaves)
{
    const std::string id = makeRoom();
    const juce::File folder = room(id);
    const std::string sample = qv::orvela::core::makeUuid() + ".wav";
    // Asks JUCE for the hidden name a write would use, such as .room_temp1a2b3c.json for
    // room.json. The TemporaryFile object ends with the statement and its destructor deletes its
    // file, so the file may be created only after this returns.
    const auto temporaryOf = [](const juce::File& target)
    { return juce::TemporaryFile(target, juce::TemporaryFile::useHiddenFile).getFile(); };
    // own collects what the call must remove, kept what must survive it. Every target lands in
    // kept while its temporary lands in own, so removing a finished file would fail the test as
    // well.
    std::vector<juce::File> own;
    std::vector<juce::File> kept;
    for (const std::string& path :
         std::vector<std::string>{"room.json", "room-backup-1.json", "samples/" + sample, "dry/0123456789abcdef.wav",
                                  "binauralized/fedcba9876543210.wav"})
    {
        const juce::File target = folder.getChildFile(path);
        ASSERT_TRUE(target.create().wasOk()) << path;
        kept.push_back(target);
        own.push_back(temporaryOf(target));
    }
    // All hidden, and two even have the _temp part, but "my" is no sample identifier and "notes"
    // no cache name, so none is a temporary of a file the program writes.
    for (const char* path : {".hidden", "samples/.my_temp1a2b.wav", "dry/.notes_tempab.txt", "binauralized/.x"})
        kept.push_back(folder.getChildFile(path));
    for (const auto& file : own)
        ASSERT_TRUE(file.replaceWithText("half a sound")) << file.getFullPathName();
    // Starts after the five targets, which exist already; entries 5 to 8 are the four hidden paths
    // that still have to be created.
    for (std::size_t i = 5; i < kept.size(); ++i)
        ASSERT_TRUE(kept[i].replaceWithText("mine")) << kept[i].getFullPathName();
    // The name is a perfect temporary of a dry file, but the entry is a link to the home folder.
    // It is checked apart from kept because existsAsFile would be false for a link to a folder.
    const juce::File link = temporaryOf(folder.getChildFile("dry/1111111111111111.wav"));
    ASSERT_TRUE(home.getFolder().createSymbolicLink(link, false));

    // The set names files being written at this moment. Empty means none are, so every temporary
    // of the program's own names may go.
    EXPECT_TRUE(adapter.removeTemporaryFiles(id, {}));
    for (const auto& file : own)
        EXPECT_FALSE(file.exists()) << file.getFullPathName();
    for (const auto& file : kept)
        EXPECT_TRUE(file.existsAsFile()) << file.getFullPathName();
    EXPECT_TRUE(link.isSymbolicLink());
    EXPECT_TRUE(adapter.removeTemporaryFiles(makeRoom(), {})) << "a room without its folders has none";
    EXPECT_FALSE(adapter.removeTemporaryFiles("../" + id, {}));
}

// An import of this process may be writing a sound and its dry file as its room is opened again:
// the temporaries of those names are its writes under way, and stay; any other goes.
TEST_F(AppDataDirectory, KeepsTheTemporaryFilesOfNamesBeingWritten)
{
    const std::string id = makeRoom();
    const juce::File folder = room(id);
    // The upper-case extension matters: the temporary takes the extension of its target as it
    // stands, and must still be matched with the name given to the call.
    const std::string sample = qv::orvela::core::makeUuid() + ".WAV";
    const std::string crashed = qv::orvela::core::makeUuid() + ".wav";
    ASSERT_TRUE(folder.getChildFile("samples").createDirectory().wasOk());
    ASSERT_TRUE(folder.getChildFile("dry").createDirectory().wasOk());
    // Creates the file after the TemporaryFile object is gone, so that its destructor can't delete
    // what was just written. It returns a value, hence EXPECT and not ASSERT.
    const auto temporaryOf = [&folder](const std::string& path)
    {
        const juce::File file =
            juce::TemporaryFile(folder.getChildFile(path), juce::TemporaryFile::useHiddenFile).getFile();
        EXPECT_TRUE(file.replaceWithText("half a sound")) << path;
        return file;
    };
    // Both groups have well-formed names in the same folders. What separates them is whether the
    // target's name is in the set passed below.
    const juce::File writing[] = {temporaryOf("samples/" + sample), temporaryOf("dry/0123456789abcdef.wav")};
    const juce::File leftovers[] = {temporaryOf("samples/" + crashed), temporaryOf("dry/fedcba9876543210.wav"),
                                    temporaryOf("room.json")};

    // The set holds plain file names without their folder, and the one set serves for samples and
    // dry alike.
    EXPECT_TRUE(adapter.removeTemporaryFiles(id, {sample, "0123456789abcdef.wav"}));
    for (const auto& file : writing)
        EXPECT_TRUE(file.existsAsFile()) << file.getFullPathName();
    for (const auto& file : leftovers)
        EXPECT_FALSE(file.exists()) << file.getFullPathName();
}

TEST_F(AppDataDirectory, RenamesOnlyAFolderOntoAFreeIdentifier)
{
    const std::string from = makeRoom();
    const std::string taken = makeRoom();
    const std::string free = qv::orvela::core::makeUuid();
    ASSERT_TRUE(room(from).getChildFile("room.json").replaceWithText("{}"));

    // The refusals come first because the successful rename uses up the from folder. A rename that
    // replaced its target would destroy another room here.
    EXPECT_FALSE(adapter.renameRoomFolder(from, taken));
    // No folder has the free identifier yet, so there is nothing to rename.
    EXPECT_FALSE(adapter.renameRoomFolder(free, from));
    EXPECT_TRUE(adapter.renameRoomFolder(from, free));
    EXPECT_FALSE(room(from).exists());
    // The content has moved with the folder, so this was a rename and not a new empty room.
    EXPECT_EQ(room(free).getChildFile("room.json").loadFileAsString(), "{}");
}

TEST_F(AppDataDirectory, WritesTextWithWindowsLineEndsAndReadsItBack)
{
    const std::string id = makeRoom();
    // One of each line end: the lone \n gains a \r, the \r\n stays as it is and is not doubled to
    // \r\r\n, and the lone \r at the end is left alone. Seven bytes become eight.
    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "a\nb\r\nc\r"));
    juce::MemoryBlock bytes;
    // Reads the raw bytes, so that a conversion in readTextFile can't hide what was really
    // written.
    ASSERT_TRUE(room(id).getChildFile("room.json").loadFileAsData(bytes));
    EXPECT_EQ(bytes.toString().toStdString(), "a\r\nb\r\nc\r");
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("a\r\nb\r\nc\r"));
    EXPECT_EQ(room(id).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no temporary file left";

    // Edge cases of the same rule: a \n with nothing before it, and a \n right after a complete
    // \r\n. Five bytes become seven.
    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "\nx\r\n\n"));
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("\r\nx\r\n\r\n"));
    // The two escaped bytes are one UTF-8 character and must come back as the same bytes.
    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "caf\xC3\xA9"));
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("caf\xC3\xA9"));
    ASSERT_TRUE(room(id).getChildFile("sub").createDirectory());
    // The name is acceptable but belongs to a folder, so there is no text to return.
    EXPECT_FALSE(adapter.readTextFile(id, "sub").has_value());
}

// A room.json of gigabytes, or one that is a link to a device that never ends, must not be read
// whole: one byte past the largest room file is enough to tell it is none.
TEST_F(AppDataDirectory, ReadsNoMoreThanOneBytePastTheLargestRoomFile)
{
    const std::string id = makeRoom();
    const juce::File file = room(id).getChildFile("room.json");
    // The first size is exactly at the limit and must come back whole. The second is 4096 bytes
    // over and must be cut, yet still be recognisable as too large.
    for (const std::size_t size : {qv::orvela::core::kMaxRoomFileBytes, qv::orvela::core::kMaxRoomFileBytes + 4096})
    {
        // Each brace is one byte and the text has no line ends to convert, so the number of
        // characters is the size of the file.
        ASSERT_TRUE(file.replaceWithText(juce::String::repeatedString("{", static_cast<int>(size))));
        const auto text = adapter.readTextFile(id, "room.json");
        ASSERT_TRUE(text.has_value());
        // At the limit the smaller value is the size itself. Above it, the result is the limit
        // plus one byte, which a caller can tell from a file that just fits.
        EXPECT_EQ(text->size(), std::min(size, qv::orvela::core::kMaxRoomFileBytes + 1));
    }
#if JUCE_LINUX
    ASSERT_TRUE(file.deleteFile());
    ASSERT_TRUE(juce::File("/dev/zero").createSymbolicLink(file, true));
    // Whether a link is followed at all is the folder's rule; if it is, the read ends.
    if (const auto endless = adapter.readTextFile(id, "room.json"))
    {
        EXPECT_LE(endless->size(), qv::orvela::core::kMaxRoomFileBytes + 1);
    }
#endif
}

TEST_F(AppDataDirectory, WritingIntoAMissingRoomFolderLeavesNothingBehind)
{
    // Makes the root by hand, so the room folder is the one thing missing when the write is tried.
    ASSERT_TRUE(root().createDirectory());
    EXPECT_FALSE(adapter.writeTextFile(kForeignId, "room.json", "{}"));
    EXPECT_FALSE(room(kForeignId).exists());
    // Zero entries, hidden ones counted: the failed write made neither the room folder nor a
    // temporary file beside it.
    EXPECT_EQ(root().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(AppDataDirectory, AFailedWriteAtAnyStepKeepsThePreviousFile)
{
    for (const auto step : {AtomicFileWriter::Step::Open, AtomicFileWriter::Step::Write, AtomicFileWriter::Step::Flush,
                            AtomicFileWriter::Step::Replace})
    {
        // A fresh room for each step, so that the count of files below speaks for that step alone.
        const std::string id = makeRoom();
        ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "{\"name\": \"old\"}"));
        // The predicate is asked at the steps of a write, and answering true makes that step fail.
        // Both adapters work on the same disk, so the ordinary one can write the old file and read
        // it back.
        AppDataDirectoryAdapter failing([step](AtomicFileWriter::Step s) { return s == step; });

        EXPECT_FALSE(failing.writeTextFile(id, "room.json", std::string(100000, ' ') + "{\"name\": \"new\"}"));
        EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("{\"name\": \"old\"}"));
        // The one entry is room.json itself, so the failed attempt has cleared its temporary file
        // whichever step stopped it.
        EXPECT_EQ(room(id).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
            << "temporary file left after step " << static_cast<int>(step);
    }
}

TEST_F(AppDataDirectory, AWriteCutShortByTheFileSystemKeepsThePreviousFile)
{
    // A file-size limit cuts the write short the way a full disk does, and the file stream's
    // flush does not say so: the writer must notice before it replaces room.json.
    const std::string id = makeRoom();
    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "{\"name\": \"old\"}"));
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit limited = unlimited;
    // Lowers only the soft limit. The hard limit stays, so the old value can be restored without
    // special rights.
    limited.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    // The new text is 100015 bytes against a limit of 100. The result is stored and judged later,
    // because the limit covers every file this process writes, and an ASSERT that failed here
    // would return before it is lifted.
    const bool written = adapter.writeTextFile(id, "room.json", std::string(100000, ' ') + "{\"name\": \"new\"}");

    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("{\"name\": \"old\"}"));
    EXPECT_EQ(room(id).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(AppDataDirectory, ImportsCopyWithoutEverOverwriting)
{
    const std::string id = makeRoom();
    const juce::File source = home.getFolder().getChildFile("source.wav");
    ASSERT_TRUE(source.replaceWithText("new sound"));

    // The room has no samples folder yet, so the import makes it.
    EXPECT_TRUE(adapter.importSample(id, source.getFullPathName().toStdString(), "s.wav", core::neverCancelled()));
    EXPECT_EQ(room(id).getChildFile("samples/s.wav").loadFileAsString(), "new sound");
    ASSERT_TRUE(room(id).getChildFile("samples/s.wav").replaceWithText("user's sound"));
    // The name is taken, so the import fails and the file keeps its content. A sample's name says
    // nothing about its content, so the adapter can't assume that the two are the same sound.
    EXPECT_FALSE(adapter.importSample(id, source.getFullPathName().toStdString(), "s.wav", core::neverCancelled()));
    EXPECT_EQ(room(id).getChildFile("samples/s.wav").loadFileAsString(), "user's sound");
    EXPECT_FALSE(adapter.importSample(id, "/no/such/file.wav", "t.wav", core::neverCancelled()));
    EXPECT_FALSE(room(id).getChildFile("samples/t.wav").exists());
    EXPECT_TRUE(adapter.hasReadableSample(id, "s.wav"));
    EXPECT_FALSE(adapter.hasReadableSample(id, "t.wav"));

    ASSERT_TRUE(room(id).getChildFile("dry/d.wav").create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("dry/d.wav").replaceWithText("same content"));
    // Unlike importSample, this succeeds when the name is taken, and it keeps the file that is
    // there. The different text shows that nothing was copied.
    EXPECT_TRUE(adapter.importDry(id, source.getFullPathName().toStdString(), "d.wav"));
    EXPECT_EQ(room(id).getChildFile("dry/d.wav").loadFileAsString(), "same content");
    EXPECT_TRUE(adapter.importDry(id, source.getFullPathName().toStdString(), "e.wav"));
    EXPECT_EQ(room(id).getChildFile("dry/e.wav").loadFileAsString(), "new sound");

    // A render is named by its content as a dry file is.
    ASSERT_TRUE(room(id).getChildFile("binauralized/r.wav").create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("binauralized/r.wav").replaceWithText("same render"));
    EXPECT_TRUE(adapter.importRender(id, source.getFullPathName().toStdString(), "r.wav"));
    EXPECT_EQ(room(id).getChildFile("binauralized/r.wav").loadFileAsString(), "same render");
    // The source may lie inside the room itself: r.wav is copied to q.wav with the content it had.
    EXPECT_TRUE(
        adapter.importRender(id, room(id).getChildFile("binauralized/r.wav").getFullPathName().toStdString(), "q.wav"));
    EXPECT_EQ(room(id).getChildFile("binauralized/q.wav").loadFileAsString(), "same render");
    EXPECT_FALSE(adapter.importRender(id, "/no/such/render.wav", "p.wav"));
    EXPECT_FALSE(room(id).getChildFile("binauralized/p.wav").exists());

    AppDataDirectoryAdapter failing([](AtomicFileWriter::Step s) { return s == AtomicFileWriter::Step::Write; });
    EXPECT_FALSE(failing.importSample(id, source.getFullPathName().toStdString(), "u.wav", core::neverCancelled()));
    // The one entry is s.wav from the start of the test, so the failed import left neither u.wav
    // nor a temporary file.
    EXPECT_EQ(room(id).getChildFile("samples").getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(AppDataDirectory, PathsCreateTheirFoldersAndDeletesReportGoneFiles)
{
    // No room folder is made for this identifier: asking for a path creates the room folder and
    // the subfolder, but not the file itself.
    const std::string id = qv::orvela::core::makeUuid();
    EXPECT_EQ(adapter.getSamplePath(id, "a.wav"),
              room(id).getChildFile("samples/a.wav").getFullPathName().toStdString());
    EXPECT_TRUE(room(id).getChildFile("samples").isDirectory());
    EXPECT_EQ(adapter.getDryPath(id, "b.wav"), room(id).getChildFile("dry/b.wav").getFullPathName().toStdString());
    EXPECT_EQ(adapter.getRenderPath(id, "c.wav"),
              room(id).getChildFile("binauralized/c.wav").getFullPathName().toStdString());
    EXPECT_FALSE(room(id).getChildFile("samples/a.wav").exists());

    const std::string render = "0123456789abcdef.wav";
    ASSERT_TRUE(room(id).getChildFile("binauralized").getChildFile(render).create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("binauralized/c.wav").create().wasOk());
    // Listing is broader than deleting: c.wav and this hidden file don't have the cache form and
    // are listed all the same. Only the folder is left out.
    ASSERT_TRUE(room(id).getChildFile("binauralized/.hidden.tmp").create().wasOk());
    ASSERT_TRUE(room(id).getChildFile("binauralized/folder").createDirectory());
    const auto renders = adapter.listRenders(id);
    EXPECT_EQ(std::set<std::string>(renders.begin(), renders.end()),
              (std::set<std::string>{render, "c.wav", ".hidden.tmp"}));

    EXPECT_TRUE(adapter.deleteRender(id, render));
    EXPECT_FALSE(room(id).getChildFile("binauralized").getChildFile(render).exists());
    // The second deletion finds nothing and still succeeds, so a caller may repeat it.
    EXPECT_TRUE(adapter.deleteRender(id, render));
    EXPECT_TRUE(adapter.deleteSample(id, "never.wav"));
    // The name must have the cache form even for a missing file, since deleteDry would refuse any
    // other. The sample above needs no such form.
    EXPECT_TRUE(adapter.deleteDry(id, "fedcba9876543210.wav"));
}

TEST_F(AppDataDirectory, RefusesIdentifiersAndNamesThatWouldLeaveTheRoomFolder)
{
    const std::string id = makeRoom();
    ASSERT_TRUE(adapter.writeTextFile(id, "room.json", "{}"));
    const juce::File victim = home.getFolder().getChildFile("victim.txt");
    ASSERT_TRUE(victim.replaceWithText("keep me"));
    // Made before the snapshot so that samples is a real folder to climb out of. dry and
    // binauralized are left missing on purpose: a refused call that created them would change the
    // snapshot.
    ASSERT_TRUE(room(id).getChildFile("samples").createDirectory());
    const auto before = everything();
    // Serves twice: as a source that can be read, so that an import can't fail for want of one,
    // and as an absolute path among the bad names.
    const std::string source = victim.getFullPathName().toStdString();

    for (const std::string& badId :
         {std::string(), std::string("."), std::string(".."), std::string("../.."), std::string("/tmp"), id + "/..",
          std::string("3F1C9A2E-7B40-3D0E-9A6F-5C2B8E1D0A47")})
    {
        EXPECT_FALSE(adapter.createRoomFolder(badId)) << badId;
        EXPECT_FALSE(adapter.deleteRoomFolder(badId)) << badId;
        EXPECT_FALSE(adapter.renameRoomFolder(id, badId)) << badId;
        // The other identifier is valid in both renames, so each of the two arguments is shown to
        // be checked.
        EXPECT_FALSE(adapter.renameRoomFolder(badId, qv::orvela::core::makeUuid())) << badId;
        EXPECT_FALSE(adapter.writeTextFile(badId, "room.json", "{}")) << badId;
        EXPECT_FALSE(adapter.readTextFile(badId, "room.json").has_value()) << badId;
        // An empty string is the answer for a refused path. Nothing may be created on the way to
        // it, although the call makes folders for a good identifier.
        EXPECT_EQ(adapter.getSamplePath(badId, "a.wav"), "") << badId;
        EXPECT_FALSE(adapter.hasReadableSample(badId, "a.wav")) << badId;
        EXPECT_TRUE(adapter.listRenders(badId).empty()) << badId;
    }
    for (const std::string& badName : {std::string(), std::string("."), std::string(".."), std::string("../room.json"),
                                       std::string("../../../victim.txt"), source, std::string("..\\room.json")})
    {
        // The backslash name is refused too, although on Linux a backslash is an ordinary
        // character in a file name.
        EXPECT_FALSE(adapter.writeTextFile(id, badName, "x")) << badName;
        EXPECT_FALSE(adapter.readTextFile(id, badName).has_value()) << badName;
        EXPECT_FALSE(adapter.importSample(id, source, badName, core::neverCancelled())) << badName;
        EXPECT_FALSE(adapter.importDry(id, source, badName)) << badName;
        EXPECT_FALSE(adapter.importRender(id, source, badName)) << badName;
        EXPECT_FALSE(adapter.deleteSample(id, badName)) << badName;
        EXPECT_FALSE(adapter.deleteDry(id, badName)) << badName;
        EXPECT_FALSE(adapter.deleteRender(id, badName)) << badName;
        EXPECT_EQ(adapter.getSamplePath(id, badName), "") << badName;
        EXPECT_FALSE(adapter.hasReadableSample(id, badName)) << badName;
        EXPECT_EQ(adapter.getDryPath(id, badName), "") << badName;
        EXPECT_EQ(adapter.getRenderPath(id, badName), "") << badName;
    }
    // The snapshot catches entries that were added or removed but not rewritten ones, hence the
    // two content checks that follow.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(victim.loadFileAsString(), "keep me");
    EXPECT_EQ(adapter.readTextFile(id, "room.json"), std::optional<std::string>("{}"));
}

namespace
{

// Runs check with the rights of another user when the test runs as root (whom permissions do not
// bind), so that a folder's permissions are what decides; false when that user can't even reach
// the folder given, and check then did not run.
bool asAnotherUser(const juce::File& reach, const std::function<void()>& check)
{
    // Under an ordinary user nothing is switched and check runs with that user's own rights, which
    // permissions already bind.
    const bool root = ::geteuid() == 0;
    constexpr uid_t nobody = 65534;
    // Changes only the effective user. The real one stays root, which is what allows the switch
    // back below.
    if (root && ::seteuid(nobody) != 0)
        return false;
    // AT_EACCESS asks with the effective user. A plain access call would use the real user, still
    // root, and would answer yes too readily. For a folder, X_OK means the right to pass through
    // it.
    const bool reachable = ::faccessat(AT_FDCWD, reach.getFullPathName().toRawUTF8(), X_OK, AT_EACCESS) == 0;
    if (reachable)
        check();
    if (root)
    {
        // Must succeed, because the rest of the process would otherwise go on without root's
        // rights.
        EXPECT_EQ(::seteuid(0), 0);
    }
    return reachable;
}

} // namespace

// A read-only room was once told apart from nothing: a good sound refused there was called
// unsupported. The adapter tells a room that can't be written from one that can, as the rights
// of the process and its disk decide, and a linked folder of the room counts as one it can't
// write.
TEST_F(AppDataDirectory, TellsARoomThatCantBeWrittenFromOneThatCan)
{
    const std::string id = makeRoom();
    // Called for its side effect, like the next line: asking for a path creates the samples and
    // dry folders that the loop changes.
    adapter.getSamplePath(id, "a.wav");
    adapter.getDryPath(id, "b.wav");
    EXPECT_TRUE(adapter.canWriteRoom(id));
    EXPECT_FALSE(adapter.canWriteRoom(qv::orvela::core::makeUuid())) << "a room that is not there";
    EXPECT_FALSE(adapter.canWriteRoom("../..")) << "a refused identifier";

    // The empty name stands for the room folder itself, as getChildFile of an empty path gives the
    // same folder.
    for (const char* folder : {"", "samples", "dry"})
    {
        SCOPED_TRACE(folder);
        // Opens all three folders in each round. Another user doesn't own them and needs these
        // rights, and the folder closed below is then the only obstacle.
        ASSERT_EQ(::chmod(room(id).getFullPathName().toRawUTF8(), 0777), 0);
        ASSERT_EQ(::chmod(room(id).getChildFile("samples").getFullPathName().toRawUTF8(), 0777), 0);
        ASSERT_EQ(::chmod(room(id).getChildFile("dry").getFullPathName().toRawUTF8(), 0777), 0);
        // Both start at the value that would fail the test, so a check that never ran can't pass
        // for a good answer.
        bool writable = false;
        bool readOnly = true;
        const bool reached = asAnotherUser(room(id), [&] { writable = adapter.canWriteRoom(id); });
        // 0555 leaves reading and passing through allowed and takes away writing alone.
        ASSERT_EQ(::chmod(room(id).getChildFile(folder).getFullPathName().toRawUTF8(), 0555), 0);
        asAnotherUser(room(id), [&] { readOnly = adapter.canWriteRoom(id); });
        // Restored before the skip and the expectations, so the folder isn't left read-only when
        // the test ends early.
        ASSERT_EQ(::chmod(room(id).getChildFile(folder).getFullPathName().toRawUTF8(), 0777), 0);
        if (!reached)
        {
            GTEST_SKIP() << "no other user reaches the test's folder";
        }
        EXPECT_TRUE(writable);
        EXPECT_FALSE(readOnly);
    }

    const juce::File elsewhere = home.getFolder().getChildFile("elsewhere");
    // The new folder can be written by this user, so it is the link and not a missing right that
    // makes the answer false.
    ASSERT_TRUE(elsewhere.createDirectory());
    ASSERT_TRUE(room(id).getChildFile("dry").deleteRecursively());
    ASSERT_TRUE(elsewhere.createSymbolicLink(room(id).getChildFile("dry"), false));
    EXPECT_FALSE(adapter.canWriteRoom(id)) << "a linked folder is someone else's";
}

// The notices name the folder in the way: of the rooms folder, a room's folder and its three
// folders, the adapter calls exactly the read-only one unwritable. A folder not made yet is made in
// the room's folder, which answers for it; a linked one is never written.
TEST_F(AppDataDirectory, NamesTheOneFolderOfARoomThatCantBeWritten)
{
    using qv::orvela::core::RoomTreeFolder;
    const std::string id = makeRoom();
    adapter.getSamplePath(id, "a.wav");
    adapter.getDryPath(id, "b.wav");
    adapter.getRenderPath(id, "c.wav");
    const juce::File roomFolder = room(id);
    // Ties each value the adapter is asked about to the folder it stands for, outermost first. The
    // loops below use the position to match answers to folders.
    const std::vector<std::pair<RoomTreeFolder, juce::File>> folders{
        {RoomTreeFolder::Rooms, roomFolder.getParentDirectory()},
        {RoomTreeFolder::Room, roomFolder},
        {RoomTreeFolder::Samples, roomFolder.getChildFile("samples")},
        {RoomTreeFolder::Dry, roomFolder.getChildFile("dry")},
        {RoomTreeFolder::Renders, roomFolder.getChildFile("binauralized")},
    };
    // An ASSERT inside a lambda leaves only the lambda: googletest records the failure, but the
    // test itself goes on.
    const auto setMode = [](const juce::File& folder, mode_t mode)
    { ASSERT_EQ(::chmod(folder.getFullPathName().toRawUTF8(), mode), 0); };
    for (const auto& [readOnly, readOnlyFolder] : folders)
    {
        SCOPED_TRACE(readOnlyFolder.getFullPathName().toStdString());
        for (const auto& entry : folders)
            setMode(entry.second, 0777);
        // Permissions belong to each folder by itself, and 0555 still lets a user pass through.
        // Closing the rooms folder therefore doesn't make the rooms inside it read-only.
        setMode(readOnlyFolder, 0555);
        // Filled under the other user and judged after the switch back, since only the adapter's
        // questions need that user's rights.
        std::vector<bool> answers;
        const bool reached = asAnotherUser(roomFolder,
                                           [&]
                                           {
                                               for (const auto& entry : folders)
                                                   answers.push_back(adapter.canWriteFolder(id, entry.first));
                                           });
        for (const auto& entry : folders)
            setMode(entry.second, 0777);
        // Must come before the loop over the answers: if check never ran, the vector is empty and
        // indexing it would read past its end.
        if (!reached)
        {
            GTEST_SKIP() << "no other user reaches the test's folder";
        }
        // With samples read-only, the expected answers are true, true, false, true, true.
        for (std::size_t i = 0; i < folders.size(); ++i)
            EXPECT_EQ(answers[i], folders[i].first != readOnly) << "folder " << i;
    }

    EXPECT_FALSE(adapter.canWriteFolder("../..", RoomTreeFolder::Room)) << "a refused identifier";
    // The room folder is back at 0777 by now, so the missing samples folder could be made and
    // counts as writable.
    ASSERT_TRUE(roomFolder.getChildFile("samples").deleteRecursively());
    EXPECT_TRUE(adapter.canWriteFolder(id, RoomTreeFolder::Samples)) << "made in the room's folder when needed";
    const juce::File elsewhere = home.getFolder().getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.createDirectory());
    ASSERT_TRUE(roomFolder.getChildFile("dry").deleteRecursively());
    ASSERT_TRUE(elsewhere.createSymbolicLink(roomFolder.getChildFile("dry"), false));
    EXPECT_FALSE(adapter.canWriteFolder(id, RoomTreeFolder::Dry)) << "a linked folder is someone else's";
}

// Whether a sound to import can be read at all: a file that is gone or that this user may not
// read is told apart from one that is there but is no sound (a folder, a named pipe, which is
// not waited on).
TEST_F(AppDataDirectory, TellsAFileThatCantBeReadFromOneThatIsNoSound)
{
    const juce::File sound = home.getFolder().getChildFile("sound.wav");
    ASSERT_TRUE(sound.replaceWithText("riff"));
    const std::string path = sound.getFullPathName().toStdString();
    EXPECT_TRUE(adapter.canReadFile(path));
    EXPECT_FALSE(adapter.canReadFile(path + ".gone"));
    // A relative path is refused even though the home folder holds a file of that name, since its
    // meaning would depend on the current folder.
    EXPECT_FALSE(adapter.canReadFile("sound.wav")) << "a path that names no place";
    EXPECT_FALSE(adapter.canReadFile(""));
    const juce::File nowhere = home.getFolder().getChildFile("nowhere.wav");
    // Makes nowhere.wav a link to gone.wav, which doesn't exist.
    ASSERT_TRUE(sound.getSiblingFile("gone.wav").createSymbolicLink(nowhere, false));
    EXPECT_FALSE(adapter.canReadFile(nowhere.getFullPathName().toStdString())) << "a link that leads nowhere";
    // A folder counts as readable here: the question is only whether something is there and may be
    // read, not whether it is a sound.
    EXPECT_TRUE(adapter.canReadFile(home.getFolder().getFullPathName().toStdString()));
    const juce::File pipe = home.getFolder().getChildFile("pipe.wav");
    // The pipe has no writer, so an ordinary open for reading would wait without end. The answer
    // has to come without that wait.
    ASSERT_EQ(::mkfifo(pipe.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_TRUE(adapter.canReadFile(pipe.getFullPathName().toStdString()));

    // Lets the other user pass through the home folder, so that the file's own permissions are
    // what decides.
    ASSERT_EQ(::chmod(home.getFolder().getFullPathName().toRawUTF8(), 0755), 0);
    // Mode 0 takes the right to read from the owner too, so the check also holds when the test
    // runs as an ordinary user and nothing is switched.
    ASSERT_EQ(::chmod(sound.getFullPathName().toRawUTF8(), 0), 0);
    bool readable = true;
    if (!asAnotherUser(home.getFolder(), [&] { readable = adapter.canReadFile(path); }))
    {
        GTEST_SKIP() << "no other user reaches the test's folder";
    }
    EXPECT_FALSE(readable) << "a file nobody may read";
}
