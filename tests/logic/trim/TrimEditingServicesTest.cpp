/*
 * Tests the selected gesture tracker and the trim preview on a real room model, with the
 * directory, decoder, player and clip retirement replaced by in-memory doubles. The open room, the
 * selected index and the gesture's sound file decide what the tracker reports. The preview decodes
 * the tracker's sample path, cuts the range held in the draft and gives the player a raw pointer
 * to the result. The player does not own that excerpt, so the preview must keep it alive until a
 * swap is accepted and then pass it to the retirement.
 */
#include "core/editing/ISelectedGestureTracker.h"
#include "core/editing/ITrimDraft.h"
#include "core/editing/ITrimPreview.h"
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/ISamplePlayer.h"
#include "core/rendering/IClipRetirement.h"
#include "fakes/CoreJsonSerializer.h"
#include "logic/factory/Factory.h"

#include <gtest/gtest.h>

#include <map>

using namespace qv::orvela::core;

namespace
{

const std::string kServicesRoom = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

// Only sample paths matter to the tracker.
class PathDirectory : public IAppDataDirectory
{
public:
    // These overrides give fixed answers and touch no disk, so no test depends on files being
    // present.
    bool exists() override { return true; }
    bool beginFirstStart() override { return true; }
    bool recordFirstRoom(const std::string&) override { return true; }
    FirstStartRecord readFirstStart() override { return {}; }
    bool finishFirstStart() override { return true; }
    bool createRoomFolder(const std::string&) override { return true; }
    bool deleteRoomFolder(const std::string&) override { return true; }
    bool canDeleteRoomFolder(const std::string&) override { return true; }
    bool renameRoomFolder(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> listRoomFolders() override { return {}; }
    bool isLinkedRoomFolder(const std::string&) override { return false; }
    bool isSpecialFile(const std::string&, const std::string&) override { return false; }
    bool writeTextFile(const std::string&, const std::string&, const std::string&) override { return false; }
    std::optional<std::string> readTextFile(const std::string&, const std::string&) override { return {}; }
    bool importSample(const std::string&, const std::string&, const std::string&, const ICancellation&) override
    {
        return false;
    }
    bool deleteSample(const std::string&, const std::string&) override { return true; }
    bool hasReadableSample(const std::string&, const std::string&) override { return true; }
    // The tests spell out this same layout in expected paths and decoder keys, so a change here
    // has to be made there too.
    std::string getSamplePath(const std::string& room, const std::string& name) override
    {
        return "/rooms/" + room + "/samples/" + name;
    }
    std::string getDryPath(const std::string&, const std::string&) override { return {}; }
    bool importDry(const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteDry(const std::string&, const std::string&) override { return true; }
    std::string getRenderPath(const std::string&, const std::string&) override { return {}; }
    bool importRender(const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteRender(const std::string&, const std::string&) override { return true; }
    std::vector<std::string> listRenders(const std::string&) override { return {}; }
    std::vector<std::string> listSamples(const std::string&) override { return {}; }
    std::vector<std::string> listDry(const std::string&) override { return {}; }
    bool removeTemporaryFiles(const std::string&, const std::set<std::string>&) override { return true; }
};

// Looks up clips in a map owned by the test. Because map and counter are references, a test can
// add files after the decoder has moved into the preview and read the counter after the preview is
// gone. Both must outlive the decoder.
class ServicesMapDecoder : public IAudioDecoder
{
public:
    explicit ServicesMapDecoder(std::map<std::string, AudioClip>& f, int& d) : files(f), decodes(d) {}
    std::optional<AudioClip> decode(const std::string& path) override
    {
        // Counted before the lookup, so a failed attempt counts as well.
        ++decodes;
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<AudioClip>(found->second);
    }

    // As a real decoder reads a header: no decode, counted apart.
    std::optional<double> readDurationSeconds(const std::string& path) override
    {
        ++headerReads;
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<double>(found->second.getDuration());
    }

    // Lives in the decoder itself, unlike the decode counter, so it can only be read while the
    // preview that owns the decoder exists.
    int headerReads = 0;

private:
    std::map<std::string, AudioClip>& files;
    int& decodes;
};

class RecordingPlayer : public ISamplePlayer
{
public:
    bool setBinauralClip(const AudioClip* clip) override
    {
        // A refused swap leaves the current clip as it was: false means that the player still uses
        // the old one.
        if (dropSwaps)
            return false;
        current = clip;
        return true;
    }
    bool setDryClip(const AudioClip*) override { return true; }
    void startAt(std::size_t) override {}
    void play() override {}
    void togglePlay() override {}
    void stopAt(std::size_t) override {}
    void stop() override { ++stops; }
    bool isPlaying() const override { return false; }
    float getPlayhead() const override { return 0.0f; }

    // Not owned. It stays valid only as long as the preview or the retirement holds the clip.
    const AudioClip* current = nullptr;
    bool dropSwaps = false;
    int stops = 0;
};

// Holding the shared pointers keeps retired clips alive, so a test can compare their addresses
// without one being reused by a later excerpt.
class RecordingRetirement : public IClipRetirement
{
public:
    void retire(std::shared_ptr<const AudioClip> clip) override
    {
        // Null is dropped so that the size of the list counts real clips only.
        if (clip != nullptr)
            retired.push_back(std::move(clip));
    }
    std::vector<std::shared_ptr<const AudioClip>> retired;
};

class ChangeCounter : public ISelectedGestureTracker::Listener
{
public:
    void selectedGestureChanged() override { ++changes; }
    int changes = 0;
};

// Starts with no room open and two gestures without a sound: index 0 is "Bee", index 1 is "Wind".
// "Bee" never gets a sound in these tests, so selecting index 0 is the way to track nothing.
class TrimEditing : public ::testing::Test
{
protected:
    TrimEditing()
    {
        model.addGesture("Bee", 60);
        model.addGesture("Wind", 62);
        Factory factory;
        tracker = factory.createSelectedGestureTracker(model.getGestureCollection(), model.getRoomId(),
                                                       std::make_unique<PathDirectory>());
        tracker->addListener(&counter);
        draft = factory.createTrimDraft();
    }
    // Members are destroyed in reverse order, so the counter would go before the tracker that
    // still lists it. It has to be removed here, while both exist.
    ~TrimEditing() override { tracker->removeListener(&counter); }

    // Brings the tracker to its full state: a room, a sound in gesture 1, and that gesture
    // selected. Leave out one of the three and nothing is tracked.
    void openWithSelectedSound()
    {
        model.getRoomId().set(kServicesRoom);
        model.getGesture(1).getSoundfile().set("wind.wav");
        model.getSelectedIndex().set(1);
    }

    // Declared before the tracker, which is built on references into the model and so must be
    // destroyed first.
    RoomModel model{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    std::unique_ptr<ISelectedGestureTracker> tracker;
    std::unique_ptr<ITrimDraft> draft;
    ChangeCounter counter;
};

} // namespace

TEST_F(TrimEditing, TracksTheSelectedGestureOnlyWhileARoomIsOpenAndItHasASound)
{
    EXPECT_EQ(tracker->getSelectedGesture(), nullptr);
    model.getSelectedIndex().set(1);
    EXPECT_EQ(tracker->getSelectedGesture(), nullptr) << "no room open";
    model.getRoomId().set(kServicesRoom);
    EXPECT_EQ(tracker->getSelectedGesture(), nullptr) << "no sound yet";
    EXPECT_EQ(tracker->getRoomId(), "");
    EXPECT_EQ(tracker->getSamplePath(), "");

    // Taken right before the change, because the earlier steps may have notified too.
    const int before = counter.changes;
    model.getGesture(1).getSoundfile().set("wind.wav");
    EXPECT_EQ(counter.changes, before + 1) << "a sound arriving in the selected gesture is heard";
    EXPECT_EQ(tracker->getSelectedGesture(), &model.getGesture(1));
    EXPECT_EQ(tracker->getRoomId(), kServicesRoom);
    EXPECT_EQ(tracker->getSamplePath(), "/rooms/" + kServicesRoom + "/samples/wind.wav");

    model.getSelectedIndex().set(0);
    EXPECT_EQ(tracker->getSelectedGesture(), nullptr);
    // A listener left on the old gesture's sound file would bring a path back here.
    model.getGesture(1).getSoundfile().set("other.wav");
    EXPECT_EQ(tracker->getSamplePath(), "") << "the unselected gesture is no longer followed";
}

TEST_F(TrimEditing, ForgetsARemovedGestureWithoutTouchingIt)
{
    openWithSelectedSound();
    model.removeGesture(1); // destroys the gesture whose sound file was followed
    EXPECT_EQ(tracker->getSelectedGesture(), nullptr);
    EXPECT_EQ(tracker->getSamplePath(), "");
    // The new gesture takes over index 1, so the tracker must not mix it up with the removed one.
    model.addGesture("Rain", 64);
    model.getGesture(1).getSoundfile().set("rain.wav");
    // Passing through index 0 makes the last set a real change of value, whichever index the
    // removal left selected.
    model.getSelectedIndex().set(1);
    model.getSelectedIndex().set(0);
    model.getSelectedIndex().set(1);
    EXPECT_EQ(tracker->getSamplePath(), "/rooms/" + kServicesRoom + "/samples/rain.wav");
}

TEST_F(TrimEditing, PreviewHandsTheCutExcerptToThePlayerAndRetiresTheOneItReplaces)
{
    openWithSelectedSound();
    std::map<std::string, AudioClip> files;
    // One channel of 4800 frames at 48000 per second, which is 0.1 s.
    files.emplace(tracker->getSamplePath(), AudioClip({std::vector<float>(4800, 0.5f)}, 48000.0));
    int decodes = 0;
    RecordingPlayer player;
    RecordingRetirement retirement;
    {
        // The block ends the preview's life before the player and the retirement, so the checks
        // after it see what its destruction did.
        auto preview = Factory().createTrimPreview(std::make_unique<ServicesMapDecoder>(files, decodes), player,
                                                   retirement, *tracker, *draft);
        draft->setTrim(0.0f, 0.5f);
        preview->startPreview();
        ASSERT_NE(player.current, nullptr);
        // Half of 4800 frames is 2400, or 0.05 s.
        EXPECT_EQ(player.current->getNumFrames(), 2400u);
        EXPECT_FLOAT_EQ(preview->getPreviewDuration().get(), 0.05f);
        const AudioClip* first = player.current;

        draft->setTrim(0.0f, 0.25f);
        preview->startPreview();
        EXPECT_EQ(decodes, 1) << "the source is decoded once per path";
        // Retired only on the second start, when the new excerpt had taken the first one's place
        // in the player.
        ASSERT_EQ(retirement.retired.size(), 1u);
        EXPECT_EQ(retirement.retired[0].get(), first);

        // A dropped swap leaves the player on the clip it had, which must not be retired.
        player.dropSwaps = true;
        // The whole file would give 0.1 s, but since the swap is refused the duration must stay at
        // the 0.025 s of the 1200 frames still in the player.
        draft->setTrim(0.0f, 1.0f);
        preview->startPreview();
        EXPECT_EQ(retirement.retired.size(), 1u);
        EXPECT_FLOAT_EQ(preview->getPreviewDuration().get(), 0.025f);
        // The destructor clears the player through the same swap call, which would be refused if
        // this stayed set.
        player.dropSwaps = false;

        // Start equal to end gives no frames, so the player keeps its excerpt and nothing is
        // retired.
        draft->setTrim(0.5f, 0.5f);
        preview->startPreview(); // empty range: nothing changes
        EXPECT_EQ(retirement.retired.size(), 1u);
    }
    EXPECT_EQ(player.current, nullptr);
    EXPECT_GE(player.stops, 1);
    // The first and second excerpts. The third never reached the player and so is not among them.
    EXPECT_EQ(retirement.retired.size(), 2u) << "the last excerpt is retired, not freed";
}

// The trim editor's time readout read 00:00.00 / 00:00.00 until the preview had played once: it
// counts against the selected part's length, known before anything plays, from the file's header.
TEST_F(TrimEditing, SelectionDurationFollowsTheRangeAndTheSoundWithoutDecoding)
{
    std::map<std::string, AudioClip> files;
    int decodes = 0;
    RecordingPlayer player;
    RecordingRetirement retirement;
    auto decoder = std::make_unique<ServicesMapDecoder>(files, decodes);
    // Taken before the move so that the header reads can be counted later.
    ServicesMapDecoder& reads = *decoder;
    auto preview = Factory().createTrimPreview(std::move(decoder), player, retirement, *tracker, *draft);
    EXPECT_EQ(preview->getSelectionDuration().get(), 0.0f) << "nothing tracked";

    // Added after the preview was built. 96000 frames at 48000 per second give the 2 s.
    files.emplace("/rooms/" + kServicesRoom + "/samples/wind.wav",
                  AudioClip({std::vector<float>(96000, 0.5f)}, 48000.0)); // 2 s
    // The preview is not called here: the new length has to reach it through the tracker's
    // notification.
    openWithSelectedSound();
    EXPECT_FLOAT_EQ(preview->getSelectionDuration().get(), 2.0f);

    // The range covers half of the file: 0.5 * 2 s = 1 s.
    draft->setTrim(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(preview->getSelectionDuration().get(), 1.0f);
    draft->setTrim(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(preview->getSelectionDuration().get(), 0.0f);

    Gesture& gesture = *tracker->getSelectedGesture();
    // Writes the gesture's stored trim, which is separate from the draft until loadFrom copies it
    // over.
    gesture.getTrim().trimStart->set(0.0f);
    gesture.getTrim().trimEnd->set(0.125f);
    draft->loadFrom(gesture.getTrim()); // as the dialog does when it opens
    // An eighth of 2 s. Loading a draft must update the length just as setTrim does.
    EXPECT_FLOAT_EQ(preview->getSelectionDuration().get(), 0.25f);

    EXPECT_EQ(decodes, 0) << "no sound is decoded for its length";
    // The range changed three times after the sound was tracked, so the file's length has to be
    // kept and not read again for each change.
    EXPECT_EQ(reads.headerReads, 1) << "one header read per sound";
    EXPECT_EQ(preview->getPreviewDuration().get(), 0.0f) << "nothing has been cut for the player";
}

TEST_F(TrimEditing, PreviewDoesNothingWithoutAReadableTrackedSound)
{
    std::map<std::string, AudioClip> files;
    int decodes = 0;
    RecordingPlayer player;
    RecordingRetirement retirement;
    auto preview = Factory().createTrimPreview(std::make_unique<ServicesMapDecoder>(files, decodes), player, retirement,
                                               *tracker, *draft);
    preview->startPreview();
    // Without a tracked gesture there is no path, and the start ends before the decoder is asked.
    EXPECT_EQ(decodes, 0);
    openWithSelectedSound(); // selected, but the file cannot be read
    preview->startPreview();
    // The path is now known, so one decode is tried. It finds no entry in the empty map, and
    // player and duration stay as they were.
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(player.current, nullptr);
    EXPECT_EQ(preview->getPreviewDuration().get(), 0.0f);
}
