#include "PluginProcessorTestSupport.h"

#include "audio/plugin/PluginProcessor.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/units/ProgramConstants.h"
#include "platform/AudioDecoderAdapter.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using qv::orvela::AppDataDirectoryAdapter;
using qv::orvela::PluginProcessor;
using qv::orvela::test::createRoom;
using qv::orvela::test::ProcessorEnvironment;
using qv::orvela::test::pumpMessagesUntil;
using qv::orvela::test::readRoomFile;
using qv::orvela::test::roomFolder;
using qv::orvela::test::savedState;

// Collects what the instance writes to the framework's log while it is alive.
class CapturedLog : public juce::Logger
{
public:
    CapturedLog() { juce::Logger::setCurrentLogger(this); }
    ~CapturedLog() override { juce::Logger::setCurrentLogger(nullptr); }

    std::vector<std::string> lines;

private:
    void logMessage(const juce::String& message) override { lines.push_back(message.toStdString()); }
};

// A state block whose last byte sits right before a page that cannot be read: a read past the
// end of the block, by even one byte, ends the test program at once.
class GuardedBlock
{
public:
    explicit GuardedBlock(const std::string& bytes)
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        mappedBytes = (bytes.size() / page + 2) * page;
        void* mapped = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        base = static_cast<char*>(mapped);
        char* guard = base + mappedBytes - page;
        if (mprotect(guard, page, PROT_NONE) != 0)
            throw std::runtime_error("mprotect failed");
        data = guard - bytes.size();
        std::memcpy(data, bytes.data(), bytes.size());
    }

    ~GuardedBlock() { munmap(base, mappedBytes); }

    GuardedBlock(const GuardedBlock&) = delete;
    GuardedBlock& operator=(const GuardedBlock&) = delete;

    const void* get() const { return data; }

private:
    char* base = nullptr;
    char* data = nullptr;
    std::size_t mappedBytes = 0;
};

