/*
 * Drives the presenters of the gesture list, and the one that colours by gesture, against a real
 * RoomModel with fake views in place of the user interface. The usual path is the same throughout:
 * a test fills the room, builds a presenter by hand or through Factory, changes the room or acts
 * on the fake view, then reads what the presenter pushed to the other side. Several tests also
 * count pushes, because a needless refresh is as much a failure as a missing one. Others destroy
 * the presenter and then change the model, which shows that its registrations went with it.
 */
#include "core/model/AudioClip.h"
#include "core/model/GestureData.h"
#include "core/model/RoomModel.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/units/ProgramConstants.h"
#include "core/values/Value.h"
#include "logic/factory/Factory.h"
#include "logic/gesture_editor/GestureColorPresenter.h"
#include "logic/gesture_list/GestureAddPresenter.h"
#include "logic/gesture_list/GestureRenderStatePresenter.h"
#include "logic/gesture_list/GestureSelectionPresenter.h"
#include "logic/gesture_list/GestureSlotCountPresenter.h"
#include "logic/gesture_list/GestureTablePresenter.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeAppDataDirectory.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeClock.h"
#include "tests/fakes/FakeColorable.h"
#include "tests/fakes/FakeGestureRenderStates.h"
#include "tests/fakes/FakeGestureTable.h"
#include "tests/fakes/FakeGestureVisibility.h"
#include "tests/fakes/FakeLabel.h"
#include "tests/fakes/FakeTextEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

// The palette colour a gesture on the neutral default shows for key.
std::string paletteColourFor(int key)
{
    // The palette index is the remainder of the key by 11, so key 69 gives entry 3, key 70 gives
    // entry 4, and key 80 would give entry 3 again. Keys must not be negative: a negative
    // remainder would turn into a huge index in the cast.
    return kGesturePalette[static_cast<std::size_t>(key % 11)];
}

// Builds a clip of constant samples at 48000 frames per second, so the frame count alone sets its
// length: 24000 frames last 0.5 s and 480 last 0.01 s.
std::shared_ptr<const AudioClip> listedClip(std::size_t frames, std::size_t channels = 1)
{
    return std::make_shared<const AudioClip>(
        std::vector<std::vector<float>>(channels, std::vector<float>(frames, 0.1f)), 48000.0);
}

// Whether each card of the table marks its sound as missing.
std::vector<bool> missingFlags(const FakeGestureTable& table)
{
    std::vector<bool> flags;
    for (const auto& summary : table.getSoundfiles())
        flags.push_back(summary.missing);
    return flags;
}

// Shared ground for the presenter tests, which reuse it under an alias per presenter so that each
// group reports under its own name. GoogleTest builds a fresh fixture for every test, so no room,
// file set or clock carries over. Presenters are locals of the test bodies and therefore go before
// the room and files they refer to.
class GestureListTest : public ::testing::Test
{
protected:
    // Returns a reference to the gesture just added, relying on the room appending at the end.
    // Tests keep such references across later adds and removals of other gestures, so a gesture's
    // address has to stay put while it is in the room. After loadJson the references are dead.
    Gesture& add(const std::string& name, int key)
    {
        room.addGesture(name, key);
        return room.getGesture(room.getGestureCount() - 1);
    }

    // Adds one gesture for each key from 0 to 127 in ascending order, so index and key are equal
    // until something is removed.
    void fillAllKeys()
    {
        for (int key = 0; key < 128; ++key)
            add("g" + std::to_string(key), key);
    }

    /** The rooms folder the table presenter asks about sound files: empty, so that any sound
        of an open room is a missing one. */
    std::unique_ptr<IAppDataDirectory> noFiles()
    {
        // The fake directory works on the fixture's files member, not on a snapshot. A test can
        // therefore add or erase samples after the presenter has taken the directory, and read
        // sampleChecks to see how often it was asked.
        return std::make_unique<qv::orvela::test::FakeAppDataDirectory>(files);
    }

