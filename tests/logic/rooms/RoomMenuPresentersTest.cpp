/*
 * Drives the presenters behind the room menus, the session notices and the room editor with fake
 * views, then checks what is left in the open room, on the fake disk and in the notices. A test
 * hands its view adapters to a presenter and keeps raw pointers or references to them, sets up
 * stored rooms and faults, triggers a menu pick or a value change, and reads the fakes. The open
 * room's id, the in-use flag, the room mode and the session problem are shared values, so a test
 * steers a presenter by setting them. Several presenters already act in their constructor, so
 * whatever they should find must be in place before they are built.
 */
#include "RoomPresenterFixture.h"

#include "core/factory/IPresenter.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/AudioClip.h"
#include "core/rooms/loading/IClipLoader.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/names/RoomPathNames.h"
#include "core/rooms/names/Uuid.h"
#include "core/units/ProgramConstants.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "logic/rooms/InitialRoomPresenter.h"
#include "logic/rooms/RoomDeletePresenter.h"
#include "logic/rooms/RoomListPresenter.h"
#include "logic/rooms/RoomSaveFailureTexts.h"
#include "logic/shell/RoomInUseVisibilityPresenter.h"
#include "tests/fakes/FakeAudioFileStore.h"
#include "tests/fakes/FakeBinauralRenderQueue.h"
#include "tests/fakes/FakeComboBox.h"
#include "tests/fakes/FakeDisabledReason.h"
#include "tests/fakes/FakeEnableable.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/fakes/FakeRoomMenu.h"
#include "tests/fakes/FakeRoomVisual.h"
#include "tests/fakes/FakeShowable.h"
#include "tests/fakes/FakeSlider.h"
#include "tests/fakes/FakeTextEditor.h"
#include "tests/fakes/ListenerCountingValue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace qv::orvela;
using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

// Keeps the order of the list, so a comparison against expected names also pins how the menu sorts
// them.
std::vector<std::string> namesOf(const std::vector<RoomListEntry>& rooms)
{
    std::vector<std::string> names;
    for (const auto& entry : rooms)
        names.push_back(entry.name);
    return names;
}

// ---- RoomListPresenter ----------------------------------------------------------------------------

class RoomListPresenterTest : public ::testing::Test, protected RoomPresenterFixture
{
protected:
    RoomListPresenterTest()
    {
        auto menuAdapter = std::make_unique<FakeRoomMenu>();
        auto noticeAdapter = std::make_unique<FakeNotice>();
        // The raw pointers are taken before the adapters are moved away, since the two locals are
        // null after that. Moving a unique_ptr leaves the fake at its address, so the pointers
        // hold for as long as the presenter keeps the adapters.
        menu = menuAdapter.get();
        notice = noticeAdapter.get();
        presenter =
            std::make_unique<RoomListPresenter>(std::move(menuAdapter), catalog(), loader(), saver(), directory(),
                                                std::move(noticeAdapter), room.getRoomId(), *state.roomInUse);
    }

    // Builds an entry of id and name with its problem left at the default, so it stands for a room
    // that can be opened. The menu need not be open first. A test about a damaged room must pass
    // the listed entry itself, or the problem would be lost.
    void choose(const std::string& roomId, const std::string& name) { menu->chooseRoom({roomId, name}); }

    FakeRoomMenu* menu = nullptr;
    FakeNotice* notice = nullptr;
    std::unique_ptr<RoomListPresenter> presenter;
};

TEST_F(RoomListPresenterTest, MenuIsRebuiltFromDiskEveryTimeItOpens)
{
    // Stored against the alphabet, so the expected order below can't come from the order of
    // storing.
    storeRoom("Studio B");
    storeRoom("Attic");
    EXPECT_EQ(menu->getSetRoomsCount(), 0) << "nothing is pushed before the menu opens";

    menu->open();
    EXPECT_EQ(namesOf(menu->getRooms()), (std::vector<std::string>{"Attic", "Studio B"}));

    // A room made meanwhile (by another instance, say) shows at the next opening.
    storeRoom("Basement");
    menu->open();
    EXPECT_EQ(namesOf(menu->getRooms()), (std::vector<std::string>{"Attic", "Basement", "Studio B"}));
}

TEST_F(RoomListPresenterTest, ChoosingARoomSavesTheOpenRoomBeforeOpeningTheChosenOne)
{
    // openRoom leaves its room in the model, while storeRoom only puts one on disk; a switch needs
    // one of each.
    const std::string attic = openRoom("Attic");
    const std::string cellar = storeRoom("Cellar");
    // Two edits of different kinds, a value and a gesture, both still only in memory, so the file
    // read back later shows whether the save covered both.
    room.getRt60().set(2.5f);
    addGesture("Unsaved", 40);

    choose(cellar, "Cellar");

    EXPECT_EQ(room.getRoomId().get(), cellar);
    EXPECT_EQ(room.getName().get(), "Cellar");
    // Cellar was stored without gestures, so a count of 1 would mean Attic's unsaved gesture had
    // leaked into it.
    EXPECT_EQ(room.getGestureCount(), 0u);
    // The model holds Cellar by now, so Attic's edits can only be seen by reading its file again.
    const auto left = readBack(attic);
    EXPECT_EQ(left->getRt60().get(), 2.5f) << "the edits of the room left were written first";
    EXPECT_EQ(left->getGestureCount(), 1u);
    EXPECT_TRUE(notice->getNotices().empty());
}

// Choosing the open room saves it and leaves it open as it is: the very gestures stay, so work
// under way on one (a sound being imported) is not dropped by putting a copy in its place.
TEST_F(RoomListPresenterTest, ChoosingTheOpenRoomAgainSavesItAndKeepsItsGestures)
{
    const std::string attic = openRoom("Attic");
    addGesture("Kept", 50);
    // Kept for its address alone: a reloaded gesture could have the same name and note, and only
    // the address tells it from the one that was there before.
    const Gesture* kept = &room.getGesture(0);

    // The second pick shows that the first one left the room in a state where the same choice
    // works again.
    for (int pick = 0; pick < 2; ++pick)
    {
        // Taken afresh for each pick, so the check means exactly one write per pick, however many
        // went before.
        const int writesBefore = folder.writeCount;
        choose(attic, "Attic");
        EXPECT_EQ(folder.writeCount, writesBefore + 1) << "pick " << pick;
        EXPECT_EQ(room.getRoomId().get(), attic);
        ASSERT_EQ(room.getGestureCount(), 1u) << "pick " << pick;
        EXPECT_EQ(&room.getGesture(0), kept) << "the gesture was replaced by a copy read back, pick " << pick;
        EXPECT_EQ(readBack(attic)->getGesture(0).getName().get(), "Kept");
    }
}