// Every file and folder below the application data folder, with each file's content, so a test
// can tell whether anything on disk changed.
std::vector<std::string> snapshotAppData()
{
    std::vector<std::string> entries;
    const auto root = AppDataDirectoryAdapter::getAppDataRoot();
    for (const auto& entry : juce::RangedDirectoryIterator(root, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto& file = entry.getFile();
        auto line = file.getRelativePathFrom(root).toStdString();
        // Only a regular file is read: opening a named pipe would wait for a writer.
        if (std::filesystem::is_regular_file(file.getFullPathName().toStdString()))
            line += " = " + file.loadFileAsString().toStdString();
        entries.push_back(line);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

class PluginProcessorState : public ::testing::Test
{
protected:
    // A room open in the processor with an edit not yet written (its master gain at -4.5 dB), and
    // another room on disk; their identifiers, the open one's first.
    std::pair<std::string, std::string> openARoomBesideAnother()
    {
        std::string otherId;
        {
            PluginProcessor maker;
            otherId = createRoom(maker.getRoomModel(), "Recalled");
        }
        const auto openId = createRoom(processor->getRoomModel(), "Open");
        processor->getRoomModel().getMasterGain().set(-4.5f);
        return {openId, otherId};
    }

    ProcessorEnvironment environment;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
};

TEST_F(PluginProcessorState, WithNoRoomOpenSavesAnEmptyStateAndWritesNothing)
{
    juce::MemoryBlock block("left over", 9);
    processor->getStateInformation(block);
    EXPECT_EQ(block.getSize(), 0u);
    EXPECT_FALSE(AppDataDirectoryAdapter::getAppDataRoot().exists());
}

TEST_F(PluginProcessorState, SavesExactlyTheOpenRoomsIdentifierAfterRewritingItsRoomFile)
{
    const auto roomId = createRoom(processor->getRoomModel(), "Before");
    ASSERT_EQ(roomId.size(), 36u);
    processor->getRoomModel().getName().set("After");
    processor->getRoomModel().getWidth().set(7.5f);

    EXPECT_EQ(savedState(*processor), roomId);
    const auto file = readRoomFile(roomId);
    EXPECT_NE(file.find("\"After\""), std::string::npos);
    EXPECT_EQ(file.find("\"Before\""), std::string::npos);
    EXPECT_NE(file.find("7.5"), std::string::npos);
}

TEST_F(PluginProcessorState, LeavesTheRoomFileAloneWhileAnotherInstanceHoldsTheRoom)
{
    const auto roomId = createRoom(processor->getRoomModel(), "Held elsewhere");
    ASSERT_FALSE(roomId.empty());
    const auto before = readRoomFile(roomId);
    processor->getEditorState().roomInUse->set(true);
    processor->getRoomModel().getName().set("Changed by the watcher");

    EXPECT_EQ(savedState(*processor), roomId);
    EXPECT_EQ(readRoomFile(roomId), before);
}

TEST_F(PluginProcessorState, ReportsAFailedRoomFileWriteAndStillSavesTheIdentifier)
{
    struct Case
    {
        const char* name;
        void (*breakRoom)(const juce::File& folder);
    };
    const Case cases[] = {
        {"room folder deleted elsewhere", [](const juce::File& folder) { folder.deleteRecursively(); }},
        {"room.json replaced by a folder",
         [](const juce::File& folder)
         {
             folder.getChildFile("room.json").deleteFile();
             folder.getChildFile("room.json").getChildFile("inside").create();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto roomId = createRoom(processor->getRoomModel(), c.name);
        ASSERT_FALSE(roomId.empty());
        const auto folder = roomFolder(roomId);
        c.breakRoom(folder);
        const auto before = snapshotAppData();

        CapturedLog log;
        EXPECT_EQ(savedState(*processor), roomId);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(roomId), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("room.json"), std::string::npos) << log.lines[0];
        // No folder is made up for a vanished room and no temporary file is left behind.
        EXPECT_EQ(snapshotAppData(), before);
    }
}

TEST_F(PluginProcessorState, RestoringTheSavedStateInANewInstanceReopensTheSameRoom)
{
    const auto roomId = createRoom(processor->getRoomModel(), "Session room");
    processor->getRoomModel().getDepth().set(9.0f);
    processor->getRoomModel().addGesture("Swoosh", 64);
    const auto state = savedState(*processor);
    processor.reset();

    PluginProcessor restored;
    restored.setStateInformation(state.data(), static_cast<int>(state.size()));
    EXPECT_EQ(restored.getRoomModel().getRoomId().get(), std::optional<std::string>(roomId));
    EXPECT_EQ(restored.getRoomModel().getName().get(), "Session room");
    EXPECT_EQ(restored.getRoomModel().getDepth().get(), 9.0f);
    ASSERT_EQ(restored.getRoomModel().getGestureCount(), 1u);
    EXPECT_EQ(restored.getRoomModel().getGesture(0).getName().get(), "Swoosh");
    EXPECT_EQ(savedState(restored), roomId);
}

// A session whose room can't be opened must not come up silently empty: the reason waits in the
// editor state for the editor to tell, the room's folder is left as it was, and the state handed
// back still names the room, so that the session finds it once it can be opened again.
TEST_F(PluginProcessorState, ARestoredRoomThatCannotBeOpenedLeavesTheReasonAndStaysTheSessionsRoom)
{
    std::string damagedId;
    std::string goneId;
    std::string pipeId;
    std::string folderId;
    std::string linkedId;
    std::string linkedNowhereId;
    {
        PluginProcessor maker;
        damagedId = createRoom(maker.getRoomModel(), "Damaged");
        goneId = createRoom(maker.getRoomModel(), "Gone");
        pipeId = createRoom(maker.getRoomModel(), "Pipe");
        folderId = createRoom(maker.getRoomModel(), "Folder");
        linkedId = createRoom(maker.getRoomModel(), "Linked");
        linkedNowhereId = createRoom(maker.getRoomModel(), "Linked nowhere");
    }
    // A room folder that is a link: to a folder elsewhere, whose contents could be copied in, and
    // to a place that does not exist, which has no contents to copy.
    const juce::File elsewhere = roomFolder(linkedId).getParentDirectory().getParentDirectory().getChildFile("away");
    ASSERT_TRUE(roomFolder(linkedId).moveFileTo(elsewhere));
    ASSERT_TRUE(elsewhere.createSymbolicLink(roomFolder(linkedId), false));
    ASSERT_TRUE(roomFolder(linkedNowhereId).deleteRecursively());
    ASSERT_TRUE(elsewhere.getSiblingFile("gone").createSymbolicLink(roomFolder(linkedNowhereId), false));
    ASSERT_TRUE(roomFolder(damagedId).getChildFile("room.json").replaceWithText("{\"name\": \"Damaged\", \"gest"));
    ASSERT_TRUE(roomFolder(goneId).deleteRecursively());
    // A named pipe for room.json used to stop the host for good in open(), waiting for a writer.
    const juce::File pipe = roomFolder(pipeId).getChildFile("room.json");
    ASSERT_TRUE(pipe.deleteFile());
    ASSERT_EQ(::mkfifo(pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const juce::File folder = roomFolder(folderId).getChildFile("room.json");
    ASSERT_TRUE(folder.deleteFile() && folder.createDirectory());
    const auto before = snapshotAppData();
    const struct
    {
        const std::string& roomId;
        const std::string& reason;
    } cases[] = {{damagedId, qv::orvela::core::kRoomFileDamagedText},
                 {goneId, qv::orvela::core::kRoomFileMissingText},
                 {pipeId, qv::orvela::core::kRoomFileNotAFileText},
                 {folderId, qv::orvela::core::kRoomFileNotAFileText},
                 {linkedId, qv::orvela::core::kRoomFolderLinkedText},
                 {linkedNowhereId, qv::orvela::core::kRoomFolderLinkBrokenText}};
    for (const auto& c : cases)
    {
        PluginProcessor restored;
        restored.setStateInformation(c.roomId.data(), static_cast<int>(c.roomId.size()));
        EXPECT_FALSE(restored.getRoomModel().getRoomId().get().has_value());
        EXPECT_EQ(restored.getEditorState().roomRestoreProblem->get(), c.reason);
        EXPECT_EQ(restored.getEditorState().sessionRoomProblem->get(), c.reason);
        EXPECT_EQ(savedState(restored), c.roomId);
        EXPECT_EQ(savedState(restored), c.roomId) << "a second save";
        EXPECT_EQ(snapshotAppData(), before);
    }

    // A room that opens leaves nothing to tell.
    const auto roomId = createRoom(processor->getRoomModel(), "Fine");
    PluginProcessor restored;
    restored.setStateInformation(roomId.data(), static_cast<int>(roomId.size()));
    EXPECT_EQ(restored.getRoomModel().getRoomId().get(), std::optional<std::string>(roomId));
    EXPECT_EQ(restored.getEditorState().roomRestoreProblem->get(), "");
    EXPECT_EQ(restored.getEditorState().sessionRoomProblem->get(), "");
}

// The session's room that can't be opened stays the session's room until the user opens or makes
// another; the room open before the restore is written and closed rather than shown in its place;
// and once the room can be opened, restoring the same state opens it.
TEST_F(PluginProcessorState, AnUnopenedSessionRoomIsNamedUntilARoomOpens)
{
    std::string sessionId;
    std::string otherId;
    {
        PluginProcessor maker;
        sessionId = createRoom(maker.getRoomModel(), "Session");
        maker.getRoomModel().addGesture("Kept", 62);
        ASSERT_TRUE(AppDataDirectoryAdapter().writeTextFile(sessionId, "room.json", maker.getRoomModel().toJson()));
        otherId = createRoom(maker.getRoomModel(), "Other");
    }
    const auto sessionFolder = roomFolder(sessionId);
    const auto movedAway = sessionFolder.getSiblingFile("moved-away");
    ASSERT_TRUE(sessionFolder.moveFileTo(movedAway));

    auto& room = processor->getRoomModel();
    const auto openId = createRoom(room, "Open before");
    room.addGesture("Only in memory", 61);
    processor->setStateInformation(sessionId.data(), static_cast<int>(sessionId.size()));
    EXPECT_FALSE(room.getRoomId().get().has_value()) << "no other room stands in for the session's";
    EXPECT_EQ(room.getGestureCount(), 0u);
    EXPECT_NE(readRoomFile(openId).find("\"Only in memory\""), std::string::npos) << "written before it closed";
    EXPECT_EQ(savedState(*processor), sessionId);
    EXPECT_EQ(processor->getEditorState().roomRestoreProblem->get(), qv::orvela::core::kRoomFileMissingText);

    // The room comes back: the same state opens it, with its gestures. The reason no editor told
    // meanwhile is untrue now: an editor opened later must not show it.
    ASSERT_TRUE(movedAway.moveFileTo(sessionFolder));
    processor->setStateInformation(sessionId.data(), static_cast<int>(sessionId.size()));
    EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(sessionId));
    ASSERT_EQ(room.getGestureCount(), 1u);
    EXPECT_EQ(room.getGesture(0).getName().get(), "Kept");
    EXPECT_EQ(processor->getEditorState().sessionRoomProblem->get(), "");
    EXPECT_EQ(processor->getEditorState().roomRestoreProblem->get(), "");
    EXPECT_EQ(savedState(*processor), sessionId);

    // Gone again, and the user opens another room: that one is the session's now.
    processor->setStateInformation(otherId.data(), static_cast<int>(otherId.size()));
    ASSERT_TRUE(sessionFolder.moveFileTo(movedAway));
    processor->setStateInformation(sessionId.data(), static_cast<int>(sessionId.size()));
    EXPECT_EQ(savedState(*processor), sessionId);
    qv::orvela::core::Factory factory;
    factory
        .createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(),
                          std::make_unique<qv::orvela::AudioDecoderAdapter>(), nullptr, room,
                          *processor->getEditorState().roomInUse)
        ->loadRoom(otherId);
    EXPECT_EQ(savedState(*processor), otherId);
    EXPECT_EQ(processor->getEditorState().sessionRoomProblem->get(), "");
}

// The standalone program's "Reset to default state" ends its instance and builds a new one with
// no saved state: the new one is handed the room the old one's session named (open, or named by
// a restore that could not open it), so that its editor can open it again. Plug-in instances are
// each on their own.
TEST_F(PluginProcessorState, TheStandalonesNextInstanceIsHandedTheRoomTheLastOneNamed)
{
    const auto makeInstance = [](juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin(type);
        auto made = std::make_unique<PluginProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        return made;
    };
    constexpr auto standalone = juce::AudioProcessor::wrapperType_Standalone;
    auto first = makeInstance(standalone);
    EXPECT_EQ(first->getReplacedInstanceRoomId(), std::nullopt) << "the program's first instance";
    const auto roomId = createRoom(first->getRoomModel(), "Last");
    first.reset();

    auto second = makeInstance(standalone);
    EXPECT_EQ(second->getReplacedInstanceRoomId(), std::optional<std::string>(roomId));
    const std::string gone = "0d6f3f9e-4f7a-4c39-9a59-3c3c1e1d2b7a";
    second->setStateInformation(gone.data(), static_cast<int>(gone.size()));
    second.reset();
    EXPECT_EQ(makeInstance(standalone)->getReplacedInstanceRoomId(), std::optional<std::string>(gone));

    auto plugIn = makeInstance(juce::AudioProcessor::wrapperType_VST3);
    createRoom(plugIn->getRoomModel(), "Plug-in room");
    plugIn.reset();
    EXPECT_EQ(makeInstance(juce::AudioProcessor::wrapperType_VST3)->getReplacedInstanceRoomId(), std::nullopt);
}

// A host that recalls a state replaces the open room: edits the autosave has not written yet (it
// waits for the model to rest) must reach the open room's file first, whichever room is recalled.
TEST_F(PluginProcessorState, RestoringAStateWritesTheOpenRoomsLatestEditsFirst)
{
    std::string otherId;
    {
        PluginProcessor maker;
        otherId = createRoom(maker.getRoomModel(), "Recalled");
    }
    ASSERT_FALSE(otherId.empty());
    for (const bool sameRoom : {false, true})
    {
        SCOPED_TRACE(sameRoom ? "the open room recalled" : "another room recalled");
        auto& room = processor->getRoomModel();
        const auto openId = createRoom(room, sameRoom ? "Same" : "Left");
        ASSERT_FALSE(openId.empty());
        room.addGesture("Just added", 61);
        const auto* added = &room.getGesture(room.getGestureCount() - 1);
        room.getMasterGain().set(-4.5f);
        const std::string& recalled = sameRoom ? openId : otherId;
        processor->setStateInformation(recalled.data(), static_cast<int>(recalled.size()));

        EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(recalled));
        const auto file = readRoomFile(openId);
        EXPECT_NE(file.find("\"Just added\""), std::string::npos) << file;
        EXPECT_NE(file.find("-4.5"), std::string::npos) << file;
        ASSERT_EQ(room.getGestureCount(), sameRoom ? 1u : 0u);
        if (sameRoom)
        {
            EXPECT_EQ(&room.getGesture(0), added) << "the open room was read back: its gestures are copies, "
                                                     "and work under way on them is lost";
        }
        EXPECT_EQ(processor->getEditorState().roomRestoreProblem->get(), "");
    }
}

// As the room menu does: a room whose edits can't be written is not left, and the editor says why
// (a recall of the open room itself has nothing to tell).
TEST_F(PluginProcessorState, ARoomThatCantBeWrittenStaysOpenWhenAStateNamesAnother)
{
    std::string otherId;
    {
        PluginProcessor maker;
        otherId = createRoom(maker.getRoomModel(), "Recalled");
    }
    auto& room = processor->getRoomModel();
    const auto openId = createRoom(room, "Unwritable");
    ASSERT_FALSE(openId.empty());
    room.addGesture("Only in memory", 61);
    const auto roomFile = roomFolder(openId).getChildFile("room.json");
    ASSERT_TRUE(roomFile.deleteFile());
    ASSERT_TRUE(roomFile.getChildFile("inside").create()); // a write can't replace a folder

    processor->setStateInformation(openId.data(), static_cast<int>(openId.size()));
    EXPECT_EQ(processor->getEditorState().roomRestoreProblem->get(), "");
    processor->setStateInformation(otherId.data(), static_cast<int>(otherId.size()));
    EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(openId));
    ASSERT_EQ(room.getGestureCount(), 1u);
    EXPECT_EQ(room.getGesture(0).getName().get(), "Only in memory");
    EXPECT_EQ(processor->getEditorState().roomRestoreProblem->get(), qv::orvela::core::kOpenRoomNotSavedText);

    // Once the room can be written again, the next recall goes through.
    ASSERT_TRUE(roomFile.deleteRecursively());
    processor->setStateInformation(otherId.data(), static_cast<int>(otherId.size()));
    EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(otherId));
    EXPECT_NE(readRoomFile(openId).find("\"Only in memory\""), std::string::npos);
}

// Some hosts save and restore states on a thread of their own, while the message loop runs the
// editor, the clocks and the autosave on the room. Such a call may do its work only while the
// message thread waits: with the message thread held in a callback of its own, the host's call
// must not get done until the loop turns again, and then it must do all of its work.
TEST_F(PluginProcessorState, AHostThreadsStateCallsWaitForTheMessageThreadThenDoTheirWork)
{
    const auto [openId, otherId] = openARoomBesideAnother();
    ASSERT_FALSE(openId.empty());
    ASSERT_FALSE(otherId.empty());
    auto& room = processor->getRoomModel();
    std::string saved;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"getStateInformation", [&] { saved = savedState(*processor); }},
        {"setStateInformation",
         [&] { processor->setStateInformation(otherId.data(), static_cast<int>(otherId.size())); }}};
    for (const auto& [name, call] : calls)
    {
        SCOPED_TRACE(name);
        std::atomic<bool> done{false};
        std::thread host(
            [&call, &done]
            {
                call();
                done = true;
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(done) << "the call did its work while the message thread was busy elsewhere";
        EXPECT_TRUE(pumpMessagesUntil([&done] { return done.load(); }, 20000));
        host.join();
    }
    EXPECT_EQ(saved, openId);
    EXPECT_NE(readRoomFile(openId).find("-4.5"), std::string::npos) << "the open room's edit was not written";
    EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(otherId));
}