    /** The clock on which the table presenter looks at the sound files again, kept as
        lookAgainClock. */
    std::unique_ptr<IClock> lookAgain()
    {
        auto clock = std::make_unique<qv::orvela::test::FakeClock>();
        // The raw pointer is taken before ownership leaves through the return value. It may be
        // used only while the presenter that received the clock is alive, and a second call would
        // point it at the newer clock.
        lookAgainClock = clock.get();
        return clock;
    }
    qv::orvela::test::FakeClock* lookAgainClock = nullptr;

    // Holds which room folders exist, which samples lie in them, and the count of sample questions
    // asked so far.
    qv::orvela::test::FakeRoomsFolder files;
    RoomModel room{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    Factory factory;
};

// ---- GestureAddPresenter -----------------------------------------------------------------------

using GestureAddPresenterTest = GestureListTest;

// The first free key is 69 itself; the second click finds it taken and gets 68, so of two equally
// near keys the lower one wins over 70. The selection turns to 0 with the first gesture and stays
// there after the second, so adding does not select the newcomer.
TEST_F(GestureAddPresenterTest, AddsNewGestureNearestToA4AndLeavesSelectionToCollection)
{
    auto button = std::make_unique<FakeButton>();
    // The reference is taken before the move. Moving a unique_ptr hands over ownership but leaves
    // the object where it is, so the test can still reach the button the presenter now holds.
    FakeButton& view = *button;
    GestureAddPresenter presenter(std::move(button), room, factory);

    ASSERT_TRUE(view.click());
    ASSERT_EQ(room.getGestureCount(), 1u);
    EXPECT_EQ(room.getGesture(0).getName().get(), "New Gesture");
    EXPECT_EQ(room.getGesture(0).getKey().get(), 69);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(0));

    ASSERT_TRUE(view.click());
    ASSERT_EQ(room.getGestureCount(), 2u);
    EXPECT_EQ(room.getGesture(1).getKey().get(), 68);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(0));
}

TEST_F(GestureAddPresenterTest, FullRoomDisablesButtonAndIgnoresLateClick)
{
    fillAllKeys();
    auto button = std::make_unique<FakeButton>();
    FakeButton& view = *button;
    GestureAddPresenter presenter(std::move(button), room, factory);
    // The button is already disabled after construction: the presenter looks at the room's state
    // at once and does not wait for a first change.
    EXPECT_FALSE(view.isEnabled());

    // A click already on its way when the last key was taken.
    presenter.buttonClicked();
    EXPECT_EQ(room.getGestureCount(), 128u);

    // Index 40 holds key 40 here. Removing it leaves 127 gestures and one free key, so the next
    // click must take 40 however far it lies from 69, and the new gesture lands at index 127.
    room.removeGesture(40);
    EXPECT_TRUE(view.isEnabled());
    ASSERT_TRUE(view.click());
    EXPECT_EQ(room.getGesture(127).getKey().get(), 40);
    EXPECT_FALSE(view.isEnabled());
}

TEST_F(GestureAddPresenterTest, DestroyedPresenterNoLongerFollowsRoom)
{
    auto button = std::make_unique<FakeButton>();
    FakeButton* view = button.get();
    auto presenter = factory.createGestureAddPresenter(std::move(button), room);
    // Read before the reset, since the button was handed to the presenter and view must not be
    // used once that is gone.
    EXPECT_EQ(view->getListenerCount(), 1u);
    presenter.reset();

    // Would reach a destroyed presenter if it were still registered on the collection.
    room.addGesture("after", 10);
    EXPECT_EQ(room.getGestureCount(), 1u);
}

// ---- GestureTablePresenter ---------------------------------------------------------------------

using GestureTablePresenterTest = GestureListTest;