// Held by another instance, the open room chosen again is read back, unwritten: that instance's
// changes show here.
TEST_F(RoomListPresenterTest, ChoosingTheOpenRoomHeldElsewhereReadsBackTheOtherInstancesFile)
{
    const std::string attic = openRoom("Attic");
    addGesture("Local copy", 40);
    // From here on the room counts as held by another instance; the gesture above was added to the
    // local model only and is in no file.
    state.roomInUse->set(true);
    // A second model plays the other instance: it loads the same file, adds its own gesture and
    // puts the result straight on the fake disk, past the saver under test.
    RoomModel theirs(std::make_unique<test::CoreJsonSerializer>());
    theirs.loadJson(roomFile(attic));
    theirs.addGesture("Theirs", 60);
    folder.textFiles[{attic, "room.json"}] = theirs.toJson();
    // Taken after the other instance's write, so any save of the local copy over it would show as
    // a difference.
    const std::string fileBefore = roomFile(attic);

    choose(attic, "Attic");

    EXPECT_EQ(roomFile(attic), fileBefore) << "the other instance owns that file";
    EXPECT_EQ(room.getRoomId().get(), attic);
    // The file wins whole: a merge would give two gestures, and a skipped reload would still give
    // one, but named "Local copy". The count and the name are both needed to rule these out.
    ASSERT_EQ(room.getGestureCount(), 1u);
    EXPECT_EQ(room.getGesture(0).getName().get(), "Theirs");
}

// The notice names the folder that kept the room from being written, or, with none in the way,
// the disk's free space; never the rooms folder, which a room's file does not need.
TEST_F(RoomListPresenterTest, FailedSaveIsToldAndTheRoomStaysOpen)
{
    const std::string attic = openRoom("Attic");
    const std::string cellar = storeRoom("Cellar");
    addGesture("Unsaved", 40);
    // The two faults do different work. The first makes the save of this room fail; the second
    // gives the notice a folder to name. Further down the first stays set alone, and the save
    // still fails but with the text about free space.
    faults.unwritableRooms.insert(attic);
    folder.unwritableFolders.insert(RoomTreeFolder::Room);

    choose(cellar, "Cellar");

    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_EQ(room.getGestureCount(), 1u) << "switching would have dropped the unsaved gesture";
    // An assertion rather than an expectation, because the lines below index into the list and
    // must not run on an empty one.
    ASSERT_EQ(notice->getNotices().size(), 1u);
    EXPECT_EQ(notice->getNotices()[0].title, kRoomNotSavedTitle);
    EXPECT_EQ(notice->getNotices()[0].message,
              "The room could not be written to disk: the room's folder can't be "
              "written to.\nMake that folder writable, then try again.");
    EXPECT_EQ(notice->getNotices()[0].buttonText, "OK");

    // Every folder writable, the write still failing: the disk is full.
    folder.unwritableFolders.clear();
    choose(cellar, "Cellar");
    // The fake keeps the notices it was given, so the second failure is found at index 1.
    ASSERT_EQ(notice->getNotices().size(), 2u);
    EXPECT_EQ(notice->getNotices()[1].message,
              "The room could not be written to disk.\nPlease check that the disk has free space, then try again.");

    // Once the disk takes the file again, the same choice goes through.
    faults.unwritableRooms.clear();
    choose(cellar, "Cellar");
    EXPECT_EQ(room.getRoomId().get(), cellar);
    // The gesture added before the first attempt reaches the file now, so two failed saves have
    // lost nothing.
    EXPECT_EQ(readBack(attic)->getGestureCount(), 1u);
}

TEST_F(RoomListPresenterTest, RoomInUseElsewhereIsNotWrittenButLeftForTheChosenOne)
{
    const std::string attic = openRoom("Attic");
    const std::string cellar = storeRoom("Cellar");
    // Taken before the local gesture is added. A save on leaving would write that gesture and
    // change the file, so an equal file shows that none took place.
    const std::string fileBefore = roomFile(attic);
    addGesture("Local copy", 40);
    state.roomInUse->set(true);

    choose(cellar, "Cellar");

    EXPECT_EQ(roomFile(attic), fileBefore) << "the other instance owns that file";
    EXPECT_EQ(room.getRoomId().get(), cellar);
    EXPECT_TRUE(notice->getNotices().empty());
}

TEST_F(RoomListPresenterTest, WithNoRoomOpenTheChosenRoomOpensWithoutANotice)
{
    const std::string cellar = storeRoom("Cellar");
    choose(cellar, "Cellar");
    EXPECT_EQ(room.getRoomId().get(), cellar);
    EXPECT_TRUE(notice->getNotices().empty());
    // Checked against zero rather than an earlier count: putting Cellar on disk does not raise the
    // counter, and with no room open the switch has nothing to save.
    EXPECT_EQ(folder.writeCount, 0);
}

// A room whose room.json is damaged stays in the menu, marked, and choosing it says why: the open
// room is neither written nor left.
TEST_F(RoomListPresenterTest, ARoomThatCannotBeOpenedIsListedAndChoosingItTellsWhy)
{
    const std::string attic = openRoom("Attic");
    addGesture("Unsaved", 40);
    const std::string damaged = makeUuid();
    // The damaged room is put together by hand, a folder and a room.json that breaks off inside
    // the gestures array, so the text can't be parsed as JSON.
    folder.folders.insert(damaged);
    folder.textFiles[{damaged, "room.json"}] = "{\"name\": \"Cellar\", \"gestures\": [";
    const int writesBefore = folder.writeCount;

    menu->open();
    ASSERT_EQ(menu->getRooms().size(), 2u);
    EXPECT_EQ(menu->getRooms()[0].name, "Attic");
    // Copied out with its problem, then handed back to the menu as listed. The problem in the
    // entry is what tells this choice apart from one that should open a room.
    const RoomListEntry marked = menu->getRooms()[1];
    EXPECT_EQ(marked.roomId, damaged);
    EXPECT_EQ(marked.problem, kRoomFileDamagedText);

    menu->chooseRoom(marked);
    EXPECT_EQ(room.getRoomId().get(), attic);
    EXPECT_EQ(room.getGestureCount(), 1u);
    // Attic has an unsaved gesture, and choosing another room would normally save it first. An
    // unchanged count shows that the refusal comes before the save.
    EXPECT_EQ(folder.writeCount, writesBefore);
    ASSERT_EQ(notice->getNotices().size(), 1u);
    EXPECT_EQ(notice->getNotices()[0].title, kRoomCannotOpenTitle);
    EXPECT_EQ(notice->getNotices()[0].message, kRoomFileDamagedText);
    EXPECT_EQ(notice->getNotices()[0].buttonText, "OK");
}