// A thread that is being stopped can't wait for the message thread (the stop would wait for good
// on a busy one): its calls neither open nor write anything, and the host keeps the open room.
TEST_F(PluginProcessorState, AStoppingHostThreadChangesNothingAndStillNamesTheOpenRoom)
{
    const auto [openId, otherId] = openARoomBesideAnother();
    ASSERT_FALSE(openId.empty());
    ASSERT_FALSE(otherId.empty());
    auto& room = processor->getRoomModel();
    const auto before = snapshotAppData();

    class StoppingHost : public juce::Thread
    {
    public:
        StoppingHost(PluginProcessor& instance, const std::string& recalled)
            : juce::Thread("stopping host"),
              processor(instance),
              otherId(recalled)
        {
        }

        void run() override
        {
            signalThreadShouldExit();
            saved = savedState(processor);
            processor.setStateInformation(otherId.data(), static_cast<int>(otherId.size()));
        }

        PluginProcessor& processor;
        std::string otherId;
        std::string saved;
    } host(*processor, otherId);
    host.startThread();
    // The message loop does not turn meanwhile: the calls give up rather than wait for it.
    ASSERT_TRUE(host.waitForThreadToExit(20000));

    EXPECT_EQ(host.saved, openId);
    EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(openId));
    EXPECT_EQ(snapshotAppData(), before) << "a file was written, or the other room opened";
}

