#include "logic/rooms/RoomPresenterFixture.h"

#include "core/editing/SampleGestureSpecs.h"
#include "core/factory/IPresenter.h"
#include "core/rooms/names/Uuid.h"
#include "logic/shell/SampleGesturePresenter.h"
#include "tests/fakes/FakeSampleContent.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/ScriptedSoundfileImporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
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

    /** The start ends (a quit or a kill: what is not on the disk is gone) and the next one begins:
        the presenter is built anew on the disk as it is. */
    void startAgain()
    {
        presenter.reset();
        room.getRoomId().set(std::nullopt);
        room.reset();
        buildPresenter();
    }

    /** The user makes a room of their own with New Room, adds one gesture to it and saves it; the
        next start opens it, as the standalone reopens its last room, and offers the demos. */
    std::string makeUsersRoomAndStartAgainInIt()
    {
        EXPECT_TRUE(creator()->createRoom("Mine"));
        const std::string mine = room.getRoomId().get().value_or("");
        addGesture("Kick", 36);
        EXPECT_TRUE(saver()->saveRoom());
        startAgain();
        loader()->loadRoom(mine);
        EXPECT_EQ(room.getRoomId().get(), std::optional<std::string>(mine));
        presenter->addSampleGestures();
        return mine;
    }

    FakeSampleContent* sampleContent = nullptr;
    ScriptedSoundfileImporter* importer = nullptr;
    std::unique_ptr<SampleGesturePresenter> presenter;
};

TEST_F(SampleGesturePresenterTest, FirstStartFillsTheFirstRoomWithTheFiveDemoGesturesAndWritesIt)
{
    buildPresenter();
    EXPECT_EQ(folder.firstStart.stage, FirstStartRecord::Stage::Begun)
        << "recorded before anything of the rooms folder is made";
    const std::string firstRoom = createFirstRoom();
    ASSERT_FALSE(firstRoom.empty());

    presenter->addSampleGestures();
    EXPECT_EQ(folder.firstStart.stage, FirstStartRecord::Stage::None)
        << "the first start is over once room.json lists the demos";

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
        // The start ended here, before the record went: it named the first room once the demos
        // began to go in.
        if (c.soundsWritten.empty())
            folder.firstStart = {FirstStartRecord::Stage::Begun, {}};
        else
            folder.firstStart = {FirstStartRecord::Stage::RoomSetUp, firstRoom};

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
        EXPECT_EQ(folder.firstStart.stage, FirstStartRecord::Stage::None);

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
    EXPECT_EQ(folder.firstStart.stage, FirstStartRecord::Stage::RoomSetUp)
        << "a start ended before that save offers them again";
    EXPECT_EQ(folder.firstStart.roomId, firstRoom) << "to the first room alone";
}

// A first start that set up no first room left its record standing, and the next editor open gave
// the demos to whatever room was open: one the user had made since.
TEST_F(SampleGesturePresenterTest, FirstStartEndedWithoutItsFirstRoomNeverGivesTheDemosToARoomTheUserMakes)
{
    struct Case
    {
        const char* endedHow;
        std::function<void()> firstStart; // from the presenter's building to the start's end
    };
    std::string firstRoom;
    const std::vector<Case> cases = {
        {"its session's room could not be opened",
         [&]
         {
             state.sessionRoomProblem->set("The room could not be opened.");
             EXPECT_TRUE(createFirstRoom().empty());
             presenter->addSampleGestures();
             EXPECT_TRUE(folder.folders.empty()) << "a room was made in place of the session's";
             state.sessionRoomProblem->set("");
         }},
        {"its first room.json could not be written",
         [&]
         {
             faults.failWritesToNewFolders = true;
             EXPECT_TRUE(createFirstRoom().empty());
             presenter->addSampleGestures();
             faults.failWritesToNewFolders = false;
         }},
        {"killed before its first room's room.json was written; the next start made the first room",
         [&]
         {
             folder.folders.insert(makeUuid()); // the folder the kill left, with no room.json in it
             startAgain();
             firstRoom = createFirstRoom();
             presenter->addSampleGestures();
             EXPECT_EQ(readBack(firstRoom)->getGestureCount(), 5u) << "the first room lacks its demos";
         }},
        {"killed as its demos went in; the next start opened another room",
         [&]
         {
             firstRoom = createFirstRoom();
             faults.unwritableRooms.insert(firstRoom);
             presenter->addSampleGestures();
             faults.unwritableRooms.clear();
             startAgain();
             const std::string other = createFirstRoom(); // a plug-in's new instance makes a room
             ASSERT_NE(other, firstRoom);
             presenter->addSampleGestures();
             EXPECT_EQ(room.getGestureCount(), 0u) << "the demos went into a room the record does not name";
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.endedHow);
        folder = {};
        faults = {};
        firstRoom.clear();
        room.getRoomId().set(std::nullopt);
        room.reset();
        buildPresenter();
        c.firstStart();
        EXPECT_EQ(folder.firstStart.stage, FirstStartRecord::Stage::None) << "the start left an offer behind";

        const std::string mine = makeUsersRoomAndStartAgainInIt();

        EXPECT_EQ(room.getGestureCount(), 1u) << "the user's room was given demo gestures";
        EXPECT_TRUE(importer->calls.empty()) << "a demo sound was copied into the user's room";
        EXPECT_EQ(readBack(mine)->getGestureCount(), 1u);
    }
}

// The record of an older build says only that a first start began, not where: the room open at
// the next start may be one the user made since, so that record is dropped unused.
TEST_F(SampleGesturePresenterTest, RecordThatNamesNoRoomIsDroppedWithoutGivingTheDemos)
{
    const std::string mine = openRoom("Mine");
    folder.firstStart = {FirstStartRecord::Stage::Unknown, {}};
    buildPresenter();
    presenter->addSampleGestures();
    EXPECT_EQ(room.getGestureCount(), 0u);
    EXPECT_TRUE(importer->calls.empty());
    EXPECT_EQ(readBack(mine)->getGestureCount(), 0u);
    EXPECT_EQ(folder.firstStart.stage, FirstStartRecord::Stage::None);
}

// A first start carried on from an earlier one finds its first room as that start left it: once
// it holds a gesture of the user's, it is the user's room.
TEST_F(SampleGesturePresenterTest, CarriedOnFirstStartLeavesARoomWithTheUsersGesturesAlone)
{
    const std::string roomId = openRoom("My First Room");
    addGesture("Bee", 60);
    addGesture("Kick", 36);
    ASSERT_TRUE(saver()->saveRoom());
    for (const FirstStartRecord& record : {FirstStartRecord{FirstStartRecord::Stage::Begun, {}},
                                           FirstStartRecord{FirstStartRecord::Stage::RoomSetUp, roomId}})
    {
        folder.firstStart = record;
        startAgain();
        loader()->loadRoom(roomId);
        presenter->addSampleGestures();
        EXPECT_EQ(room.getGestureCount(), 2u);
        EXPECT_TRUE(importer->calls.empty());
        EXPECT_EQ(folder.firstStart.stage, FirstStartRecord::Stage::None);
    }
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
