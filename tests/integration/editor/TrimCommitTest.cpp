/*
 * Commits trim drafts against real files in a temporary home and compares the dry folder, the
 * gesture's four trim values and its decoded clip before and after. The fixture creates the room's
 * folder, writes a stereo sound and imports it, so a test starts with one dry file at trim 0 to 1
 * without fades. Committers are built per call, with hooks that fail one step of writing the dry
 * file or room.json, or with a decoder that reads nothing. The tests hold the commit to one rule:
 * file, clip and trim values change together or stay, and the replaced file goes only after
 * room.json was saved.
 */
#include "SoundFileFixtures.h"

#include "core/editing/ISoundfileImporter.h"
#include "core/editing/ITrimCommitter.h"
#include "core/editing/TrimDraft.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "editor/panels/AudioFileConverterAdapter.h"
#include "editor/panels/AudioTrimmerAdapter.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/JsonSerializerAdapter.h"

#include <gtest/gtest.h>

using namespace qv::orvela;
using namespace qv::orvela::test;

namespace
{

// Serves as the folder name under the app data root as well as the identifier, so the model, the
// folder and each commit must be given this same string.
const std::string kCommitRoom = "5d0b6f8e-2c1a-4e7b-8f3d-9a4c6b2e1f70";

// Reads nothing back. Paired with the real trimmer it lets the new dry file be written and makes
// just the decoding of the result fail.
class UnreadableDecoder : public core::IAudioDecoder
{
public:
    std::optional<core::AudioClip> decode(const std::string&) override { return std::nullopt; }
};

class TrimCommit : public ::testing::Test
{
protected:
    // The folder and the room identifier come before the import: the importer refuses to work
    // while the model has no room identifier, and the sample and dry file need a folder to go to.
    TrimCommit()
    {
        AppDataDirectoryAdapter().createRoomFolder(kCommitRoom);
        model.getRoomId().set(kCommitRoom);
        model.addGesture("Bee", 60);
        const juce::File source = home.getFolder().getChildFile("bee.wav");
        juce::WavAudioFormat wav;
        // A constant 0.5 in 1000 frames makes the later checks plain arithmetic: a frame divided
        // by 0.5 is the gain the fade gave it, and trim positions turn into frames by a factor of
        // 1000.
        writeSoundFile(wav, source, std::vector<std::vector<float>>(2, std::vector<float>(1000, 0.5f)), 48000.0, 24);
        core::Factory factory;
        auto importer = factory.createSoundfileImporter(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            makeAudioTrimmerAdapter(), std::make_unique<AudioFileConverterAdapter>(), model);
        // The rate and channel count are claims about the file and have to agree with what was
        // written above, or the import is refused.
        importer->importSoundfile(gesture(), pathOf(source), 48000.0f, 2);
    }

    core::Gesture& gesture() { return model.getGesture(0); }
    juce::File dryFolder() const
    {
        return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(kCommitRoom).getChildFile("dry");
    }
    std::string samplePath()
    {
        return AppDataDirectoryAdapter().getSamplePath(kCommitRoom, gesture().getSoundfile().get());
    }

    // Builds the name from the sound, the key and the four trim values held at the time of the
    // call, so calling it before and after a commit gives the old and the new name. It takes the
    // gesture as an argument so that one loaded from room.json can be named too.
    std::string dryNameOf(core::Gesture& g) const
    {
        const core::GestureTrim& trim = g.getTrim();
        return core::FileNameGenerator().makeDryFileName(g.getSoundfile().get(), g.getKey().get(),
                                                         trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(),
                                                         trim.fadeOut->get());
    }

    // Each hook reaches one writer: faults goes to the trimmer and so to the dry file,
    // roomFileFaults to the directory behind the room saver and so to room.json. The committer's
    // own directory adapter gets no hook. With the defaults nothing fails.
    std::unique_ptr<core::ITrimCommitter> committer(AtomicFileWriter::FaultHook faults = {},
                                                    std::unique_ptr<core::IAudioDecoder> decoder = nullptr,
                                                    AtomicFileWriter::FaultHook roomFileFaults = {})
    {
        core::Factory factory;
        // An empty std::function converts to false, which picks the constructor without a hook.
        auto trimmer = faults ? std::make_unique<AudioTrimmerAdapter>(factory, std::move(faults))
                              : std::make_unique<AudioTrimmerAdapter>(factory);
        auto roomFiles = roomFileFaults ? std::make_unique<AppDataDirectoryAdapter>(std::move(roomFileFaults))
                                        : std::make_unique<AppDataDirectoryAdapter>();
        return factory.createTrimCommitter(std::make_unique<AppDataDirectoryAdapter>(), std::move(trimmer),
                                           decoder ? std::move(decoder) : std::make_unique<AudioDecoderAdapter>(),
                                           factory.createRoomSaver(std::move(roomFiles), model));
    }