// Runs call on a thread of a host's, while the message thread stays busy elsewhere (it is the
// test's own and does not turn its loop meanwhile): the call gives up waiting for it.
void callFromAHostThreadWhileTheMessageThreadIsBusy(const std::function<void()>& call)
{
    std::thread host(call);
    host.join();
}

// A restore that could not get the message thread in time is done later. By then the host may
// have restored another state on the message thread: the newest must stay, and every saved
// state must name the room that is or will be open.
TEST_F(PluginProcessorState, ARestoreThatWaitedNeitherUndoesANewerOneNorGoesUnnamed)
{
    const auto [openId, waitedId] = openARoomBesideAnother();
    std::string newerId;
    {
        PluginProcessor maker;
        newerId = createRoom(maker.getRoomModel(), "Newer");
    }
    ASSERT_FALSE(openId.empty());
    ASSERT_FALSE(waitedId.empty());
    ASSERT_FALSE(newerId.empty());
    auto& room = processor->getRoomModel();

    callFromAHostThreadWhileTheMessageThreadIsBusy(
        [&] { processor->setStateInformation(waitedId.data(), static_cast<int>(waitedId.size())); });
    EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(openId));
    EXPECT_EQ(savedState(*processor), waitedId) << "a session saved now must reopen the room that waits";

    processor->setStateInformation(newerId.data(), static_cast<int>(newerId.size()));
    EXPECT_EQ(savedState(*processor), newerId);
    qv::orvela::test::pumpMessagesFor(500);
    EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(newerId)) << "the older restore undid the newer";
    EXPECT_EQ(savedState(*processor), newerId);
}