// ---- RoomCommandsEnablePresenter ------------------------------------------------------------------

// With no room open, Edit Room opened the room editor on a blank room whose Save made a new one,
// and Delete Room did nothing: both are greyed out then, and the menu's button says why.
TEST(RoomCommandsEnablePresenter, EditAndDeleteRoomAreOfferedOnlyWhileARoomIsOpenAndTheMenuSaysWhy)
{
    // Starts without a room, so the first checks below cover the state the presenter sets on its
    // own at construction, before the value has changed once.
    ListenerCountingValue<std::optional<std::string>> roomId(std::nullopt);
    auto commandsAdapter = std::make_unique<FakeEnableable>();
    auto reasonAdapter = std::make_unique<FakeDisabledReason>();
    // Taken before the adapters are moved into the factory call; the fakes stay where they are,
    // only their owner changes.
    FakeEnableable& commands = *commandsAdapter;
    FakeDisabledReason& reason = *reasonAdapter;
    auto presenter =
        Factory().createRoomCommandsEnablePresenter(std::move(commandsAdapter), std::move(reasonAdapter), roomId);
    EXPECT_FALSE(commands.isEnabled());
    EXPECT_EQ(reason.getReason(), kNoRoomOpenMenuReason);

    roomId.set(makeUuid());
    EXPECT_TRUE(commands.isEnabled());
    EXPECT_EQ(reason.getReason(), "");
    roomId.set(std::nullopt);
    EXPECT_FALSE(commands.isEnabled());
    EXPECT_EQ(reason.getReason(), kNoRoomOpenMenuReason);

    // The value outlives the presenter here. A listener left behind would be called on the next
    // change, after its object is gone.
    presenter.reset();
    EXPECT_EQ(roomId.getListenerCount(), 0u);
}

// ---- RoomRestoreNoticePresenter ------------------------------------------------------------------

TEST(RoomRestoreNoticePresenter, TellsOnceWhyARestoredRoomDidNotOpenWhenTheEditorOpensOrLater)
{
    // Set before the presenter exists, so the presenter has to read it at construction; waiting
    // for a change would miss a restore that failed earlier.
    Value<std::string> problem(kRoomFileMissingText);
    ListenerCountingValue<std::optional<std::string>> roomId(std::nullopt);
    auto noticeAdapter = std::make_unique<FakeNotice>();
    FakeNotice* notice = noticeAdapter.get();
    Factory factory;
    auto presenter = factory.createRoomRestoreNoticePresenter(std::move(noticeAdapter), problem, roomId);
    ASSERT_EQ(notice->getNotices().size(), 1u) << "a restore that failed before the editor opened";
    EXPECT_EQ(notice->getNotices()[0].title, kRoomCannotOpenTitle);
    EXPECT_EQ(notice->getNotices()[0].message, kRoomFileMissingText);
    // The value works like a letter box: showing the notice empties it. Emptying it is itself a
    // change of the value, and it must not bring up a second notice, which the count of 1 above
    // confirms.
    EXPECT_EQ(problem.get(), "") << "told once";

    problem.set(kRoomFileDamagedText); // a host restores another session while the editor is open
    ASSERT_EQ(notice->getNotices().size(), 2u);
    EXPECT_EQ(notice->getNotices()[1].message, kRoomFileDamagedText);
    EXPECT_EQ(problem.get(), "");

    // Without an editor the reason waits for the next one (the notice went with the presenter).
    presenter.reset();
    // With no presenter to take it, the reason must stay in the value. The notice pointer must not
    // be used from here on.
    problem.set(kRoomFileDamagedText);
    EXPECT_EQ(problem.get(), kRoomFileDamagedText);
    EXPECT_EQ(roomId.getListenerCount(), 0u);
}