    // Gives an empty text when there is no room.json yet, so that "unchanged" can be checked even
    // before a first save.
    std::string roomFileText() { return AppDataDirectoryAdapter().readTextFile(kCommitRoom, "room.json").value_or(""); }

    std::vector<float> trimValues()
    {
        const core::GestureTrim& trim = gesture().getTrim();
        return {trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(), trim.fadeOut->get()};
    }

    // Declared first, so it is constructed before the model and draft and destroyed after them.
    TemporaryHome home;
    core::RoomModel model{std::make_unique<JsonSerializerAdapter>()};
    core::TrimDraft draft;
};

} // namespace

TEST_F(TrimCommit, WritesTheFadedPartUnderItsNewNameAndRemovesTheReplacedFile)
{
    // Makes sure the import in the constructor worked before the commit is judged.
    ASSERT_NE(gesture().getDryClip(), nullptr);
    // Start and end are given the wrong way round on purpose; the gesture is expected to hold them
    // in order, as 0.25 and 0.75.
    draft.setTrim(0.75f, 0.25f);
    draft.setFades(0.1f, 0.2f);
    ASSERT_EQ(committer()->commit(gesture(), kCommitRoom, samplePath(), draft), std::nullopt);

    EXPECT_EQ(trimValues(), (std::vector<float>{0.25f, 0.75f, 0.1f, 0.2f}));
    EXPECT_EQ(folderContents(dryFolder()), std::vector<std::string>{dryNameOf(gesture())});
    const auto& clip = gesture().getDryClip();
    ASSERT_NE(clip, nullptr);
    // Frames 250 to 750 of 1000 remain, which is 500. The fade-in of 0.1 covers 50 of these, so
    // frame 25 has half of 0.5; the fade-out of 0.2 covers the last 100, from frame 400, so frame
    // 450 has half again. Frame 200 lies between the fades and keeps the full level.
    ASSERT_EQ(clip->getNumFrames(), 500u);
    EXPECT_EQ(clip->getChannel(0)[0], 0.0f);
    EXPECT_NEAR(clip->getChannel(1)[25], 0.25f, 1.0e-6f);
    EXPECT_NEAR(clip->getChannel(0)[200], 0.5f, 1.0e-6f);
    EXPECT_NEAR(clip->getChannel(0)[450], 0.25f, 1.0e-6f);
    EXPECT_FLOAT_EQ(gesture().getDryDuration().get(), 500.0f / 48000.0f);
}

// With the same values the new dry file has the same name as the old one, so removing the
// "replaced" file after writing would delete the file just written.
TEST_F(TrimCommit, RecommittingUnchangedSettingsKeepsTheDryFile)
{
    draft.loadFrom(gesture().getTrim());
    ASSERT_EQ(committer()->commit(gesture(), kCommitRoom, samplePath(), draft), std::nullopt);
    EXPECT_EQ(folderContents(dryFolder()), std::vector<std::string>{dryNameOf(gesture())});
}

TEST_F(TrimCommit, AFailedWriteKeepsTheOldDryFileClipAndTrimValues)
{
    const auto before = folderContents(dryFolder());
    // Kept to compare the pointer itself: after a failure the gesture must hold the very same
    // clip, not an equal one read again.
    const auto oldClip = gesture().getDryClip();
    draft.setTrim(0.1f, 0.9f);
    for (const auto failing : {AtomicFileWriter::Step::Open, AtomicFileWriter::Step::Write,
                               AtomicFileWriter::Step::Flush, AtomicFileWriter::Step::Replace})
    {
        // The hook answers true for the one step that is to fail, and a new committer is needed
        // for each because the hook is handed over at construction.
        auto failingCommitter = committer([failing](AtomicFileWriter::Step step) { return step == failing; });
        EXPECT_EQ(failingCommitter->commit(gesture(), kCommitRoom, samplePath(), draft),
                  core::SoundfileProblem::NotWritten);
        EXPECT_EQ(folderContents(dryFolder()), before);
        EXPECT_EQ(trimValues(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}));
        EXPECT_EQ(gesture().getDryClip(), oldClip);
    }
    // A missing sample cannot be cut at all, which is no matter of disk space.
    EXPECT_EQ(committer()->commit(gesture(), kCommitRoom, "/nowhere/sample.wav", draft),
              core::SoundfileProblem::Unreadable);
    EXPECT_EQ(folderContents(dryFolder()), before);
    // The sample is spoilt first and deleted second, as its content can only be replaced while it
    // is there. Both count as an unreadable source, not as a failed write.
    ASSERT_TRUE(juce::File(samplePath()).replaceWithText("no longer a sound"));
    EXPECT_EQ(committer()->commit(gesture(), kCommitRoom, samplePath(), draft), core::SoundfileProblem::Unreadable);
    ASSERT_TRUE(juce::File(samplePath()).deleteFile());
    EXPECT_EQ(committer()->commit(gesture(), kCommitRoom, samplePath(), draft), core::SoundfileProblem::Unreadable);
    EXPECT_EQ(folderContents(dryFolder()), before);
}