// A loop that is quitting takes no more messages: a restore asked for from a host's thread then
// never opens its room, and no saved state may name that room.
TEST_F(PluginProcessorState, ARestoreThatCanNeverRunIsNamedNowhere)
{
    const auto [openId, otherId] = openARoomBesideAnother();
    ASSERT_FALSE(openId.empty());
    ASSERT_FALSE(otherId.empty());
    juce::MessageManager::getInstance()->stopDispatchLoop();
    std::string saved;
    callFromAHostThreadWhileTheMessageThreadIsBusy(
        [&]
        {
            processor->setStateInformation(otherId.data(), static_cast<int>(otherId.size()));
            saved = savedState(*processor);
        });
    EXPECT_EQ(saved, openId);
    EXPECT_EQ(savedState(*processor), openId);
    EXPECT_EQ(processor->getRoomModel().getRoomId().get(), std::optional<std::string>(openId));
}

TEST_F(PluginProcessorState, EmptyStatesChangeNothing)
{
    const auto roomId = createRoom(processor->getRoomModel(), "Stays open");
    const char bytes[] = "0123";
    processor->setStateInformation(nullptr, 0);
    processor->setStateInformation(bytes, 0);
    processor->setStateInformation(nullptr, 36);
    EXPECT_EQ(processor->getRoomModel().getRoomId().get(), std::optional<std::string>(roomId));
    EXPECT_EQ(processor->getRoomModel().getName().get(), "Stays open");
}

