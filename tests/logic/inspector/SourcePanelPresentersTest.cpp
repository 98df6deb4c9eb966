/*
 * Checks what the source panel shows for the chosen sound: its imported name, its waveform and
 * whether Trim is offered. Two observable values, the room id and the sound's stored file name,
 * drive the presenters, which react when either one changes. For the waveform, the fake directory
 * turns both into a path and the fake decoder looks that path up in a map, so map keys must follow
 * the directory's path format. Trim also depends on whether the file can be read, which is not
 * observable and is looked at again on a clock tick. The fakes refer to containers owned by the
 * test, which therefore must outlive the presenter.
 */
#include "logic/inspector/SourceFileNameLabelPresenter.h"
#include "logic/inspector/SourceWaveformPresenter.h"
#include "logic/inspector/TrimButtonEnablePresenter.h"

#include "core/model/AudioClip.h"
#include "core/model/RoomModel.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/units/ProgramConstants.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeDisabledReason.h"
#include "tests/fakes/FakeEnableable.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeSourceWaveform.h"
#include "tests/fakes/ListenerCountingValue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

// Two different ids let the same file name lead to two different paths, so a test can tell whether
// the room is taken into account.
const std::string kRoomA = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
const std::string kRoomB = "9b2d4c61-0e3f-4a8b-b1c7-2d5e6f708192";