// A notice still up when a room opens (a later restore opened the room once its file was mended)
// tells what is no longer true: it goes. A room that closes, a notice the user already closed, or
// no notice at all leave the overlay alone.
TEST(RoomRestoreNoticePresenter, TakesItsNoticeAwayWhenARoomOpensWhileItIsUp)
{
    // Each row says whether a notice comes up, whether the user closes it, which room id follows,
    // and how many withdrawals are expected after that change and after one more.
    const struct
    {
        const char* what;
        bool noticeShown;
        bool closedByTheUser;
        // The next value of the room id; nullopt stands for the room closing.
        std::optional<std::string> opened;
        int withdrawals;
        // A running total, not an addition. In the first row the notice is withdrawn at once and
        // the total stays 1. In the second the closing room leaves it at 0, and the room opened
        // after that takes the notice away and makes it 1.
        int afterAnotherRoomOpens;
    } cases[] = {
        {"the room opens while the notice is up", true, false, std::string("mended-room"), 1, 1},
        {"the open room closes", true, false, std::nullopt, 0, 1},
        {"the user closed the notice first", true, true, std::string("mended-room"), 0, 0},
        {"no notice was shown", false, false, std::string("mended-room"), 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Value<std::string> problem(c.noticeShown ? kRoomFileDamagedText : std::string());
        // Starts on an open room, so the row that closes the room makes a real change. It also
        // shows that a room already open at construction does not take the notice away.
        Value<std::optional<std::string>> roomId(std::string("open-before"));
        auto noticeAdapter = std::make_unique<FakeNotice>();
        FakeNotice* notice = noticeAdapter.get();
        Factory factory;
        auto presenter = factory.createRoomRestoreNoticePresenter(std::move(noticeAdapter), problem, roomId);
        ASSERT_EQ(notice->isShowing(), c.noticeShown);
        if (c.closedByTheUser)
            notice->pressButton();
        roomId.set(c.opened);
        EXPECT_EQ(notice->getWithdrawals(), c.withdrawals);
        // Says something only for the row that expects a withdrawal straight away: the notice must
        // then really be down, not just counted as withdrawn.
        EXPECT_FALSE(notice->isShowing() && c.withdrawals > 0);
        // Taken away at most once: a notice already gone is not taken away again.
        roomId.set(std::string("another-room"));
        EXPECT_EQ(notice->getWithdrawals(), c.afterAnotherRoomOpens);
    }
}

// ---- SessionRoomPanelPresenter -------------------------------------------------------------------

TEST(SessionRoomPanelPresenter, ShowsWhyWhileTheSessionsRoomIsNotOpenAndGoesWhenARoomOpens)
{
    Value<std::string> problem(kRoomFileNotAFileText);
    // The panel is lent by reference and stays with the test, while the label is handed over. That
    // is why the panel can still be read after the presenter is gone and the label can't.
    FakeShowable panel;
    auto labelAdapter = std::make_unique<FakeLabel>();
    FakeLabel* label = labelAdapter.get();
    Factory factory;
    auto presenter = factory.createSessionRoomPanelPresenter(panel, std::move(labelAdapter), problem);
    EXPECT_TRUE(panel.isShown()) << "an editor opened after the restore";
    // The label joins the reason and the fixed text with a blank line between them; a later
    // problem replaces the whole text, as checked further down.
    EXPECT_EQ(label->getText(), kRoomFileNotAFileText + "\n\n" + kSessionRoomKeptText);

    problem.set({}); // a room opened
    EXPECT_FALSE(panel.isShown());
    problem.set(kRoomFileMissingText); // another restore, with the editor open
    EXPECT_TRUE(panel.isShown());
    EXPECT_EQ(label->getText(), kRoomFileMissingText + "\n\n" + kSessionRoomKeptText);
    // After this the panel keeps its last state, shown, because nobody reacts when the problem is
    // cleared.
    presenter.reset();
    problem.set({});
    EXPECT_TRUE(panel.isShown()) << "no longer followed";
}

// ---- RoomDeletePresenter --------------------------------------------------------------------------

// The room editor's seven sliders, each on a slider of its own.
RoomEditorSliders freshSliders()
{
    RoomEditorSliders sliders;
    // Taken by reference so that the array's own slots are filled. One starting value does for all
    // of them, since no test reads these sliders back.
    for (auto& slider : sliders)
        slider = std::make_unique<FakeSlider>(12.0f);
    return sliders;
}

class RoomDeletePresenterTest : public ::testing::Test, protected RoomPresenterFixture
{
protected:
    RoomDeletePresenterTest()
    {
        auto menuAdapter = std::make_unique<FakeComboBox>();
        auto nameAdapter = std::make_unique<FakeTextEditor>("Typed name");
        roomMenu = menuAdapter.get();
        nameField = nameAdapter.get();
        RoomEditorSliders adapters;
        // The presenter gets adapters that work on the very sliders the fixture keeps, so a value
        // it sets through an adapter can be read from the array afterwards.
        for (std::size_t i = 0; i < sliders.size(); ++i)
            adapters[i] = sliders[i].makeAdapterOnSameSlider();
        auto noticeView = std::make_unique<FakeNotice>();
        notice = noticeView.get();
        presenter = std::make_unique<RoomDeletePresenter>(
            std::move(menuAdapter), std::move(nameAdapter), std::move(adapters), directory(), catalog(), loader(),
            std::move(noticeView), editor, *state.roomMode, room, factory);
        // Set after the presenter is built, so that finding NewRoom at the end of a test shows
        // that the delete changed the mode.
        state.roomMode->set(RoomMode::RoomSettings);
    }

    // Each starting value differs from the Studio value at the same index, for example 0.2 against
    // 0.85 at index 3, so a slider that was not set can't pass by chance.
    std::array<FakeSlider, 7> sliders{FakeSlider(12.0f), FakeSlider(12.0f), FakeSlider(12.0f), FakeSlider(0.2f),
                                      FakeSlider(0.4f),  FakeSlider(0.5f),  FakeSlider(1.5f)};
    FakeComboBox* roomMenu = nullptr;
    FakeTextEditor* nameField = nullptr;
    FakeNotice* notice = nullptr;
    FakeShowable editor;
    // Declared last and so destroyed first, while the sliders and the editor it was given are
    // still alive.
    std::unique_ptr<RoomDeletePresenter> presenter;
};

TEST_F(RoomDeletePresenterTest, DeletingOneOfSeveralRoomsOpensTheFirstByName)
{
    // Stored first although it sorts last, with Alpha stored last although it sorts first. After
    // Beta goes, only an order by name leads to Alpha.
    storeRoom("Zither Hall");
    const std::string beta = openRoom("Beta");
    const std::string alpha = storeRoom("Alpha");

    // 4 is the id of the delete command; a later test picks other ids and expects them to delete
    // nothing.
    roomMenu->openAndPick(4);

    EXPECT_FALSE(onDisk(beta));
    EXPECT_EQ(room.getRoomId().get(), alpha);
    EXPECT_EQ(room.getName().get(), "Alpha");
    // Not even a call to hide: as long as another room can take over, the room editor stays out of
    // it.
    EXPECT_TRUE(editor.getCalls().empty());
}

TEST_F(RoomDeletePresenterTest, DeletingTheOnlyRoomClosesAndEmptiesItAndAsksForANewRoom)
{
    const std::string only = openRoom("Only");
    addGesture("Kick", 36);
    addGesture("Snare", 38);
    std::vector<std::size_t> countsSeen;
    struct CollectionLog : IGestureCollection::Listener
    {
        // A local class can't use the local variables around it, so the log gets a pointer to the
        // list it fills.
        std::vector<std::size_t>* counts;
        void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override
        {
            counts->push_back(gestures.size());
        }
    } log;
    log.counts = &countsSeen;
    // Registered after both gestures were added, so only changes made by the delete are logged.
    room.addGesturesListener(&log);

    roomMenu->openAndPick(4);
    // The room belongs to the fixture and outlives the log, so the listener has to come off before
    // this test ends.
    room.removeGesturesListener(&log);

    EXPECT_FALSE(onDisk(only));
    EXPECT_EQ(room.getRoomId().get(), std::nullopt);
    EXPECT_EQ(room.getGestureCount(), 0u) << "a deleted room's gestures must not stay listed or playable";
    // A single change straight to zero. Removing the two gestures one by one would log 1 and then
    // 0, and listeners would see a half-emptied room.
    EXPECT_EQ(countsSeen, (std::vector<std::size_t>{0}));
    EXPECT_EQ(state.roomMode->get(), RoomMode::NewRoom);
    // The field was built holding "Typed name", so a field the presenter never touched would fail
    // here.
    EXPECT_EQ(nameField->getText(), "");
    EXPECT_EQ(room.getName().get(), "") << "the header would still name the deleted room";
    // The Studio preset in the order of the sliders. The comparison is exact, so the values must
    // reach the sliders unrounded.
    const std::array<float, 7> studio{6.0f, 3.0f, 5.0f, 0.85f, 0.9f, 0.25f, 0.3f};
    for (std::size_t i = 0; i < sliders.size(); ++i)
        EXPECT_EQ(sliders[i].getValue(), studio[i]) << "slider " << i << " does not start from Studio";
    EXPECT_TRUE(editor.isShown());
}

TEST_F(RoomDeletePresenterTest, DeletedRoomKeepsNoRenderThatCouldWriteIntoItsFolder)
{
    openRoom("Only");
    // The file store and the queue are declared before the synchronizer that uses them, so they
    // are destroyed after it.
    FakeAudioFileStore files;
    FakeBinauralRenderQueue queue;
    const auto renders = factory.createRoomBinauralizeSynchronizer(
        std::make_unique<Factory>(), directory(), std::make_unique<FakeAudioDecoder>(files),
        std::make_unique<FakeAudioEncoder>(files), queue, ImmediateClipLoader::instance(), room);
    // Giving a gesture a dry clip is what queues a render. The check that follows makes sure one
    // is waiting, as the empty queue at the end would otherwise prove nothing.
    addGesture("Bell", 60)
        .setDryClip(
            std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::vector<float>(512, 0.1f)}, 48000.0));
    ASSERT_EQ(queue.size(), 1u) << "the gesture waits for its render";

    // Nothing in this test runs the queue, so the waiting render can only disappear by being
    // dropped.
    roomMenu->openAndPick(4);

    EXPECT_EQ(queue.size(), 0u) << "a render finishing after the delete would bring the folder back";
    EXPECT_TRUE(files.files.empty());
}