TEST_F(TrimCommit, AnUnreadableResultKeepsTrimValuesAndDryClipTogether)
{
    const auto before = folderContents(dryFolder());
    const auto oldClip = gesture().getDryClip();
    draft.setTrim(0.1f, 0.9f);
    // A dry file that was written but can't be read back is reported like a failed write, and the
    // gesture keeps its old values and clip.
    EXPECT_EQ(committer({}, std::make_unique<UnreadableDecoder>())->commit(gesture(), kCommitRoom, samplePath(), draft),
              core::SoundfileProblem::NotWritten);
    EXPECT_EQ(trimValues(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(gesture().getDryClip(), oldClip);
    EXPECT_EQ(folderContents(dryFolder()), before) << "the old file stays and the new one is not left behind";
}

TEST_F(TrimCommit, NamesTheNewFileAfterTheValuesTheGestureReallyHolds)
{
    // A -0.0 already held (from an older room) stays, because set ignores an equal +0.0.
    gesture().getTrim().fadeIn->set(0.5f);
    // Needs the 0.5 before it: straight from the default 0.0, an equal -0.0 would be ignored and
    // the gesture would go on holding +0.0.
    gesture().getTrim().fadeIn->set(-0.0f);
    draft.setTrim(0.0f, 0.5f);
    draft.setFades(0.0f, 0.0f);
    ASSERT_EQ(committer()->commit(gesture(), kCommitRoom, samplePath(), draft), std::nullopt);
    EXPECT_TRUE(dryFolder().getChildFile(dryNameOf(gesture())).existsAsFile());
}

// The old dry file goes only once room.json names the new trim: killed at any step, the program
// finds the dry file that its room.json names (a file left over goes when the room next opens).
TEST_F(TrimCommit, DeletesTheOldDryFileOnlyOnceRoomJsonNamesTheNewTrim)
{
    const std::string oldDry = dryNameOf(gesture());
    draft.setTrim(0.2f, 0.8f);
    for (const auto failing : {AtomicFileWriter::Step::Open, AtomicFileWriter::Step::Write,
                               AtomicFileWriter::Step::Flush, AtomicFileWriter::Step::Replace})
    {
        const std::string before = roomFileText();
        auto failingSave = committer({}, nullptr, [failing](AtomicFileWriter::Step step) { return step == failing; });
        // Moves the start on by 0.01 in each pass (about 0.21, 0.22, 0.23, 0.24), so each commit
        // has a dry file name of its own and can't pass by finding the last one.
        draft.setTrim(draft.getTrimStart() + 0.01f, 0.8f);
        // A failed save of room.json doesn't fail the commit: the gesture takes the new trim,
        // while the file on disk still names the old one. That is why both dry files must exist
        // afterwards.
        ASSERT_EQ(failingSave->commit(gesture(), kCommitRoom, samplePath(), draft), std::nullopt);
        EXPECT_EQ(roomFileText(), before);
        EXPECT_TRUE(dryFolder().getChildFile(oldDry).existsAsFile()) << "the saved room still names it";
        EXPECT_TRUE(dryFolder().getChildFile(dryNameOf(gesture())).existsAsFile());
    }

    // The dry file of the last failed save, with the start near 0.24. The next commit replaces it
    // and, as its save succeeds, may delete it.
    const std::string previousDry = dryNameOf(gesture());
    draft.setTrim(0.3f, 0.7f);
    ASSERT_EQ(committer()->commit(gesture(), kCommitRoom, samplePath(), draft), std::nullopt);
    // A second model reads the stored text, so the comparison is with what is on disk and not with
    // the values in memory.
    core::RoomModel saved{std::make_unique<JsonSerializerAdapter>()};
    saved.loadJson(roomFileText());
    ASSERT_EQ(saved.getGestureCount(), 1u);
    EXPECT_EQ(dryNameOf(saved.getGesture(0)), dryNameOf(gesture())) << "room.json names the new trim";
    EXPECT_FALSE(dryFolder().getChildFile(previousDry).existsAsFile());
}