// Sample paths of a rooms folder; everything else is unused here.
class SamplePathDirectory : public IAppDataDirectory
{
public:
    bool exists() override { return true; }
    bool beginFirstStart() override { return true; }
    bool recordFirstRoom(const std::string&) override { return true; }
    FirstStartRecord readFirstStart() override { return {}; }
    bool finishFirstStart() override { return true; }
    bool createRoomFolder(const std::string&) override { return false; }
    bool deleteRoomFolder(const std::string&) override { return false; }
    bool canDeleteRoomFolder(const std::string&) override { return false; }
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
    bool deleteSample(const std::string&, const std::string&) override { return false; }
    // Every sample counts as readable here; the derived class below overrides this to make files
    // disappear.
    bool hasReadableSample(const std::string&, const std::string&) override { return true; }
    // Tests build their map keys in this same form, for example "/rooms/" + id + "/samples/s.wav".
    // A change here has to be made there too, or each lookup misses.
    std::string getSamplePath(const std::string& roomId, const std::string& name) override
    {
        return "/rooms/" + roomId + "/samples/" + name;
    }
    std::string getDryPath(const std::string&, const std::string&) override { return {}; }
    bool importDry(const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteDry(const std::string&, const std::string&) override { return false; }
    std::string getRenderPath(const std::string&, const std::string&) override { return {}; }
    bool importRender(const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteRender(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> listRenders(const std::string&) override { return {}; }
    std::vector<std::string> listSamples(const std::string&) override { return {}; }
    std::vector<std::string> listDry(const std::string&) override { return {}; }
    bool removeTemporaryFiles(const std::string&, const std::set<std::string>&) override { return true; }
};

// Sample files that can be read are those the test lists.
class ReadableSamples : public SamplePathDirectory
{
public:
    // The set is kept by reference, not copied, so a test can edit it afterwards and the next
    // query sees the change. In names(names) the outer name is the member and the inner one the
    // parameter.
    explicit ReadableSamples(const std::set<std::string>& names) : names(names) {}
    bool hasReadableSample(const std::string&, const std::string& name) override { return names.count(name) != 0; }

private:
    const std::set<std::string>& names;
};

// Decodes the files the test put in its map; every other path fails.
class SourceMapDecoder : public IAudioDecoder
{
public:
    // Both arguments are held by reference: files added later can still be found, and the list of
    // requests stays readable after the decoder has been handed over.
    explicit SourceMapDecoder(const std::map<std::string, AudioClip>& files, std::vector<std::string>& decoded)
        : files(files),
          decoded(decoded)
    {
    }
    std::optional<AudioClip> decode(const std::string& path) override
    {
        // Noted before the lookup, so failed requests are listed too and an empty list means that
        // decoding was never tried.
        decoded.push_back(path);
        const auto found = files.find(path);
        // The hit is wrapped in an optional so that both branches have one type; the caller gets a
        // copy of the clip and the map keeps its own.
        return found == files.end() ? std::nullopt : std::optional<AudioClip>(found->second);
    }

private:
    const std::map<std::string, AudioClip>& files;
    std::vector<std::string>& decoded;
};

// Holds everything the presenter is given by reference, so it must be declared before the
// presenter in a test and outlive it.
struct WaveformFixture
{
    std::unique_ptr<IPresenter> makePresenter()
    {
        auto view = std::make_unique<FakeSourceWaveform>();
        // Taken before the view is moved away. It points into the latest presenter made and must
        // not be used once that one is gone.
        waveform = view.get();
        return Factory().createSourceWaveformPresenter(std::move(view), std::make_unique<SamplePathDirectory>(),
                                                       std::make_unique<SourceMapDecoder>(files, decoded), roomId,
                                                       soundfile);
    }

    std::map<std::string, AudioClip> files;
    std::vector<std::string> decoded;
    ListenerCountingValue<std::optional<std::string>> roomId{std::nullopt};
    ListenerCountingValue<std::string> soundfile{""};
    FakeSourceWaveform* waveform = nullptr;
};

} // namespace

TEST(SourceFileNameLabelPresenter, ShowsTheImportedNameOfTheSound)
{
    RoomModel room(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    // The first field is the name to show and the third is the stored name by which the sound is
    // looked up, so "a1.wav" must come out as "rain.wav".
    room.addSample({"rain.wav", 48000.0f, "a1.wav", 2});
    room.addSample({"Bell.aif", 48000.0f, "b2.aif", 1});
    ListenerCountingValue<std::string> soundfile("a1.wav");
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& shown = *label;
    auto presenter = Factory().createSourceFileNameLabelPresenter(std::move(label), room, soundfile);
    EXPECT_EQ(shown.getText(), "rain.wav");

    soundfile.set("b2.aif");
    EXPECT_EQ(shown.getText(), "Bell.aif");
    soundfile.set("unknown.wav"); // a sound the pool does not know
    EXPECT_EQ(shown.getText(), "");
    // Goes back to a known sound first, so that the empty text below comes from clearing the sound
    // and not from the unknown one before it.
    soundfile.set("a1.wav");
    soundfile.set(""); // no sound
    EXPECT_EQ(shown.getText(), "");

    presenter.reset();
    EXPECT_EQ(soundfile.getListenerCount(), 0u);
}

TEST(SourceWaveformPresenter, ShowsEveryChannelOfTheUntrimmedSample)
{
    WaveformFixture f;
    const std::string path = "/rooms/" + kRoomA + "/samples/s.wav";
    f.files.emplace(path, AudioClip({{0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f}}, 48000.0));
    f.roomId.set(kRoomA);
    f.soundfile.set("s.wav");
    // Room and sound are set beforehand, so the one decode expected below is the one made at
    // creation.
    const auto presenter = f.makePresenter();

    EXPECT_EQ(f.decoded, std::vector<std::string>{path});
    EXPECT_EQ(f.waveform->getChannels(), (std::vector<std::vector<float>>{{0.1f, 0.2f, 0.3f}, {-0.1f, -0.2f, -0.3f}}));
}

TEST(SourceWaveformPresenter, AnythingThatCannotBeShownGivesAnEmptyWaveform)
{
    WaveformFixture f;
    f.files.emplace("/rooms/" + kRoomA + "/samples/s.wav", AudioClip({{0.5f}}, 48000.0));
    // One channel holding no samples: it decodes successfully, yet has to show as no channels at
    // all and not as one empty channel.
    f.files.emplace("/rooms/" + kRoomA + "/samples/empty.wav", AudioClip(std::vector<std::vector<float>>(1), 48000.0));
    const auto presenter = f.makePresenter();
    EXPECT_TRUE(f.decoded.empty()); // no room, no sound: nothing to decode
    EXPECT_TRUE(f.waveform->getChannels().empty());

    f.soundfile.set("s.wav"); // a sound but no room
    EXPECT_TRUE(f.waveform->getChannels().empty());
    // The sound was set earlier, so this shows that a change of room alone is enough to load the
    // waveform.
    f.roomId.set(kRoomA);
    EXPECT_EQ(f.waveform->getChannels().size(), 1u);

    struct Step
    {
        std::optional<std::string> room;
        std::string sound;
    };
    const Step steps[] = {
        {kRoomA, "missing.wav"}, // does not decode
        {kRoomA, "empty.wav"},   // decodes to no samples
        {kRoomB, "s.wav"},       // the same name in another room
        {std::nullopt, "s.wav"}, // the room closed
    };
    for (const Step& step : steps)
    {
        // Returns to a waveform that can be shown before each step. The ASSERT confirms it, so an
        // empty result must come from the step itself and not be left over from the one before.
        f.roomId.set(kRoomA);
        f.soundfile.set("s.wav");
        ASSERT_EQ(f.waveform->getChannels().size(), 1u);
        // In the last two steps the sound stays "s.wav", so the room change is what must empty the
        // waveform; in the first two the room stays and the sound does it.
        f.roomId.set(step.room);
        f.soundfile.set(step.sound);
        EXPECT_TRUE(f.waveform->getChannels().empty()) << step.sound;
    }
}

TEST(SourceWaveformPresenter, LetsGoOfBothValuesWhenDestroyed)
{
    WaveformFixture f;
    auto presenter = f.makePresenter();
    // Exactly one listener on each value while the presenter lives, so the zeros below show a real
    // removal.
    EXPECT_EQ(f.roomId.getListenerCount(), 1u);
    EXPECT_EQ(f.soundfile.getListenerCount(), 1u);
    presenter.reset();
    EXPECT_EQ(f.roomId.getListenerCount(), 0u);
    EXPECT_EQ(f.soundfile.getListenerCount(), 0u);
}

// A sound whose file is gone used to leave Trim enabled: the trim editor opened on nothing, and
// Trim then blamed the disk. The button is offered only for a sound the room's folder can give,
// and says why it is not.
TEST(TrimButtonEnablePresenter, EnabledExactlyWhileTheGestureHasASoundWhoseFileIsThere)
{
    std::set<std::string> readable{"a1.wav"};
    ListenerCountingValue<std::string> soundfile("");
    // A room is open from the start, which leaves the missing sound as the sole cause of the first
    // disabled state.
    ListenerCountingValue<std::optional<std::string>> roomId(kRoomA);
    auto button = std::make_unique<FakeEnableable>();
    FakeEnableable& shown = *button;
    auto reasonView = std::make_unique<FakeDisabledReason>();
    FakeDisabledReason& reason = *reasonView;
    auto clock = std::make_unique<qv::orvela::test::FakeClock>();
    auto& lookAgain = *clock;
    auto presenter =
        Factory().createTrimButtonEnablePresenter(std::move(button), std::move(reasonView), soundfile, roomId,
                                                  std::make_unique<ReadableSamples>(readable), std::move(clock));
    // Checks button and reason together, since they must change as a pair: an enabled button goes
    // with an empty reason.
    const auto expectState = [&](bool enabled, const std::string& why)
    {
        EXPECT_EQ(shown.isEnabled(), enabled);
        EXPECT_EQ(reason.getReason(), why);
    };
    expectState(false, kTrimNoSoundReason);

    soundfile.set("a1.wav");
    expectState(true, "");
    // This name is not in the readable set, so the reason differs from the one for having no
    // sound.
    soundfile.set("gone.wav");
    expectState(false, kTrimMissingSoundReason);
    soundfile.set("a1.wav");
    // Without a room there is no folder to look in. The sound is still set, but the reason given
    // is the one for no sound, not the one for a missing file.
    roomId.set(std::nullopt);
    expectState(false, kTrimNoSoundReason);
    roomId.set(kRoomA);
    expectState(true, "");

    // Deleted while the gesture is shown: seen when the user comes back to the window.
    readable.clear();
    // Editing the set notifies nobody, so the old state has to stand until the tick makes the
    // presenter ask the directory again.
    expectState(true, "");
    lookAgain.tick();
    expectState(false, kTrimMissingSoundReason);
    readable.insert("a1.wav");
    // The look on a tick works both ways: a file that comes back enables the button with no change
    // of sound or room.
    lookAgain.tick();
    expectState(true, "");

    presenter.reset();
    EXPECT_EQ(soundfile.getListenerCount(), 0u);
    EXPECT_EQ(roomId.getListenerCount(), 0u);
}