TEST_F(RoomDeletePresenterTest, OnlyTheDeleteCommandOfAnOpenRoomDeletes)
{
    const std::string open = openRoom("Open");
    // Other command ids of the same menu, none of them 4; each must leave the room on disk.
    for (int id : {0, 1, 3, 100, 101})
    {
        roomMenu->openAndPick(id);
        EXPECT_TRUE(onDisk(open)) << "command " << id;
    }
    EXPECT_EQ(room.getRoomId().get(), open);

    // Without an open room the command has nothing to delete and opens nothing.
    RoomPresenterFixture other;
    // A second fixture with its own disk and model. The room is stored but not opened, so there is
    // something that could wrongly be deleted or opened.
    const std::string stored = other.storeRoom("Stored");
    auto menuAdapter = std::make_unique<FakeComboBox>();
    FakeComboBox& otherMenu = *menuAdapter;
    FakeShowable otherEditor;
    RoomDeletePresenter idle(std::move(menuAdapter), std::make_unique<FakeTextEditor>(), freshSliders(),
                             other.directory(), other.catalog(), other.loader(), std::make_unique<FakeNotice>(),
                             otherEditor, *other.state.roomMode, other.room, other.factory);
    otherMenu.openAndPick(4);
    EXPECT_TRUE(other.onDisk(stored));
    EXPECT_EQ(other.room.getRoomId().get(), std::nullopt);
    EXPECT_TRUE(otherEditor.getCalls().empty());
}

TEST_F(RoomDeletePresenterTest, FolderThatCannotBeDeletedLeavesTheRoomOpenAndWhole)
{
    const std::string stuck = openRoom("Stuck");
    addGesture("Kick", 36);
    // Set once the room exists, so that only the delete meets the fault.
    faults.failDeletes = true;

    roomMenu->openAndPick(4);

    EXPECT_TRUE(onDisk(stuck));
    // The model may let go of the room only after the disk has. If it closed the room first, a
    // failed delete would leave the user without a room that still exists.
    EXPECT_EQ(room.getRoomId().get(), stuck);
    EXPECT_EQ(room.getGestureCount(), 1u);
    EXPECT_EQ(state.roomMode->get(), RoomMode::RoomSettings);
    EXPECT_TRUE(editor.getCalls().empty());
}