// Compares a whole GestureData for the first gesture, so fields not set in expected must still
// have their defaults in the row. The second gesture checks that a chosen colour passes through
// unchanged.
TEST_F(GestureTablePresenterTest, RowsCarryOnlyTheShownFieldsWithDisplayColour)
{
    Gesture& plain = add("Bee", 69);
    // The neutral default makes the row show a palette colour picked by key: 69 % 11 is 3, so
    // entry 3 is expected below.
    plain.getColour().set(kDefaultGestureColour);
    plain.getMix().gain->set(-6.0f);
    plain.getMix().send->set(-12.0f);
    plain.getSoundfile().set("s1.wav");
    plain.getTrim().trimStart->set(0.25f); // not shown on a card, so not copied
    plain.getMotion().set({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
    Gesture& coloured = add("Wind", 3);
    coloured.getColour().set("ff123456");

    FakeGestureTable table;
    GestureTablePresenter presenter(table, noFiles(), room, lookAgain());

    const auto& rows = table.getRows();
    ASSERT_EQ(rows.size(), 2u);
    GestureData expected;
    expected.name = "Bee";
    expected.midiNote = 69;
    // Gain comes first and send last; the three values between were not touched and stay at 0.
    expected.mix = {-6.0f, 0.0f, 0.0f, 0.0f, -12.0f};
    expected.trajectory = plain.getTrajectory().get();
    expected.soundfile = "s1.wav";
    expected.colour = paletteColourFor(69);
    EXPECT_EQ(rows[0], expected);
    EXPECT_EQ(rows[1].colour, "ff123456");
    EXPECT_EQ(rows[1].midiNote, 3);
    // Building the presenter pushes rows and sound summaries exactly once each. The refresh counts
    // in the tests below start from there.
    EXPECT_EQ(table.getSetGesturesCount(), 1);
    EXPECT_EQ(table.getSetSoundfilesCount(), 1);
}

// Name and last number of a summary come from the room's sample entry, the length from the
// gesture's own clip, and the user count from the gestures that share the file.
TEST_F(GestureTablePresenterTest, SummariesNameTheSampleAndCountItsUsers)
{
    room.addSample({"loop.wav", 48000.0f, "s1.wav", 2});
    Gesture& first = add("a", 1);
    first.getSoundfile().set("s1.wav");
    first.setDryClip(listedClip(24000, 2));
    add("b", 2).getSoundfile().set("s1.wav");
    add("c", 3).getSoundfile().set("gone.wav"); // no pool entry
    add("d", 4);                                // no sound

    FakeGestureTable table;
    GestureTablePresenter presenter(table, noFiles(), room, lookAgain());

    // The first card lasts 24000 / 48000 = 0.5 s. The second shares the file but has no clip, so
    // its length is 0 while name and user count match. "gone.wav" has no sample entry, yet its one
    // user is still counted; the last gesture has no sound and counts none.
    const std::vector<SoundfileSummary> expected = {
        {"loop.wav", 0.5f, 2, 2},
        {"loop.wav", 0.0f, 2, 2},
        {"", 0.0f, 1, 0},
        {"", 0.0f, 0, 0},
    };
    EXPECT_EQ(table.getSoundfiles(), expected);
}

// A sound whose file the room's samples folder can't give (deleted, moved away, no regular file)
// is marked missing, as the inspector's source panel then shows no sound. Each file is asked for
// once, not at every refresh, and again once the room, the list or a sound changes.
TEST_F(GestureTablePresenterTest, MarksASoundWhoseFileCantBeReadAsMissing)
{
    const std::string roomId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
    room.getRoomId().set(roomId);
    room.addSample({"bee.wav", 48000.0f, "s1.wav", 1});
    room.addSample({"wind.wav", 48000.0f, "s2.wav", 2});
    // The room's folder exists but holds only s2.wav, so the two gestures on s1.wav are missing
    // theirs and the one on s2.wav is not.
    files.folders.insert(roomId);
    files.samples[roomId] = {"s2.wav"};
    Gesture& bee = add("a", 1);
    bee.getSoundfile().set("s1.wav");
    add("b", 2).getSoundfile().set("s2.wav");
    add("c", 3).getSoundfile().set("s1.wav");
    add("d", 4); // no sound, so none missing

    FakeGestureTable table;
    auto presenter = factory.createGestureTablePresenter(table, noFiles(), room, lookAgain());
    const auto missing = [&table] { return missingFlags(table); };
    EXPECT_EQ(missing(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(table.getSoundfiles()[0].displayName, "bee.wav") << "the card still names the missing sound";
    // Three gestures have a sound but only two distinct files are named, so s1.wav is asked about
    // once for both of its cards.
    EXPECT_EQ(files.sampleChecks, 2) << "one question per sound";

    // Dragging the path or moving the key refreshes the cards without asking again.
    bee.getTrajectory().set({});
    bee.getKey().set(9);
    EXPECT_EQ(files.sampleChecks, 2);

    // The file put back is seen once the room is opened again; without a room nothing is missing.
    files.samples[roomId].insert("s1.wav");
    // Taking the id away and setting it again makes the presenter drop the answers it kept. Adding
    // s1.wav to the folder alone would not do it, as nothing in the room changes then.
    room.getRoomId().set(std::nullopt);
    EXPECT_EQ(missing(), (std::vector<bool>{false, false, false, false}));
    room.getRoomId().set(roomId);
    EXPECT_EQ(missing(), (std::vector<bool>{false, false, false, false}));

    // A gesture given another sound is asked about that one.
    bee.getSoundfile().set("s3.wav");
    // s3.wav is not in the folder, so only the first card turns missing; the third still uses
    // s1.wav, which is there by now.
    EXPECT_EQ(missing(), (std::vector<bool>{true, false, false, false}));
}

// A sound deleted while its room is open was marked only once the list was rebuilt. The presenter
// looks at the files again when told to (the user coming back to the window), and redraws the cards
// only when an answer changed.
TEST_F(GestureTablePresenterTest, LooksAgainAtTheSoundFilesOnEveryTickOfItsClock)
{
    const std::string roomId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
    room.getRoomId().set(roomId);
    files.folders.insert(roomId);
    files.samples[roomId] = {"s1.wav", "s2.wav"};
    add("a", 1).getSoundfile().set("s1.wav");
    add("b", 2).getSoundfile().set("s2.wav");
    add("c", 3);
    FakeGestureTable table;
    auto presenter = factory.createGestureTablePresenter(table, noFiles(), room, lookAgain());
    const auto missing = [&table] { return missingFlags(table); };
    ASSERT_EQ(missing(), (std::vector<bool>{false, false, false}));
    // Taken after construction, so the checks below count only pushes caused by ticks.
    const int pushes = table.getSetSoundfilesCount();

    lookAgainClock->tick();
    EXPECT_EQ(table.getSetSoundfilesCount(), pushes) << "nothing changed, nothing redrawn";
    // Two files asked about during construction plus the same two on the tick make 4. The gesture
    // without a sound adds no question.
    EXPECT_EQ(files.sampleChecks, 4) << "one look at each sound";

    files.samples[roomId].erase("s2.wav");
    lookAgainClock->tick();
    EXPECT_EQ(missing(), (std::vector<bool>{false, true, false}));
    // One changed answer causes one push of the whole list of summaries, not one per card.
    EXPECT_EQ(table.getSetSoundfilesCount(), pushes + 1);

    files.samples[roomId].insert("s2.wav");
    lookAgainClock->tick();
    EXPECT_EQ(missing(), (std::vector<bool>{false, false, false}));

    room.getRoomId().set(std::nullopt);
    // Read after the room id is cleared, so that whatever the id change itself asks is not blamed
    // on the tick.
    const int checks = files.sampleChecks;
    lookAgainClock->tick();
    EXPECT_EQ(files.sampleChecks, checks) << "without a room there is nothing to look at";
}

TEST_F(GestureTablePresenterTest, RefreshesOnShownValuesButNotOnMix)
{
    Gesture& gesture = add("a", 1);
    FakeGestureTable table;
    GestureTablePresenter presenter(table, noFiles(), room, lookAgain());
    int refreshes = table.getSetGesturesCount();

    gesture.getName().set("renamed");
    // The counter is raised inside the comparison, so each change must cause exactly one push: a
    // missed refresh and a doubled one both fail. The same holds for the five changes that follow.
    EXPECT_EQ(table.getSetGesturesCount(), ++refreshes);
    gesture.getKey().set(5);
    EXPECT_EQ(table.getSetGesturesCount(), ++refreshes);
    gesture.getColour().set("ff000000");
    EXPECT_EQ(table.getSetGesturesCount(), ++refreshes);
    gesture.getSoundfile().set("x.wav");
    EXPECT_EQ(table.getSetGesturesCount(), ++refreshes);
    gesture.setDryClip(listedClip(480));
    EXPECT_EQ(table.getSetGesturesCount(), ++refreshes);
    gesture.getTrajectory().set({});
    EXPECT_EQ(table.getSetGesturesCount(), ++refreshes);
    EXPECT_EQ(table.getRows()[0].name, "renamed");
    EXPECT_EQ(table.getRows()[0].midiNote, 5);

    // Rows do carry the mix, but a change to it alone pushes nothing. The count must therefore
    // stay where the six changes above left it.
    gesture.getMix().gain->set(-3.0f);
    EXPECT_EQ(table.getSetGesturesCount(), refreshes);
    // Comparing the summaries with the same number works because both lists are pushed once at
    // construction and once per refresh.
    EXPECT_EQ(table.getSetSoundfilesCount(), refreshes);
}

// Registrations on single gestures have to be renewed whenever the list changes. Removal, adding,
// loading and destruction are tried in that order on one presenter.
TEST_F(GestureTablePresenterTest, FollowsTheNewGesturesAfterEveryListChange)
{
    add("a", 1);
    add("b", 2);
    FakeGestureTable table;
    auto presenter = factory.createGestureTablePresenter(table, noFiles(), room, lookAgain());

    room.removeGesture(0);
    ASSERT_EQ(table.getRows().size(), 1u);
    EXPECT_EQ(table.getRows()[0].name, "b");

    Gesture& added = add("c", 3);
    const int refreshes = table.getSetGesturesCount();
    added.getName().set("c2");
    // Exactly one more push shows that the new gesture is followed, and followed only once, even
    // though the list was rebuilt several times.
    EXPECT_EQ(table.getSetGesturesCount(), refreshes + 1);
    EXPECT_EQ(table.getRows()[1].name, "c2");

    // A loaded room replaces every gesture; afterwards the old ones are gone, so any leftover
    // registration would be found by the sanitizers on the next change or on destruction.
    room.loadJson(room.toJson());
    // The gesture is fetched from the room again because the load has replaced the object that
    // added referred to.
    room.getGesture(0).getName().set("loaded");
    EXPECT_EQ(table.getRows()[0].name, "loaded");
    presenter.reset();
    room.getGesture(0).getName().set("after");
    // The table is a local that outlives the presenter and keeps the last rows it was given, so
    // the old name proves that nothing was pushed after the reset.
    EXPECT_EQ(table.getRows()[0].name, "loaded");
}

// ---- GestureFilterPresenter --------------------------------------------------------------------

using GestureFilterPresenterTest = GestureListTest;

TEST_F(GestureFilterPresenterTest, ShowsMatchingCardsForTextAndNames)
{
    add("Ocean Waves", 1);
    add("Wind Chimes", 2);
    add("Bee", 3);
    // The field already holds text when the presenter is built, so the filter has to apply before
    // anything is typed. Spaces around the word and letter case must not matter: "  bee " finds
    // "Bee" at row 2.
    auto field = std::make_unique<FakeTextEditor>("  bee ");
    FakeTextEditor& search = *field;
    FakeGestureVisibility visibility;
    auto presenter = factory.createGestureFilterPresenter(std::move(field), visibility, room);
    EXPECT_EQ(visibility.getVisibleRows(), std::vector<int>({2}));

    struct Case
    {
        std::string text;
        std::vector<int> rows;
    };
    // Text that is empty or only spaces shows every card. Otherwise a card matches when its name
    // contains the text anywhere: "es" is in "Waves" and "Chimes" but not in "Bee", which gives
    // rows 0 and 1.
    const std::vector<Case> cases = {
        {"", {0, 1, 2}}, {"   ", {0, 1, 2}}, {"WIND", {1}}, {"e", {0, 1, 2}}, {"es", {0, 1}}, {"zzz", {}},
    };
    for (const Case& c : cases)
    {
        search.type(c.text);
        EXPECT_EQ(visibility.getVisibleRows(), c.rows) << "text '" << c.text << "'";
    }

    // "ch" first matches only "Wind Chimes" at row 1. Renaming row 2 adds it, and removing row 0
    // shifts both matches down by one, since rows are positions in the current list. Renaming
    // "Wind Chimes" to "Wind" then leaves only row 1.
    search.type("ch");
    room.getGesture(2).getName().set("Chopper");
    EXPECT_EQ(visibility.getVisibleRows(), std::vector<int>({1, 2}));
    room.removeGesture(0);
    EXPECT_EQ(visibility.getVisibleRows(), std::vector<int>({0, 1}));
    room.getGesture(0).getName().set("Wind");
    EXPECT_EQ(visibility.getVisibleRows(), std::vector<int>({1}));
}

// ---- GestureSlotCountPresenter -----------------------------------------------------------------

using GestureSlotCountPresenterTest = GestureListTest;

TEST_F(GestureSlotCountPresenterTest, CountsDistinctKeysInUse)
{
    add("a", 10);
    Gesture& second = add("b", 20);
    add("c", 30);
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& text = *label;
    auto presenter = factory.createGestureSlotCountPresenter(std::move(label), room);
    EXPECT_EQ(text.getText(), "3 / 128");

    second.getKey().set(10); // two gestures on one key hold one slot
    EXPECT_EQ(text.getText(), "2 / 128");
    add("d", 200); // outside the MIDI keys: holds no slot
    EXPECT_EQ(text.getText(), "2 / 128");
    // Key 10 stays in use through the second gesture, so the keys are still 10 and 30 and the
    // count does not drop.
    room.removeGesture(0);
    EXPECT_EQ(text.getText(), "2 / 128");
    // Index 2 is now the gesture that was on 200. Moving it to 12 brings it inside the range, and
    // the keys 10, 30 and 12 make 3.
    room.getGesture(2).getKey().set(12);
    EXPECT_EQ(text.getText(), "3 / 128");
}

TEST_F(GestureSlotCountPresenterTest, FullRoomReadsAllSlots)
{
    fillAllKeys();
    auto label = std::make_unique<FakeLabel>();
    FakeLabel& text = *label;
    GestureSlotCountPresenter presenter(std::move(label), room, factory);
    EXPECT_EQ(text.getText(), "128 / 128");
}

// ---- GestureRenderStatePresenter ---------------------------------------------------------------

using GestureRenderStatePresenterTest = GestureListTest;

// States are kept in the registry per gesture address, while the view wants a plain list in room
// order. The numbers checked are none 0, queued 1, rendering 2 and ready 3.
TEST_F(GestureRenderStatePresenterTest, PushesStatesInCollectionOrder)
{
    Gesture& a = add("a", 1);
    Gesture& b = add("b", 2);
    Gesture& c = add("c", 3);
    GestureRenderStates registry;
    // Set before the presenter exists, so the first push must read states already in the registry
    // and not only follow later changes.
    registry.setState(&b, GestureRenderStates::rendering);
    FakeGestureRenderStates view;
    auto presenter = factory.createGestureRenderStatePresenter(view, room, registry);
    EXPECT_EQ(view.getStates(), std::vector<int>({0, 2, 0}));

    registry.setState(&a, GestureRenderStates::queued);
    registry.setState(&c, GestureRenderStates::ready);
    EXPECT_EQ(view.getStates(), std::vector<int>({1, 2, 3}));
    registry.setState(&b, GestureRenderStates::none);
    EXPECT_EQ(view.getStates(), std::vector<int>({1, 0, 3}));

    room.removeGesture(0);
    // The list closes up after the removal: b, now at 0, has state none and c is still ready.
    EXPECT_EQ(view.getStates(), std::vector<int>({0, 3}));

    presenter.reset();
    // Counted after the reset, so that a call made later by a leftover registration would show as
    // a difference.
    const auto calls = view.getCalls().size();
    registry.setState(&c, GestureRenderStates::queued);
    EXPECT_EQ(view.getCalls().size(), calls);
}

// ---- GestureSelectionPresenter -----------------------------------------------------------------

using GestureSelectionPresenterTest = GestureListTest;

// The link runs both ways through the selected index: a click writes it, and the mark on the table
// follows its value, whoever set it.
TEST_F(GestureSelectionPresenterTest, ClicksSelectAndSelectionMovesTheMark)
{
    add("a", 1);
    add("b", 2);
    add("c", 3);
    room.getSelectedIndex().set(1);
    FakeGestureTable table;
    auto presenter = factory.createGestureSelectionPresenter(table, room.getSelectedIndex());
    EXPECT_EQ(table.getSelectedRow(), std::optional<int>(1));

    table.clickCard(2);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(2));
    EXPECT_EQ(table.getSelectedRow(), std::optional<int>(2));

    // Row -1 stands for a click on no card and must become an empty selection, not a converted
    // huge unsigned index.
    table.clickCard(-1);
    EXPECT_EQ(room.getSelectedIndex().get(), std::nullopt);
    EXPECT_EQ(table.getSelectedRow(), std::nullopt);

    room.getSelectedIndex().set(0);
    EXPECT_EQ(table.getSelectedRow(), std::optional<int>(0));

    // Other card events are not selections.
    table.rename(1, "x");
    table.chooseKey(1, 50);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(0));

    presenter.reset();
    EXPECT_EQ(table.getListenerCount(), 0u);
    room.getSelectedIndex().set(2);
    EXPECT_EQ(table.getSelectedRow(), std::optional<int>(0));
}

// The presenter is given only the index value and not the list, so row 5 is taken as it is
// although one gesture exists. It is the room that brings the selection back to 0 when the next
// gesture is added, and the mark follows.
TEST_F(GestureSelectionPresenterTest, ClickBeyondTheListIsClearedByTheNextListChange)
{
    add("a", 1);
    FakeGestureTable table;
    GestureSelectionPresenter presenter(table, room.getSelectedIndex());

    table.clickCard(5);
    EXPECT_EQ(table.getSelectedRow(), std::optional<int>(5));
    add("b", 2);
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(0));
    EXPECT_EQ(table.getSelectedRow(), std::optional<int>(0));
}

// ---- GestureColorPresenter ---------------------------------------------------------------------

TEST(GestureColorPresenter, PaintsDisplayColourFollowingColourAndKey)
{
    // Colour and key are declared before the presenter and outlive it, which lets the end of the
    // test change both after the reset.
    Value<std::string> colour(kDefaultGestureColour);
    Value<int> key(69);
    auto playhead = std::make_unique<FakeColorable>();
    FakeColorable& view = *playhead;
    Factory factory;
    auto presenter = factory.createGestureColorPresenter(std::move(playhead), colour, key);
    EXPECT_EQ(view.getColour(), paletteColourFor(69));

    key.set(70);
    EXPECT_EQ(view.getColour(), paletteColourFor(70));
    colour.set("ff00ff00");
    EXPECT_EQ(view.getColour(), "ff00ff00");
    key.set(71); // a chosen colour does not follow the key
    EXPECT_EQ(view.getColour(), "ff00ff00");
    colour.set("FF9E9E9E"); // not the default: compared exactly
    EXPECT_EQ(view.getColour(), "FF9E9E9E");

    // One paint at construction and one for each of the four changes make 5. The step to key 71
    // paints too, though the colour stays the same.
    EXPECT_EQ(view.getColours().size(), 5u);

    // A presenter left registered would be reached here after its destruction.
    presenter.reset();
    colour.set(kDefaultGestureColour);
    key.set(1);
}

} // namespace
