#include "logic/rooms/RoomPresenterFixture.h"

#include "core/editing/SampleGestureSpecs.h"
#include "core/factory/IPresenter.h"
#include "logic/shell/SampleGesturePresenter.h"
#include "tests/fakes/FakeSampleContent.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/ScriptedSoundfileImporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qv::orvela;
using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

const std::vector<std::string> demoSounds{"bee.wav", "helicopter.wav", "bouncing-ball.wav", "wind-chimes.wav",
                                          "ocean-waves.wav"};

std::string extractedPath(const std::string& fileName)
{
    return "/tmp/Orvela Samples/" + fileName;
}

/** A first start: an empty rooms folder whose root does not exist yet, the demo sounds at hand,
    and the sample-gesture presenter built before anything creates the first room. */
class SampleGesturePresenterTest : public ::testing::Test, protected RoomPresenterFixture
{
protected:
    void buildPresenter(const std::vector<std::string>& availableSounds = demoSounds)
    {
        auto content = std::make_unique<FakeSampleContent>();
        for (const auto& fileName : availableSounds)
            content->provide(fileName, {extractedPath(fileName), 48000.0f, fileName == "ocean-waves.wav" ? 2 : 1});
        auto scriptedImporter = std::make_unique<ScriptedSoundfileImporter>();
        sampleContent = content.get();
        importer = scriptedImporter.get();
        presenter =
            factory.createSampleGesturePresenter(directory(), std::move(content), std::move(scriptedImporter), room);
    }

    /** The editor's first room, as InitialRoomPresenter makes it right after. */
    std::string createFirstRoom()
    {
        FakeShowable editor;
        factory.createInitialRoomPresenter(editor, creator(), names(), *state.roomMode, room.getRoomId(),
                                           *state.sessionRoomProblem, std::nullopt);
        return room.getRoomId().get().value_or("");
    }

    std::vector<int> keys() const { return room.getGestureKeys(); }

    FakeSampleContent* sampleContent = nullptr;
    ScriptedSoundfileImporter* importer = nullptr;
    std::unique_ptr<SampleGesturePresenter> presenter;
};

TEST_F(SampleGesturePresenterTest, FirstStartFillsTheFirstRoomWithTheFiveDemoGesturesAndWritesIt)
{
    buildPresenter();
    EXPECT_TRUE(folder.firstStartRecord) << "recorded before anything of the rooms folder is made";
    const std::string firstRoom = createFirstRoom();
    ASSERT_FALSE(firstRoom.empty());

    presenter->addSampleGestures();
    EXPECT_FALSE(folder.firstStartRecord) << "the first start is over once room.json lists the demos";

    const auto specs = makeSampleGestureSpecs();
    ASSERT_EQ(room.getGestureCount(), specs.size());
    ASSERT_EQ(importer->calls.size(), specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i)
    {
        const Gesture& gesture = room.getGesture(i);
        EXPECT_EQ(gesture.getName().get(), specs[i].name);
        EXPECT_EQ(gesture.getKey().get(), 60 + static_cast<int>(i));
        EXPECT_EQ(gesture.getTrajectory().get(), specs[i].trajectory) << specs[i].name;
        EXPECT_EQ(gesture.getMotion().get(), specs[i].motion) << specs[i].name;
        EXPECT_EQ(gesture.getStereoWidth().get(), specs[i].width) << specs[i].name;
        EXPECT_EQ(importer->calls[i].gesture, &gesture);
        EXPECT_EQ(importer->calls[i].path, extractedPath(specs[i].soundFile));
        EXPECT_EQ(importer->calls[i].sampleRate, 48000.0f);
    }
    EXPECT_EQ(importer->calls[4].numChannels, 2);

    const auto stored = readBack(firstRoom);
    ASSERT_EQ(stored->getGestureCount(), specs.size());
    EXPECT_EQ(stored->getGesture(0).getName().get(), "Bee");
    EXPECT_EQ(stored->getGesture(4).getName().get(), "Ocean Waves");
    EXPECT_EQ(stored->getGesture(4).getSoundfile().get(), importer->importedName);
}