// Deleted whole or not at all: a room whose files can't all be removed, or whose folder the rooms
// folder won't let go, stays open with everything on disk, and the notice names the room and which
// folder is in the way.
TEST_F(RoomDeletePresenterTest, RoomThatCannotBeDeletedWholeStaysOpenAndTheNoticeSaysWhy)
{
    struct Case
    {
        // Picks the step that fails: true means the files inside the folder can't be removed,
        // false means the folder can't be renamed.
        bool filesLocked;
        // The folders reported as read-only, from which the notice takes the ones it names.
        std::set<RoomTreeFolder> readOnly;
        std::string reason;
    };
    // The expected texts follow the failing step and the number of folders named. In the third row
    // the rooms folder is read-only too but is not named, since locked files are what stops that
    // delete; two folders remain, so the text says "those folders". In the last row the files are
    // free, and the rooms folder alone is to blame.
    const std::vector<Case> cases{
        {true,
         {RoomTreeFolder::Renders},
         "can't be deleted: the room's \"binauralized\" folder can't be written to, so its files can't be "
         "removed.\nNothing of the room was deleted. Make that folder writable, then try again."},
        {true,
         {RoomTreeFolder::Room, RoomTreeFolder::Samples},
         "can't be deleted: the room's folder and the room's \"samples\" folder can't be written to, so its files "
         "can't be removed.\nNothing of the room was deleted. Make those folders writable, then try again."},
        {true,
         {RoomTreeFolder::Samples, RoomTreeFolder::Dry, RoomTreeFolder::Rooms},
         "can't be deleted: the room's \"samples\" folder and the room's \"dry\" folder can't be written to, so "
         "its files can't be removed.\nNothing of the room was deleted. Make those folders writable, then try "
         "again."},
        {false,
         {RoomTreeFolder::Rooms},
         "can't be deleted: the rooms folder can't be written to, so the room's folder can't be removed from "
         "it.\nNothing of the room was deleted. Make that folder writable, then try again."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        // Opening a room anew on each pass starts it without gestures, so the one added next gives
        // the count of 1 checked below.
        const std::string stuck = openRoom("Stuck Room");
        addGesture("Kick", 36);
        const std::string fileBefore = roomFile(stuck);
        if (c.filesLocked)
            folder.lockedFolders.insert(stuck);
        // Exactly one of the two faults is active per row, so the notice can't be explained by the
        // other.
        folder.failRenames = !c.filesLocked;
        folder.unwritableFolders = c.readOnly;
        // Notices add up over the rows, so each row compares with the count just before its own
        // delete.
        const auto noticesBefore = notice->getNotices().size();

        roomMenu->openAndPick(4);

        EXPECT_TRUE(onDisk(stuck));
        EXPECT_EQ(roomFile(stuck), fileBefore);
        EXPECT_EQ(room.getRoomId().get(), stuck);
        EXPECT_EQ(room.getGestureCount(), 1u);
        EXPECT_TRUE(editor.getCalls().empty());
        ASSERT_EQ(notice->getNotices().size(), noticesBefore + 1);
        const auto& shown = notice->getNotices().back();
        EXPECT_EQ(shown.title, kRoomNotDeletedTitle);
        EXPECT_EQ(shown.message, "\"Stuck Room\" " + c.reason);
        EXPECT_EQ(shown.buttonText, kOkText);
        // Undone after each row so the next one meets only its own faults, and so the delete after
        // the loop can succeed.
        folder.unwritableFolders.clear();
        folder.lockedFolders.clear();
        folder.failRenames = false;
    }
    // Once the folders let it go, the room goes whole, with no further word.
    const auto noticesBefore = notice->getNotices().size();
    // Copied before the delete, because the room id no longer names this room afterwards.
    const std::string last = *room.getRoomId().get();
    roomMenu->openAndPick(4);
    EXPECT_FALSE(onDisk(last));
    EXPECT_EQ(notice->getNotices().size(), noticesBefore);
}

TEST_F(RoomDeletePresenterTest, RoomLeftThatCannotBeOpenedStillAsksForANewRoom)
{
    openRoom("Doomed");
    // A folder whose room.json lists a name but vanishes before it is loaded.
    const std::string vanishing = storeRoom("Alpha");
    struct VanishingCatalog : IRoomCatalog
    {
        std::string roomId;
        // Lists the room without a problem, so the presenter has reason to try it; the failure
        // then comes from the loading.
        std::vector<RoomListEntry> listRooms() override { return {{roomId, "Alpha"}}; }
    };
    auto vanishingCatalog = std::make_unique<VanishingCatalog>();
    // Set while the test still holds the catalog, which is moved into the presenter below.
    vanishingCatalog->roomId = vanishing;
    // Takes away only room.json. The folder stays, so the room looks present until it is loaded.
    folder.textFiles.erase({vanishing, "room.json"});
    auto menuAdapter = std::make_unique<FakeComboBox>();
    FakeComboBox& menuView = *menuAdapter;
    FakeShowable otherEditor;
    // A second presenter on the same room, with its own menu and editor. The fixture's presenter
    // exists too, but its menu is left alone, so the checks look at the second editor.
    RoomDeletePresenter deleter(std::move(menuAdapter), std::make_unique<FakeTextEditor>("x"), freshSliders(),
                                directory(), std::move(vanishingCatalog), loader(), std::make_unique<FakeNotice>(),
                                otherEditor, *state.roomMode, room, factory);

    menuView.openAndPick(4);

    EXPECT_EQ(room.getRoomId().get(), std::nullopt);
    EXPECT_TRUE(otherEditor.isShown());
    EXPECT_EQ(state.roomMode->get(), RoomMode::NewRoom);
}

// Delete Room cut short by a kill after any number of the room's files went (they go one by one):
// the next start lists no part of the room, only the room beside it, and the listing finishes the
// delete.
TEST_F(RoomDeletePresenterTest, ADeleteCutShortLeavesNoPartOfTheRoomForTheNextStart)
{
    // A type of its own, so that the catch below takes only the simulated kill and any other
    // exception still fails the test.
    struct Killed
    {
    };
    const std::size_t files = 5; // a sound, a dry file, a render, the name record and room.json
    for (std::size_t killAfter = 0; killAfter < files; ++killAfter)
    {
        // Empties the fake disk for each pass, while the presenter and the room model live on
        // through all of them.
        folder = {};
        const std::string alpha = storeRoom("Alpha");
        const std::string doomed = openRoom("Doomed");
        folder.samples[doomed] = {makeUuid() + ".wav"};
        folder.dry[doomed] = {"0123456789abcdef.wav"};
        folder.renders[doomed] = {"fedcba9876543210.wav"};
        std::size_t removed = 0;
        folder.beforeFileRemoval = [&removed, killAfter](const std::string&)
        {
            // Compares the count before raising it. With killAfter 2, the first two removals go
            // through and the third throws before its file is gone, leaving removed at 3, which is
            // the killAfter + 1 asserted below.
            if (removed++ == killAfter)
                throw Killed{};
        };
        try
        {
            roomMenu->openAndPick(4);
        }
        catch (const Killed&)
        {
        }
        // The hook refers to a variable of this pass, so it comes off before the pass ends, and
        // the listing below can remove files without it.
        folder.beforeFileRemoval = nullptr;
        ASSERT_EQ(removed, killAfter + 1) << "the delete ended before its file " << killAfter;

        std::vector<std::string> listed;
        // The listing has to come before the disk checks: it is the step that finishes the
        // interrupted delete, not just a query.
        for (const auto& entry : catalog()->listRooms())
            listed.push_back(entry.roomId);
        EXPECT_EQ(listed, std::vector<std::string>{alpha}) << "killed after " << killAfter << " files";
        EXPECT_FALSE(onDisk(doomed)) << "killed after " << killAfter << " files";
        // Looks for the folder under the name for rooms being deleted as well; if only the room's
        // own id were checked, leftovers under that name would go unnoticed.
        EXPECT_FALSE(onDisk(makeDeletingFolderName(doomed)))
            << "killed after " << killAfter << " files: the listing did not finish the delete";
    }
}

// ---- InitialRoomPresenter -------------------------------------------------------------------------

struct FirstRoomCase
{
    // Names of the rooms stored before the start, which are therefore taken when the first room is
    // named.
    std::vector<std::string> roomsOnDisk;
    std::string expectedName;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FirstRoomCase& firstRoomCase, std::ostream* out)
{
    *out << firstRoomCase.roomsOnDisk.size() << " rooms on disk";
}

class InitialRoomPresenterNaming : public ::testing::TestWithParam<FirstRoomCase>, protected RoomPresenterFixture
{
};

TEST_P(InitialRoomPresenterNaming, CreatesAndOpensTheFirstRoomUnderAFreeName)
{
    for (const auto& name : GetParam().roomsOnDisk)
        storeRoom(name);
    FakeShowable editor;

    // All the work happens in the constructor, so there is no further call to make before
    // checking.
    InitialRoomPresenter presenter(editor, creator(), names(), *state.roomMode, room.getRoomId(),
                                   *state.sessionRoomProblem);

    const auto roomId = room.getRoomId().get();
    ASSERT_TRUE(roomId.has_value());
    EXPECT_TRUE(isValidRoomId(*roomId));
    EXPECT_EQ(room.getName().get(), GetParam().expectedName);
    // The name is checked in the file as well as in the model, as a room that was only opened in
    // memory would be gone at the next start.
    EXPECT_EQ(readBack(*roomId)->getName().get(), GetParam().expectedName);
    EXPECT_EQ(room.getWidth().get(), 6.0f) << "the Studio preset";
    EXPECT_TRUE(editor.getCalls().empty());
}

// Numbering starts at (2) and goes on to the first free number: with the plain name and (2) both
// taken, the new room becomes (3).
INSTANTIATE_TEST_SUITE_P(InitialRoomPresenter, InitialRoomPresenterNaming,
                         ::testing::Values(FirstRoomCase{{}, "My First Room"},
                                           FirstRoomCase{{"My First Room"}, "My First Room (2)"},
                                           FirstRoomCase{{"My First Room", "My First Room (2)"}, "My First Room (3)"}));

TEST(InitialRoomPresenter, RoomNamedBySavedStateIsKeptAndNothingIsCreated)
{
    RoomPresenterFixture f;
    const std::string saved = f.openRoom("From the session");
    // A copy rather than a reference, so folders made by the presenter show up as a difference.
    const auto foldersBefore = f.folder.folders;
    FakeShowable editor;

    InitialRoomPresenter presenter(editor, f.creator(), f.names(), *f.state.roomMode, f.room.getRoomId(),
                                   *f.state.sessionRoomProblem);

    EXPECT_EQ(f.room.getRoomId().get(), saved);
    EXPECT_EQ(f.folder.folders, foldersBefore);
    EXPECT_TRUE(editor.getCalls().empty());
}

// Rooms made by an older build have no name record until something lists them. Every start lists
// them, whatever it opens, so that a room.json damaged later leaves the name taken; the start
// records no name that did not change.
TEST(InitialRoomPresenter, EveryStartRecordsTheNamesOfRoomsThatHaveNoRecordYet)
{
    for (const bool sessionNamesARoom : {true, false})
    {
        RoomPresenterFixture f;
        const std::string older = f.storeRoom("Older Hall");
        // Takes away the name record and leaves room.json, which is how a room without a record
        // looks on disk.
        f.folder.textFiles.erase({older, kRoomNameFileName});
        const std::string recorded = f.storeRoom("Recorded");
        if (sessionNamesARoom)
            f.openRoom("From the session");
        // Read after the rooms are set up, so the difference counts only what the presenter
        // writes.
        const int writesBefore = f.folder.writeCount;
        FakeShowable editor;

        InitialRoomPresenter presenter(editor, f.creator(), f.names(), *f.state.roomMode, f.room.getRoomId(),
                                       *f.state.sessionRoomProblem);

        const auto olderRecord = std::make_pair(older, std::string(kRoomNameFileName));
        EXPECT_EQ(f.folder.textFiles[olderRecord], "Older Hall") << sessionNamesARoom;
        f.folder.textFiles[{older, "room.json"}] = "{\"name\": \"Old"; // damaged after the start
        // room.json is cut off at this point and no longer yields the name, so the answer has to
        // come from the record written at the start.
        EXPECT_TRUE(f.names()->isNameTaken("Older Hall", std::nullopt)) << sessionNamesARoom;
        // The exact count holds only with a session room. Without one the presenter also creates a
        // first room, and that writes files of its own.
        if (sessionNamesARoom)
        {
            EXPECT_EQ(f.folder.writeCount, writesBefore + 1) << "only the missing record is written";
        }
        EXPECT_EQ(f.folder.textFiles[std::make_pair(recorded, std::string(kRoomNameFileName))], "Recorded");
    }
}

// The session's room can't be opened: no room stands in for it, none is made, and the room
// editor does not ask for one; the panel that says why takes the room's place.
TEST(InitialRoomPresenter, ASessionRoomThatCantBeOpenedGetsNoRoomInItsPlace)
{
    RoomPresenterFixture f;
    // A room that would open without trouble, so leaving the user without a room is a decision and
    // not a lack of choice.
    f.storeRoom("Another");
    const auto foldersBefore = f.folder.folders;
    // Set before the presenter is built; this value is what separates a session whose room failed
    // from one that never named a room, where a first room would be created.
    f.state.sessionRoomProblem->set(kRoomFileDamagedText);
    FakeShowable editor;

    InitialRoomPresenter presenter(editor, f.creator(), f.names(), *f.state.roomMode, f.room.getRoomId(),
                                   *f.state.sessionRoomProblem);

    EXPECT_EQ(f.room.getRoomId().get(), std::nullopt);
    EXPECT_EQ(f.folder.folders, foldersBefore);
    EXPECT_TRUE(editor.getCalls().empty());
}

// The standalone program keeps to the user's rooms: its last room, else the first by name that
// opens; a room is made only where none opens, and then under a name no room holds.
struct ReopenCase
{
    const char* what;
    bool lastRoomOpens;
    bool otherRoomsOpen;
    const char* opened; // the name of the room that ends up open
    // Counts damaged rooms too, since they keep their folders, and one more if a room was created.
    std::size_t foldersAfter;
};

void PrintTo(const ReopenCase& reopenCase, std::ostream* out)
{
    *out << reopenCase.what;
}

class InitialRoomPresenterReopening : public ::testing::TestWithParam<ReopenCase>, protected RoomPresenterFixture
{
protected:
    // A room whose room.json holds no JSON: listed, never opened.
    std::string storeDamagedRoom(const std::string& name)
    {
        // Stored as a proper room first, then only room.json is overwritten. The name record
        // stays, so the name still counts as taken.
        const std::string roomId = storeRoom(name);
        folder.textFiles[{roomId, "room.json"}] = "{\"name\": \"" + name;
        return roomId;
    }
};

TEST_P(InitialRoomPresenterReopening, OpensTheLastRoomElseTheFirstThatOpensElseMakesOne)
{
    const auto& c = GetParam();
    // "Zither Room" sorts after the others, so if it ends up open it was chosen as the last room
    // and not as the first by name.
    const std::string last = c.lastRoomOpens ? storeRoom("Zither Room") : storeDamagedRoom("Zither Room");
    if (c.otherRoomsOpen)
    {
        // Stored before Attic although it sorts after it, so opening Attic shows that the name
        // decides.
        storeRoom("Cellar");
        storeRoom("Attic");
    }
    // Present in each case, so the default name is already held by a room that can't be opened.
    storeDamagedRoom(kFirstRoomName);
    FakeShowable editor;

    InitialRoomPresenter presenter(editor, creator(), names(), *state.roomMode, room.getRoomId(),
                                   *state.sessionRoomProblem, RoomsToReopen{catalog(), loader(), last});

    ASSERT_TRUE(room.getRoomId().get().has_value());
    EXPECT_EQ(room.getName().get(), c.opened);
    EXPECT_EQ(folder.folders.size(), c.foldersAfter);
    EXPECT_TRUE(editor.getCalls().empty());
}

// Each case starts with the last room and the damaged first room; the first two add Cellar and
// Attic and stay at 4 folders, as nothing is created. In the third both stored rooms fail to open,
// so one is made: 2 + 1 = 3 folders, named (2) because the damaged room keeps the plain name.
INSTANTIATE_TEST_SUITE_P(InitialRoomPresenter, InitialRoomPresenterReopening,
                         ::testing::Values(ReopenCase{"the last room opens", true, true, "Zither Room", 4},
                                           ReopenCase{"the last room can't be opened", false, true, "Attic", 4},
                                           ReopenCase{"no room opens", false, false, "My First Room (2)", 3}));

TEST(InitialRoomPresenter, WithoutALastRoomTheFirstRoomThatOpensIsOpened)
{
    RoomPresenterFixture f;
    f.storeRoom("Cellar");
    f.storeRoom("Attic");
    FakeShowable editor;

    InitialRoomPresenter presenter(editor, f.creator(), f.names(), *f.state.roomMode, f.room.getRoomId(),
                                   *f.state.sessionRoomProblem, RoomsToReopen{f.catalog(), f.loader(), std::nullopt});

    EXPECT_EQ(f.room.getName().get(), "Attic");
    // Still the two stored rooms: opening an existing one must not create another beside it.
    EXPECT_EQ(f.folder.folders.size(), 2u);
}

TEST(InitialRoomPresenter, FailedCreationOpensTheEditorForANewRoom)
{
    RoomPresenterFixture f;
    f.folder.failCreateFolder = true;
    // Set to the other mode first, so that NewRoom afterwards shows that the presenter switched
    // it.
    f.state.roomMode->set(RoomMode::RoomSettings);
    FakeShowable editor;

    InitialRoomPresenter presenter(editor, f.creator(), f.names(), *f.state.roomMode, f.room.getRoomId(),
                                   *f.state.sessionRoomProblem);

    EXPECT_EQ(f.room.getRoomId().get(), std::nullopt);
    EXPECT_EQ(f.state.roomMode->get(), RoomMode::NewRoom);
    EXPECT_TRUE(editor.isShown());
}

// ---- RoomInUseVisibilityPresenter -----------------------------------------------------------------

TEST(RoomInUseVisibilityPresenter, OverlayFollowsTheRoomInUseFlagFromTheStart)
{
    EditorState state;
    state.roomInUse->set(true);
    FakeShowable overlay;
    {
        // The inner scope ends the presenter's life while the overlay and the state live on, as
        // the last check needs.
        RoomInUseVisibilityPresenter presenter(overlay, *state.roomInUse);
        EXPECT_TRUE(overlay.isShown()) << "an editor opened on a room in use covers itself at once";
        state.roomInUse->set(false);
        EXPECT_FALSE(overlay.isShown());
        state.roomInUse->set(true);
        EXPECT_TRUE(overlay.isShown());
    }
    // Counts calls instead of asking whether the overlay is shown, so any call made after the
    // presenter's end would be noticed.
    const auto callsBefore = overlay.getCalls().size();
    state.roomInUse->set(false);
    EXPECT_EQ(overlay.getCalls().size(), callsBefore) << "a destroyed presenter no longer listens";
}

// ---- Presenters of the header and the editor window, made through the factory ---------------------

TEST(RoomVisualPresenter, ObserveViewFollowsTheRoomSize)
{
    RoomPresenterFixture f;
    auto visualAdapter = std::make_unique<FakeRoomVisual>();
    FakeRoomVisual& visual = *visualAdapter;
    auto presenter = f.factory.createRoomVisualPresenter(std::move(visualAdapter), f.room.getWidth(),
                                                         f.room.getHeight(), f.room.getDepth());
    EXPECT_EQ(visual.getWidth(), 12.0f) << "sized once at construction";
    EXPECT_EQ(visual.getDepth(), 12.0f);

    // The width stays at 12 through the opening, as the last check shows; only the depth and
    // height set here reach the view.
    f.openRoom("Attic");
    f.room.getDepth().set(7.5f);
    EXPECT_EQ(visual.getDepth(), 7.5f);
    f.room.getHeight().set(2.5f);
    EXPECT_EQ(visual.getHeight(), 2.5f);
    EXPECT_EQ(visual.getWidth(), 12.0f);

    // The view goes with the presenter, so the reference to it must not be read after this.
    presenter.reset();
    f.room.getWidth().set(4.0f); // a presenter left registered would be called after its death
}

TEST(FactoryRoomPresenters, HeaderMenuAndRoomInUseOverlayComeFromTheFactory)
{
    RoomPresenterFixture f;
    const std::string attic = f.openRoom("Attic");
    const std::string cellar = f.storeRoom("Cellar");
    auto menuAdapter = std::make_unique<FakeRoomMenu>();
    FakeRoomMenu& menu = *menuAdapter;
    FakeShowable overlay;
    auto list =
        f.factory.createRoomListPresenter(std::move(menuAdapter), f.catalog(), f.loader(), f.saver(), f.directory(),
                                          std::make_unique<FakeNotice>(), f.room.getRoomId(), *f.state.roomInUse);
    auto inUse = f.factory.createRoomInUseVisibilityPresenter(overlay, *f.state.roomInUse);

    menu.open();
    ASSERT_EQ(menu.getRooms().size(), 2u);
    // Changes the name in memory only. Finding it in Attic's file afterwards shows that the
    // factory-made presenter saves before it switches.
    f.room.getName().set("Attic, renamed");
    // Entry 1 is Cellar, as the menu lists by name and was filled before the rename.
    menu.chooseRoom(menu.getRooms()[1]);
    EXPECT_EQ(f.room.getRoomId().get(), cellar);
    EXPECT_EQ(f.readBack(attic)->getName().get(), "Attic, renamed");

    // One call, made when the presenter was built with the flag unset; switching rooms in between
    // did not touch the overlay.
    EXPECT_EQ(overlay.getCalls(), (std::vector<bool>{false}));
    f.state.roomInUse->set(true);
    EXPECT_TRUE(overlay.isShown());
}

} // namespace