TEST_F(PluginProcessorState, OpensARoomOnlyFromAWellFormedIdentifierAndNeverReadsPastTheBlock)
{
    // A stored room with a render that no gesture of it needs: loading the room would purge it.
    std::string roomId;
    {
        PluginProcessor maker;
        roomId = createRoom(maker.getRoomModel(), "Stored");
    }
    ASSERT_FALSE(roomId.empty());
    const auto stale = roomFolder(roomId).getChildFile("binauralized").getChildFile("00000000deadbeef.wav");
    ASSERT_TRUE(stale.create());
    const auto before = snapshotAppData();

    auto withVersion1 = roomId;
    withVersion1[14] = '1';
    struct Case
    {
        const char* name;
        std::string bytes;
        int size;
    };
    const std::vector<Case> cases{
        {"identifier with a terminating zero", roomId + std::string(1, '\0'), 37},
        {"identifier with a line end", roomId + "\n", 37},
        {"identifier after a blank", " " + roomId, 37},
        {"identifier in braces", "{" + roomId + "}", 38},
        {"identifier cut short", roomId.substr(0, 35), 35},
        {"undersized block of an identifier", roomId, 10},
        {"version-1 identifier", withVersion1, 36},
        {"path of the same length", "../../../../../../../../../../../tmp", 36},
        {"36 zero bytes", std::string(36, '\0'), 36},
        {"36 bytes of 0xff", std::string(36, '\xff'), 36},
        {"a file name", "room.json", 9},
        {"oversized block starting with an identifier", roomId + std::string(1 << 20, 'x'), 36 + (1 << 20)},
        {"negative size with no zero byte before the end", roomId, -1},
        {"most negative size", roomId, INT_MIN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const GuardedBlock block(c.bytes);
        processor->setStateInformation(block.get(), c.size);
        EXPECT_FALSE(processor->getRoomModel().getRoomId().get().has_value());
        EXPECT_EQ(snapshotAppData(), before);
    }

    // The same guarded layout with the identifier alone opens the room.
    const GuardedBlock exact(roomId);
    processor->setStateInformation(exact.get(), 36);
    EXPECT_EQ(processor->getRoomModel().getRoomId().get(), std::optional<std::string>(roomId));
    EXPECT_EQ(processor->getRoomModel().getName().get(), "Stored");
}

} // namespace