// A first start killed before its demos were written left a first room without them for good: the
// rooms folder existed, so the next start was no first start.
TEST_F(SampleGesturePresenterTest, FirstStartEndedBeforeItsDemosWereWrittenOffersThemAtTheNextStart)
{
    struct Case
    {
        const char* endedAfter;
        std::vector<std::string> soundsWritten; // the demos room.json listed when it ended
    };
    const std::vector<Case> cases = {
        {"the first room was made", {}},
        {"room.json listed two demos", {"bee.wav", "helicopter.wav"}},
        {"room.json listed all five", demoSounds},
    };
    const auto specs = makeSampleGestureSpecs();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.endedAfter);
        folder = {};
        room.getRoomId().set(std::nullopt);
        room.reset();
        buildPresenter(c.soundsWritten);
        const std::string firstRoom = createFirstRoom();
        if (!c.soundsWritten.empty())
            presenter->addSampleGestures();
        folder.firstStartRecord = true; // the start ended here, before the record went

        // The next start reopens the first room, which holds what room.json listed.
        presenter.reset();
        room.getRoomId().set(std::nullopt);
        room.reset();
        buildPresenter();
        loader()->loadRoom(firstRoom);
        ASSERT_EQ(room.getRoomId().get(), std::optional<std::string>(firstRoom));
        presenter->addSampleGestures();

        ASSERT_EQ(room.getGestureCount(), specs.size());
        for (std::size_t i = 0; i < specs.size(); ++i)
        {
            EXPECT_EQ(room.getGesture(i).getName().get(), specs[i].name);
            EXPECT_EQ(room.getGesture(i).getKey().get(), specs[i].key);
        }
        EXPECT_EQ(importer->calls.size(), specs.size() - c.soundsWritten.size()) << "a demo already there is kept";
        EXPECT_EQ(readBack(firstRoom)->getGestureCount(), specs.size());
        EXPECT_FALSE(folder.firstStartRecord);

        // Now the demos are on the disk: a user who deletes them, or every room, never gets them
        // back.
        presenter.reset();
        folder.folders.clear();
        faults.rootExists = true;
        room.getRoomId().set(std::nullopt);
        room.reset();
        buildPresenter();
        createFirstRoom();
        presenter->addSampleGestures();
        EXPECT_EQ(room.getGestureCount(), 0u);
        faults.rootExists.reset();
    }
}

TEST_F(SampleGesturePresenterTest, FirstStartStaysOpenWhileItsDemosAreNotWritten)
{
    buildPresenter();
    const std::string firstRoom = createFirstRoom();
    faults.unwritableRooms.insert(firstRoom);

    presenter->addSampleGestures();

    EXPECT_EQ(room.getGestureCount(), 5u) << "the next save writes them";
    EXPECT_TRUE(folder.firstStartRecord) << "a start ended before that save offers them again";
}

TEST_F(SampleGesturePresenterTest, OfferIsUsedUpByTheFirstCall)
{
    buildPresenter();
    createFirstRoom();
    presenter->addSampleGestures();
    presenter->addSampleGestures();
    EXPECT_EQ(room.getGestureCount(), 5u);
    EXPECT_EQ(sampleContent->getRequests().size(), 5u);
}

TEST_F(SampleGesturePresenterTest, NothingIsOfferedWhenTheApplicationFolderAlreadyExists)
{
    faults.rootExists = true;
    buildPresenter();
    createFirstRoom();
    presenter->addSampleGestures();
    EXPECT_EQ(room.getGestureCount(), 0u);
    EXPECT_TRUE(sampleContent->getRequests().empty());
}

TEST_F(SampleGesturePresenterTest, CallWithoutAnOpenRoomAddsNothingAndClosesTheOffer)
{
    buildPresenter();
    presenter->addSampleGestures();
    createFirstRoom();
    presenter->addSampleGestures();
    EXPECT_EQ(room.getGestureCount(), 0u);
    EXPECT_TRUE(sampleContent->getRequests().empty());
}

TEST_F(SampleGesturePresenterTest, DemoSoundThatCannotBeExtractedIsLeftOut)
{
    buildPresenter({"bee.wav", "bouncing-ball.wav", "wind-chimes.wav", "ocean-waves.wav"});
    createFirstRoom();
    presenter->addSampleGestures();
    EXPECT_EQ(keys(), (std::vector<int>{60, 62, 63, 64}));
    EXPECT_EQ(room.getGesture(1).getName().get(), "Bouncing Ball");
}

TEST_F(SampleGesturePresenterTest, FailedImportKeepsTheGestureWithoutSound)
{
    buildPresenter();
    const std::string firstRoom = createFirstRoom();
    importer->succeed = false;
    presenter->addSampleGestures();
    EXPECT_EQ(room.getGestureCount(), 5u);
    EXPECT_EQ(room.getGesture(0).getSoundfile().get(), "");
    EXPECT_EQ(readBack(firstRoom)->getGestureCount(), 5u);
}

TEST_F(SampleGesturePresenterTest, DemoGesturesNeverTakeAKeyAlreadyInUse)
{
    buildPresenter();
    createFirstRoom();
    addGesture("Own kick", 60);
    addGesture("Own snare", 62);

    presenter->addSampleGestures();

    const auto all = keys();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size()) << "two gestures share a key";
    EXPECT_EQ(room.getGesture(3).getKey().get(), 61) << "Helicopter keeps its free key";
    EXPECT_EQ(room.getGesture(5).getKey().get(), 63) << "Wind Chimes keeps its free key";
    EXPECT_EQ(room.getGesture(6).getKey().get(), 64) << "Ocean Waves keeps its free key";
}

TEST_F(SampleGesturePresenterTest, FullRoomGetsNoDemoGesture)
{
    buildPresenter();
    createFirstRoom();
    for (int key = 0; key < 128; ++key)
        addGesture("g" + std::to_string(key), key);

    presenter->addSampleGestures();

    EXPECT_EQ(room.getGestureCount(), 128u);
    EXPECT_TRUE(importer->calls.empty());
}

} // namespace
