#include "core/model/AudioClip.h"
#include "core/model/IGestureCollection.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/FileNameGenerator.h"
#include "logic/factory/Factory.h"
#include "logic/gesture_list/GestureDeletePresenter.h"
#include "logic/gesture_list/GestureDuplicatePresenter.h"
#include "logic/gesture_list/GestureEditPresenter.h"
#include "logic/gesture_list/GestureSoundfileDropPresenter.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeButton.h"
#include "tests/fakes/FakeGestureImports.h"
#include "tests/fakes/FakeGestureTable.h"
#include "tests/fakes/FakeNotice.h"
#include "tests/fakes/FakeTextEditor.h"
#include "tests/fakes/InMemoryRoomFiles.h"
#include "tests/fakes/ScriptedSoundfileImportQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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

const std::string kEditedRoomId = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";

std::shared_ptr<const AudioClip> editedClip(std::size_t frames)
{
    return std::make_shared<const AudioClip>(std::vector<std::vector<float>>{std::vector<float>(frames, 0.1f)},
                                             48000.0);
}

// Records the selection's notifications, to show that its listeners were told.
class SelectionLog : public IValue<std::optional<std::uint64_t>>::Listener
{
public:
    void valueChanged(std::optional<std::uint64_t> newValue) override { values.push_back(newValue); }
    std::vector<std::optional<std::uint64_t>> values;
};

// A room open in its folder, whose gestures can be given a sound with all three of its files
// (sample, dry file, render) on the in-memory disk.
class GestureFilesTest : public ::testing::Test
{
protected:
    GestureFilesTest() { room.getRoomId().set(kEditedRoomId); }

    Gesture& add(const std::string& name, int key)
    {
        room.addGesture(name, key);
        return room.getGesture(room.getGestureCount() - 1);
    }

    // Gives gesture the sample, importing it into the pool and the samples folder once, and
    // writes the gesture's dry file and render.
    void giveSound(Gesture& gesture, const std::string& sample)
    {
        gesture.getSoundfile().set(sample);
        if (room.findSample(sample) == nullptr)
        {
            room.addSample({"loop.wav", 48000.0f, sample, 1});
            disk.files[InMemoryRoomFiles::samplePath(kEditedRoomId, sample)] = "sample " + sample;
        }
        disk.files[dryPathOf(gesture)] = "dry of " + gesture.getName().get();
        disk.files[renderPathOf(gesture)] = "render of " + gesture.getName().get();
    }

    std::string dryPathOf(const Gesture& gesture, std::optional<int> key = std::nullopt)
    {
        const GestureTrim& trim = gesture.getTrim();
        return InMemoryRoomFiles::dryPath(
            kEditedRoomId,
            names.makeDryFileName(gesture.getSoundfile().get(), key.value_or(gesture.getKey().get()),
                                  trim.trimStart->get(), trim.trimEnd->get(), trim.fadeIn->get(), trim.fadeOut->get()));
    }

    std::string renderPathOf(const Gesture& gesture, const RoomModel& inRoom)
    {
        return InMemoryRoomFiles::renderPath(kEditedRoomId, names.makeRenderFileName(gesture, inRoom));
    }

    std::string renderPathOf(const Gesture& gesture) { return renderPathOf(gesture, room); }

    std::unique_ptr<IAppDataDirectory> directory() { return std::make_unique<InMemoryAppDataDirectory>(disk); }

    // The room.json among files read back as the loader would: every gesture with a sound must
    // find its sample in the pool and on disk, its dry file and its render, so that it plays at
    // once and is not rendered again.
    void expectRoomPlays(const std::map<std::string, std::string>& files)
    {
        const auto roomFile = files.find(InMemoryRoomFiles::roomFilePath(kEditedRoomId));
        ASSERT_NE(roomFile, files.end()) << "no room.json";
        RoomModel saved(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
        ASSERT_TRUE(saved.loadJson(roomFile->second).has_value()) << "room.json does not load";
        for (const auto& gesture : saved.getGestures())
        {
            const std::string sample = gesture->getSoundfile().get();
            if (sample.empty())
                continue;
            SCOPED_TRACE(gesture->getName().get());
            EXPECT_NE(saved.findSample(sample), nullptr);
            EXPECT_EQ(files.count(InMemoryRoomFiles::samplePath(kEditedRoomId, sample)), 1u) << "no sample";
            EXPECT_EQ(files.count(dryPathOf(*gesture)), 1u) << "no dry file";
            EXPECT_EQ(files.count(renderPathOf(*gesture, saved)), 1u) << "no render: it would be rendered again";
        }
    }

    void expectSavedRoomIsComplete() { expectRoomPlays(disk.files); }

    // A restart after a kill at any point of the edit: before its first step, and after each.
    void expectEveryKillPointLeavesARoomThatPlays(const std::map<std::string, std::string>& filesBefore)
    {
        {
            SCOPED_TRACE("killed before the first step");
            expectRoomPlays(filesBefore);
        }
        for (std::size_t step = 0; step < disk.journal.size(); ++step)
        {
            SCOPED_TRACE("killed after " + disk.journal[step]);
            expectRoomPlays(disk.statesAfter[step]);
        }
    }

    // Saves the room as the host would before the edit.
    void saveRoom() { disk.files[InMemoryRoomFiles::roomFilePath(kEditedRoomId)] = room.toJson(); }

    RoomModel room{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
    InMemoryRoomFiles disk;
    FileNameGenerator names;
    Factory factory;
};

// ---- GestureDeletePresenter --------------------------------------------------------------------

class GestureDeletePresenterTest : public GestureFilesTest
{
protected:
    void build()
    {
        auto owned = std::make_unique<FakeButton>();
        button = owned.get();
        auto field = search.makeAdapterOnSameField();
        presenter = factory.createGestureDeletePresenter(std::move(owned), std::move(field), directory(), room);
    }

    FakeButton* button = nullptr;
    FakeTextEditor search; // the list's search field, which another adapter reads
    std::unique_ptr<IPresenter> presenter;
};

// The bin deleted a gesture the search had hidden, sound and all, with no way back.
TEST_F(GestureDeletePresenterTest, ActsOnlyOnAGestureWhoseCardTheSearchShows)
{
    Gesture& bee = add("Bee", 60);
    add("Ocean", 61);
    giveSound(bee, "s1.wav");
    const std::string beeDry = dryPathOf(bee);
    room.getSelectedIndex().set(0);
    build();
    ASSERT_TRUE(button->isEnabled());

    search.type("OCEAN"); // the list filters case-insensitively: Bee's card goes
    EXPECT_FALSE(button->isEnabled());
    dynamic_cast<IButton::Listener&>(*presenter).buttonClicked(); // a click that arrives anyway
    EXPECT_EQ(room.getGestureCount(), 2u) << "a hidden gesture was deleted";
    EXPECT_TRUE(disk.has(beeDry));

    search.type("  be "); // blanks around the search are ignored, as in the list
    EXPECT_TRUE(button->isEnabled());
    bee.getName().set("Hornet"); // renamed out of the search
    EXPECT_FALSE(button->isEnabled());
    room.getGesture(1).getName().set("Beetle");
    room.getSelectedIndex().set(1);
    EXPECT_TRUE(button->isEnabled());

    search.type("");
    room.getSelectedIndex().set(0);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(button->click());
    EXPECT_EQ(room.getGestureCount(), 1u);
    EXPECT_FALSE(disk.has(beeDry));
}

TEST_F(GestureDeletePresenterTest, SelectionAfterDeleteStaysValidAndListenersHearIt)
{
    struct Case
    {
        int gestures;
        std::uint64_t selected;
        std::optional<std::uint64_t> expected;
    };
    const std::vector<Case> cases = {
        {1, 0, std::nullopt}, // the only gesture
        {3, 2, 1},            // the last of several: the new last
        {3, 1, 1},            // one in the middle: the same index, now the next gesture
        {3, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("gestures " + std::to_string(c.gestures) + ", selected " + std::to_string(c.selected));
        room.reset();
        for (int i = 0; i < c.gestures; ++i)
            add("g" + std::to_string(i), i);
        room.getSelectedIndex().set(c.selected);
        build();
        SelectionLog log;
        room.getSelectedIndex().addListener(&log);

        ASSERT_TRUE(button->click());
        EXPECT_EQ(room.getGestureCount(), static_cast<std::size_t>(c.gestures - 1));
        EXPECT_EQ(room.getSelectedIndex().get(), c.expected);
        // Even an index that stays the same is announced, since it names another gesture now.
        ASSERT_FALSE(log.values.empty());
        EXPECT_EQ(log.values.back(), c.expected);
        EXPECT_EQ(button->isEnabled(), c.expected.has_value());
        room.getSelectedIndex().removeListener(&log);
        presenter.reset();
    }
}

// A file goes with the last gesture that asks for it. Two gestures share a sample when one was
// copied; two whose sound, key, trim and path are the same ask for the same dry file and render.
TEST_F(GestureDeletePresenterTest, DeletesAFileOnlyWhenNoGestureLeftAsksForIt)
{
    struct Case
    {
        const char* rooms;
        int secondKey;
        bool firstsFilesStay;
    };
    for (const Case& c : {Case{"one sample, two keys", 61, false}, Case{"one sample, one key", 60, true}})
    {
        SCOPED_TRACE(c.rooms);
        room.reset();
        disk.files.clear();
        disk.journal.clear();
        disk.statesAfter.clear();
        Gesture& first = add("first", 60);
        Gesture& second = add("second", c.secondKey);
        giveSound(first, "s1.wav");
        giveSound(second, "s1.wav");
        const std::string firstDry = dryPathOf(first);
        const std::string firstRender = renderPathOf(first);
        const std::string sample = InMemoryRoomFiles::samplePath(kEditedRoomId, "s1.wav");
        saveRoom();
        const auto before = disk.files;
        room.getSelectedIndex().set(0);
        build();

        ASSERT_TRUE(button->click());
        EXPECT_EQ(disk.has(firstDry), c.firstsFilesStay);
        EXPECT_EQ(disk.has(firstRender), c.firstsFilesStay);
        EXPECT_TRUE(disk.has(sample)) << "still used by the other gesture";
        EXPECT_NE(room.findSample("s1.wav"), nullptr);
        expectEveryKillPointLeavesARoomThatPlays(before);

        ASSERT_TRUE(button->click());
        EXPECT_EQ(room.getGestureCount(), 0u);
        EXPECT_FALSE(disk.has(sample));
        EXPECT_EQ(room.findSample("s1.wav"), nullptr);
        EXPECT_EQ(disk.files.size(), 1u) << "only room.json is left";
        presenter.reset();
    }
}

TEST_F(GestureDeletePresenterTest, SavedRoomNeverNamesADeletedFile)
{
    Gesture& kept = add("kept", 60);
    Gesture& doomed = add("doomed", 61);
    giveSound(kept, "s1.wav");
    giveSound(doomed, "s2.wav");
    saveRoom(); // the host saved the room with both gestures
    room.getSelectedIndex().set(1);
    build();

    ASSERT_TRUE(button->click());

    // The host may never save again: room.json on disk must already be without the gesture, and
    // it was written before any file went.
    const auto write =
        std::find(disk.journal.begin(), disk.journal.end(), "write " + InMemoryRoomFiles::roomFilePath(kEditedRoomId));
    ASSERT_NE(write, disk.journal.end());
    EXPECT_EQ(write, disk.journal.begin());
    EXPECT_EQ(disk.journal.size(), 4u); // write, dry, render, sample
    RoomModel saved(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    saved.loadJson(disk.roomFile(kEditedRoomId));
    ASSERT_EQ(saved.getGestureCount(), 1u);
    EXPECT_EQ(saved.getGesture(0).getName().get(), "kept");
    EXPECT_EQ(saved.findSample("s2.wav"), nullptr);
    expectSavedRoomIsComplete();
}

TEST_F(GestureDeletePresenterTest, FilesStayWhenTheRoomFileCannotBeWritten)
{
    Gesture& doomed = add("doomed", 61);
    giveSound(doomed, "s1.wav");
    saveRoom();
    room.getSelectedIndex().set(0);
    disk.failTextWrites = true;
    build();
    const auto filesBefore = disk.files;

    ASSERT_TRUE(button->click());

    EXPECT_EQ(room.getGestureCount(), 0u);
    EXPECT_EQ(disk.files, filesBefore);
    expectSavedRoomIsComplete();
}

TEST_F(GestureDeletePresenterTest, GestureWithoutSoundOrRoomTouchesNoFile)
{
    add("silent", 1);
    Gesture& sounding = add("sounding", 2);
    giveSound(sounding, "s1.wav");
    room.getSelectedIndex().set(0);
    build();
    ASSERT_TRUE(button->click());
    EXPECT_TRUE(disk.journal.empty());

    room.getRoomId().set(std::nullopt); // a room never saved has no folder
    room.getSelectedIndex().set(0);
    ASSERT_TRUE(button->click());
    EXPECT_TRUE(disk.journal.empty());
    EXPECT_EQ(room.getGestureCount(), 0u);
}

TEST_F(GestureDeletePresenterTest, EnabledOnlyWithAValidSelection)
{
    build();
    EXPECT_FALSE(button->isEnabled());
    add("a", 1); // the collection selects it
    EXPECT_TRUE(button->isEnabled());
    room.getSelectedIndex().set(std::nullopt);
    EXPECT_FALSE(button->isEnabled());

    // A click that arrives anyway changes nothing.
    dynamic_cast<IButton::Listener&>(*presenter).buttonClicked();
    EXPECT_EQ(room.getGestureCount(), 1u);
}

// ---- GestureDuplicatePresenter -----------------------------------------------------------------

class GestureDuplicatePresenterTest : public GestureFilesTest
{
protected:
    void build()
    {
        auto owned = std::make_unique<FakeButton>();
        button = owned.get();
        presenter = factory.createGestureDuplicatePresenter(std::move(owned), search.makeAdapterOnSameField(),
                                                            directory(), room);
    }

    FakeButton* button = nullptr;
    FakeTextEditor search; // the list's search field, which another adapter reads
    std::unique_ptr<IPresenter> presenter;
};

// Copy made a hidden "Bee copy" while the search showed only Ocean: the count went up and the
// gesture editor showed a gesture the list did not.
TEST_F(GestureDuplicatePresenterTest, ActsOnlyOnAGestureWhoseCardTheSearchShows)
{
    Gesture& bee = add("Bee", 60);
    add("Ocean", 61);
    giveSound(bee, "s1.wav");
    room.getSelectedIndex().set(0);
    build();
    ASSERT_TRUE(button->isEnabled());

    search.type("OCEAN");
    EXPECT_FALSE(button->isEnabled());
    dynamic_cast<IButton::Listener&>(*presenter).buttonClicked(); // a click that arrives anyway
    EXPECT_EQ(room.getGestureCount(), 2u) << "a hidden gesture was copied";
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(0));

    bee.getName().set("Ocean bee"); // renamed into the search
    EXPECT_TRUE(button->isEnabled());
    room.getSelectedIndex().set(1);
    room.getGesture(1).getName().set("Sea"); // the selected one renamed out of it
    EXPECT_FALSE(button->isEnabled());

    search.type("  se "); // blanks around the search are ignored, as in the list
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(button->click());
    ASSERT_EQ(room.getGestureCount(), 3u);
    EXPECT_EQ(room.getGesture(2).getName().get(), "Sea copy");
}

TEST_F(GestureDuplicatePresenterTest, CopyTakesAFreeKeyItsOwnDryFileTheSameClipAndTheSelection)
{
    add("other", 10);
    Gesture& original = add("Helicopter Flyover", 69);
    giveSound(original, "s1.wav");
    original.getTrim().trimStart->set(0.25f);
    disk.files[dryPathOf(original)] = "trimmed dry";
    const auto clip = editedClip(4800);
    original.setDryClip(clip);
    original.getMix().gain->set(-4.0f);
    room.getSelectedIndex().set(1);
    build();

    ASSERT_TRUE(button->click());

    ASSERT_EQ(room.getGestureCount(), 3u);
    Gesture& copy = room.getGesture(2);
    EXPECT_EQ(copy.getName().get(), "Helicopter Flyo copy");
    EXPECT_EQ(copy.getKey().get(), 68);
    EXPECT_EQ(copy.getSoundfile().get(), "s1.wav");
    EXPECT_EQ(copy.getMix().gain->get(), -4.0f);
    EXPECT_EQ(copy.getTrim().trimStart->get(), 0.25f);
    EXPECT_EQ(copy.getDryClip(), clip);
    EXPECT_EQ(disk.files[dryPathOf(copy)], "trimmed dry");
    EXPECT_TRUE(disk.has(dryPathOf(original)));
    EXPECT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(2));
}

// Looks for the copy's render on the disk at the moment the copy gets its sound, which is when
// its render synchronizer looks for it: a render not there yet is rendered again.
class CopysRenderLookout : public IGestureCollection::Listener, public Gesture::Listener
{
public:
    CopysRenderLookout(RoomModel& watchedRoom, std::function<bool(const Gesture&)> renderOnDisk)
        : room(watchedRoom),
          isOnDisk(std::move(renderOnDisk))
    {
        room.addGesturesListener(this);
    }

    ~CopysRenderLookout() override
    {
        room.removeGesturesListener(this);
        if (copy != nullptr)
            copy->removeListener(this);
    }

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override
    {
        if (copy == nullptr && !gestures.empty())
        {
            copy = gestures.back().get();
            copy->addListener(this);
        }
    }

    void dryClipChanged() override { foundWhenSounded = isOnDisk(*copy); }
    void renderedClipChanged() override {}

    std::optional<bool> foundWhenSounded;

private:
    RoomModel& room;
    std::function<bool(const Gesture&)> isOnDisk;
    Gesture* copy = nullptr;
};

TEST_F(GestureDuplicatePresenterTest, CopysRenderIsOnTheDiskBeforeTheCopyGetsItsSound)
{
    Gesture& original = add("Bee", 69);
    giveSound(original, "s1.wav");
    original.setDryClip(editedClip(480));
    room.getSelectedIndex().set(0);
    build();
    CopysRenderLookout lookout(room, [this](const Gesture& copy) { return disk.has(renderPathOf(copy)); });

    ASSERT_TRUE(button->click());

    ASSERT_EQ(room.getGestureCount(), 2u);
    const Gesture& copy = room.getGesture(1);
    EXPECT_EQ(lookout.foundWhenSounded, std::optional<bool>(true));
    EXPECT_NE(renderPathOf(copy), renderPathOf(original));
    EXPECT_EQ(disk.files[renderPathOf(copy)], "render of Bee");
    EXPECT_EQ(disk.files[renderPathOf(original)], "render of Bee");
}

TEST_F(GestureDuplicatePresenterTest, FailedDryCopyStillCopiesTheGesture)
{
    Gesture& original = add("a", 69);
    giveSound(original, "s1.wav");
    original.setDryClip(editedClip(480));
    disk.failDryCopies = true;
    build();

    ASSERT_TRUE(button->click());
    ASSERT_EQ(room.getGestureCount(), 2u);
    EXPECT_EQ(room.getGesture(1).getDryClip(), original.getDryClip());
}

TEST_F(GestureDuplicatePresenterTest, NeedsASelectionAndAFreeKey)
{
    build();
    EXPECT_FALSE(button->isEnabled());
    for (int key = 0; key < 127; ++key)
        add("g", key);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(button->click()); // takes key 127, the last one
    EXPECT_EQ(room.getGesture(127).getKey().get(), 127);
    EXPECT_FALSE(button->isEnabled());

    dynamic_cast<IButton::Listener&>(*presenter).buttonClicked();
    EXPECT_EQ(room.getGestureCount(), 128u);

    room.removeGesture(0);
    room.getSelectedIndex().set(std::nullopt);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(GestureDuplicatePresenterTest, GestureWithoutSoundCopiesNoFile)
{
    add("silent", 69);
    build();
    ASSERT_TRUE(button->click());
    EXPECT_EQ(room.getGestureCount(), 2u);
    EXPECT_TRUE(disk.journal.empty());
}

// ---- GestureEditPresenter ----------------------------------------------------------------------

class GestureEditPresenterTest : public GestureFilesTest
{
protected:
    void build()
    {
        auto ownedNotice = std::make_unique<FakeNotice>();
        notice = ownedNotice.get();
        presenter = factory.createGestureEditPresenter(table, directory(), std::move(ownedNotice), room);
    }

    IGestureTable::Listener& listener() { return dynamic_cast<IGestureTable::Listener&>(*presenter); }

    FakeGestureTable table;
    FakeNotice* notice = nullptr;
    std::unique_ptr<IPresenter> presenter;
};

// A name typed to the field's limit kept its trailing blank ("A very long gesture "); a name of
// blanks only replaced the gesture's name with nothing readable; a pasted tab was kept.
TEST_F(GestureEditPresenterTest, RenameTakesTheNameAsTheNameRuleMakesIt)
{
    Gesture& gesture = add("old", 1);
    build();
    struct Case
    {
        std::string name;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"Bee", "Bee"},
        {"  spaced  ", "spaced"},
        {"A very long gesture ", "A very long gesture"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST"}, // pasted past the limit: cut
        {"", "ABCDEFGHIJKLMNOPQRST"},                      // no name: the old one stays
        {"   ", "ABCDEFGHIJKLMNOPQRST"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        // Control characters (a pasted tab, \x01, DEL) would be saved and drawn as boxes.
        {"Kick\tdrum\x01\x7F", "Kick drum"},
        {"\x01\x7F\t", "Kick drum"}, // nothing but controls: no name
    };
    for (const Case& c : cases)
    {
        listener().gestureRenamed(0, c.name);
        EXPECT_EQ(gesture.getName().get(), c.result) << "'" << c.name << "'";
    }
}

TEST_F(GestureEditPresenterTest, RowsOutsideTheListAreIgnored)
{
    Gesture& gesture = add("a", 1);
    build();
    for (const int row : {-1, 1, 1000})
    {
        table.rename(row, "x");
        table.chooseColour(row, "ff000000");
        table.chooseKey(row, 50);
    }
    EXPECT_EQ(gesture.getName().get(), "a");
    EXPECT_EQ(gesture.getKey().get(), 1);
    EXPECT_NE(gesture.getColour().get(), "ff000000");
}

TEST_F(GestureEditPresenterTest, ColourIsStoredAsChosen)
{
    Gesture& gesture = add("a", 1);
    build();
    table.chooseColour(0, "80FFaa00");
    EXPECT_EQ(gesture.getColour().get(), "80FFaa00");
}

// The render is named after the key as the dry file is: left under the old key's name, it was
// deleted as stale at the next start and the unchanged gesture rendered again.
TEST_F(GestureEditPresenterTest, KeyChangeMovesTheDryFileAndTheRenderOnlyAfterTheRoomFileNamesTheNewKey)
{
    Gesture& gesture = add("a", 60);
    add("b", 61);
    giveSound(gesture, "s1.wav");
    giveSound(room.getGesture(1), "s2.wav");
    saveRoom();
    const auto before = disk.files;
    const std::string oldDry = dryPathOf(gesture);
    const std::string newDry = dryPathOf(gesture, 72);
    const std::string oldRender = renderPathOf(gesture);
    build();

    table.chooseKey(0, 72);

    EXPECT_EQ(gesture.getKey().get(), 72);
    const std::string newRender = renderPathOf(gesture);
    const std::vector<std::string> expected = {
        "copy " + oldDry + " -> " + newDry,
        "copy " + oldRender + " -> " + newRender,
        "write " + InMemoryRoomFiles::roomFilePath(kEditedRoomId),
        "delete " + oldDry,
        "delete " + oldRender,
    };
    EXPECT_EQ(disk.journal, expected);
    EXPECT_EQ(disk.files[newDry], "dry of a");
    EXPECT_EQ(disk.files[newRender], "render of a");
    expectEveryKillPointLeavesARoomThatPlays(before);
}

// A render still on its way has no file to take along: the key changes all the same, and the
// render is made under the new name.
TEST_F(GestureEditPresenterTest, KeyOfAGestureWithoutARenderYetChangesAllTheSame)
{
    Gesture& gesture = add("a", 60);
    giveSound(gesture, "s1.wav");
    disk.files.erase(renderPathOf(gesture));
    build();

    table.chooseKey(0, 72);

    EXPECT_EQ(gesture.getKey().get(), 72);
    EXPECT_TRUE(disk.has(dryPathOf(gesture)));
    EXPECT_FALSE(disk.has(dryPathOf(gesture, 60)));
}

// A key change whose sound can't be copied under the new key is refused, never silently: the
// card's key box would spring back without a word. The notice names the folders that refuse, or
// the disk's free space when none does.
TEST_F(GestureEditPresenterTest, FailedCopyKeepsTheOldKeyAndFileAndTellsWhichFolderIsInTheWay)
{
    Gesture& gesture = add("Bee", 60);
    giveSound(gesture, "s1.wav");
    disk.failDryCopies = true;
    build();
    struct Case
    {
        std::set<RoomTreeFolder> readOnly;
        std::string message;
    };
    const std::vector<Case> cases{
        {{RoomTreeFolder::Dry, RoomTreeFolder::Samples, RoomTreeFolder::Renders},
         "\"Bee\" stays on its key: its sound could not be copied for the new key, as the room's \"dry\" folder "
         "can't be written to.\nMake that folder writable, then choose the key again."},
        {{RoomTreeFolder::Room, RoomTreeFolder::Dry},
         "\"Bee\" stays on its key: its sound could not be copied for the new key, as the room's folder and the "
         "room's \"dry\" folder can't be written to.\nMake those folders writable, then choose the key again."},
        {{},
         "\"Bee\" stays on its key: its sound could not be copied for the new key into the room's \"dry\" "
         "folder.\nCheck that the disk has free space, then choose the key again."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        disk.unwritableFolders = c.readOnly;
        const auto noticesBefore = notice->getNotices().size();

        table.chooseKey(0, 72);

        EXPECT_EQ(gesture.getKey().get(), 60);
        EXPECT_TRUE(disk.has(dryPathOf(gesture)));
        EXPECT_TRUE(disk.journal.empty());
        ASSERT_EQ(notice->getNotices().size(), noticesBefore + 1);
        EXPECT_EQ(notice->getNotices().back().title, "KEY NOT CHANGED");
        EXPECT_EQ(notice->getNotices().back().message, c.message);
        EXPECT_EQ(notice->getNotices().back().buttonText, "OK");
    }
    // A change that goes through says nothing.
    disk.failDryCopies = false;
    disk.unwritableFolders.clear();
    const auto noticesBefore = notice->getNotices().size();
    table.chooseKey(0, 72);
    EXPECT_EQ(gesture.getKey().get(), 72);
    EXPECT_EQ(notice->getNotices().size(), noticesBefore);
}

// A file that is gone is no matter of free space: the notice says which is missing and what
// brings it back (a trim writes the trimmed sound anew from the soundfile; a soundfile that is
// gone needs another).
TEST_F(GestureEditPresenterTest, AKeyChangeWhoseFilesAreMissingSaysWhichIsGone)
{
    Gesture& gesture = add("Bee", 60);
    build();
    struct Case
    {
        const char* what;
        bool sampleGone;
        std::string message;
    };
    const std::vector<Case> cases{
        {"the trimmed sound is gone", false,
         "\"Bee\" stays on its key: its trimmed sound is missing from the room's \"dry\" folder, so there is "
         "nothing to take to the new key.\nTrim the sound again to make it anew, then choose the key again."},
        {"the soundfile and its trimmed sound are gone", true,
         "\"Bee\" stays on its key: its soundfile is missing from the room's folder.\nDrop a soundfile on its "
         "card to give it a sound again, then choose the key again."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        giveSound(gesture, "s1.wav");
        disk.files.erase(dryPathOf(gesture));
        if (c.sampleGone)
            disk.files.erase(InMemoryRoomFiles::samplePath(kEditedRoomId, "s1.wav"));
        const auto noticesBefore = notice->getNotices().size();

        table.chooseKey(0, 72);

        EXPECT_EQ(gesture.getKey().get(), 60);
        ASSERT_EQ(notice->getNotices().size(), noticesBefore + 1);
        EXPECT_EQ(notice->getNotices().back().title, "KEY NOT CHANGED");
        EXPECT_EQ(notice->getNotices().back().message, c.message);
    }
}

TEST_F(GestureEditPresenterTest, FailedRoomFileWriteKeepsTheOldDryFile)
{
    Gesture& gesture = add("a", 60);
    giveSound(gesture, "s1.wav");
    saveRoom();
    const std::string oldDry = dryPathOf(gesture);
    disk.failTextWrites = true;
    build();

    table.chooseKey(0, 72);

    EXPECT_EQ(gesture.getKey().get(), 72);
    EXPECT_TRUE(disk.has(oldDry)) << "the saved room still plays key 60 from it";
    EXPECT_TRUE(disk.has(dryPathOf(gesture)));
    expectSavedRoomIsComplete();
}

TEST_F(GestureEditPresenterTest, TakenSameOrInvalidKeysChangeNothing)
{
    Gesture& gesture = add("a", 60);
    add("b", 61);
    giveSound(gesture, "s1.wav");
    build();
    for (const int key : {60, 61, -1, 128})
    {
        table.chooseKey(0, key);
        EXPECT_EQ(gesture.getKey().get(), 60) << key;
    }
    EXPECT_TRUE(disk.journal.empty());
}

TEST_F(GestureEditPresenterTest, GestureWithoutSoundOrRoomChangesKeyWithoutFiles)
{
    Gesture& silent = add("silent", 60);
    Gesture& sounding = add("sounding", 61);
    giveSound(sounding, "s1.wav");
    build();

    table.chooseKey(0, 70);
    EXPECT_EQ(silent.getKey().get(), 70);
    room.getRoomId().set(std::nullopt);
    table.chooseKey(1, 71);
    EXPECT_EQ(sounding.getKey().get(), 71);
    EXPECT_TRUE(disk.journal.empty());
}

// ---- key change, copy and delete together -----------------------------------------------------

// The original moves off A4, and its copy lands on A4: the copy's names are those the original
// had before the move. Deleting the copy took the original's render (left under its old name),
// and the next start rendered the original again.
TEST_F(GestureFilesTest, ACopyOnTheOriginalsOldKeyTakesNothingOfTheOriginalWithIt)
{
    FakeGestureTable table;
    FakeTextEditor search;
    FakeButton* copyButton = nullptr;
    FakeButton* deleteButton = nullptr;
    auto ownedCopy = std::make_unique<FakeButton>();
    auto ownedDelete = std::make_unique<FakeButton>();
    copyButton = ownedCopy.get();
    deleteButton = ownedDelete.get();
    const auto edit = factory.createGestureEditPresenter(table, directory(), std::make_unique<FakeNotice>(), room);
    const auto duplicate = factory.createGestureDuplicatePresenter(std::move(ownedCopy),
                                                                   search.makeAdapterOnSameField(), directory(), room);
    const auto remove = factory.createGestureDeletePresenter(std::move(ownedDelete), search.makeAdapterOnSameField(),
                                                             directory(), room);
    Gesture& original = add("Bee", 69);
    giveSound(original, "s1.wav");
    original.setDryClip(editedClip(480));
    saveRoom();

    table.chooseKey(0, 71);
    room.getSelectedIndex().set(0);
    ASSERT_TRUE(copyButton->click());
    ASSERT_EQ(room.getGesture(1).getKey().get(), 69) << "the copy lands on the original's old key";
    ASSERT_EQ(room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
    ASSERT_TRUE(deleteButton->click());

    ASSERT_EQ(room.getGestureCount(), 1u);
    EXPECT_EQ(disk.files[renderPathOf(original)], "render of Bee");
    EXPECT_EQ(disk.files[dryPathOf(original)], "dry of Bee");
    expectSavedRoomIsComplete();
    std::size_t renders = 0;
    for (const auto& [path, content] : disk.files)
        renders += path.find("/binauralized/") != std::string::npos ? 1 : 0;
    EXPECT_EQ(renders, 1u) << "the copy's render stays behind";
}

// ---- GestureSoundfileDropPresenter -------------------------------------------------------------

class GestureSoundfileDropPresenterTest : public GestureFilesTest
{
protected:
    void build()
    {
        auto ownedNotice = std::make_unique<FakeNotice>();
        notice = ownedNotice.get();
        auto ownedQueue = std::make_unique<ScriptedSoundfileImportQueue>();
        imports = ownedQueue.get();
        presenter = factory.createGestureSoundfileDropPresenter(table, cards, std::move(ownedNotice),
                                                                std::move(ownedQueue), directory(), room);
    }

    FakeGestureTable table;
    FakeGestureImports cards;
    FakeNotice* notice = nullptr;
    ScriptedSoundfileImportQueue* imports = nullptr;
    std::unique_ptr<IPresenter> presenter;
};

void expectUnsupportedNotice(const FakeNotice::Notice& shown, const std::string& file)
{
    EXPECT_EQ(shown.title, "UNSUPPORTED SOUNDFILE");
    EXPECT_EQ(shown.message,
              file + " could not be loaded.\nUse a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz.");
    EXPECT_EQ(shown.buttonText, "OK");
}

TEST_F(GestureSoundfileDropPresenterTest, ImportsIntoTheCardsGesture)
{
    add("a", 1);
    Gesture& target = add("b", 2);
    build();

    table.chooseSoundfile(1, "/sounds/bee.wav", 44100.0f, 2);

    ASSERT_EQ(imports->calls.size(), 1u);
    EXPECT_EQ(imports->calls[0].gesture, &target);
    EXPECT_EQ(imports->calls[0].path, "/sounds/bee.wav");
    EXPECT_EQ(imports->calls[0].sampleRate, 44100.0f);
    EXPECT_EQ(imports->calls[0].numChannels, 2);
    EXPECT_TRUE(notice->getNotices().empty());
}

// The card says the file is on its way while the window stays free, and follows the gestures
// when indices move.
TEST_F(GestureSoundfileDropPresenterTest, TheCardsShowWhichGesturesAreImporting)
{
    add("a", 1);
    add("b", 2);
    add("c", 3);
    build();
    EXPECT_EQ(cards.getFiles(), (std::vector<std::string>{"", "", ""}));

    table.chooseSoundfile(2, "/sounds/rain.wav", 48000.0f, 2);
    EXPECT_EQ(cards.getFiles(), (std::vector<std::string>{"", "", "rain.wav"}));

    room.removeGesture(0);
    EXPECT_EQ(cards.getFiles(), (std::vector<std::string>{"", "rain.wav"}));

    imports->finishOldest();
    EXPECT_EQ(cards.getFiles(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(room.getGesture(1).getSoundfile().get(), "imported.wav");
}

TEST_F(GestureSoundfileDropPresenterTest, AFileRefusedAtOnceOrFailingLaterNamesTheFileInTheNotice)
{
    add("a", 1);
    build();
    imports->refusal = SoundfileProblem::Unsupported;
    for (const std::string path : {"/home/me/loops/loop.mp3", "C:\\Users\\me\\loop.mp3", "loop.mp3"})
    {
        table.chooseSoundfile(0, path, 0.0f, 0);
        ASSERT_FALSE(notice->getNotices().empty());
        SCOPED_TRACE(path);
        expectUnsupportedNotice(notice->getNotices().back(), "loop.mp3");
    }
    EXPECT_EQ(notice->getNotices().size(), 3u);

    imports->refusal.reset();
    table.chooseSoundfile(0, "/home/me/noise.wav", 48000.0f, 1);
    EXPECT_EQ(notice->getNotices().size(), 3u) << "nothing to tell until the import ends";
    imports->finishOldest(SoundfileProblem::Unsupported);
    ASSERT_EQ(notice->getNotices().size(), 4u);
    expectUnsupportedNotice(notice->getNotices().back(), "noise.wav");
    EXPECT_EQ(cards.getFiles(), std::vector<std::string>{""});
}

// A good file refused by a room that can't be written was once called unsupported, sending the
// user to look for another file: each cause has a notice of its own, whether the import is refused
// at once or fails on the way.
TEST_F(GestureSoundfileDropPresenterTest, EachCauseOfAFailedImportHasANoticeOfItsOwn)
{
    add("a", 1);
    build();
    struct Case
    {
        SoundfileProblem problem;
        std::string title;
        std::string message;
    };
    const std::vector<Case> cases{
        {SoundfileProblem::Unsupported, "UNSUPPORTED SOUNDFILE",
         "rain.wav could not be loaded.\nUse a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz."},
        {SoundfileProblem::Unreadable, "SOUNDFILE CAN'T BE READ",
         "rain.wav could not be opened for reading.\n"
         "Check that the file is still there and that you may read it, then load it again."},
        {SoundfileProblem::RoomNotWritable, "ROOM CAN'T BE WRITTEN",
         "rain.wav could not be added: the room could not be written to.\n"
         "Make the room's folders writable, then load the sound again."},
        {SoundfileProblem::NotWritten, "SOUNDFILE NOT LOADED",
         "rain.wav could not be written to the room's folder.\n"
         "Check that the disk has free space, then load the sound again."},
        {SoundfileProblem::RoomLeft, "SOUNDFILE NOT LOADED",
         "rain.wav was not added: its room was left before the import ended, and its gesture or the room's "
         "file has gone since.\nOpen that room and load the sound again."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        imports->refusal = c.problem;
        table.chooseSoundfile(0, "/home/me/rain.wav", 48000.0f, 2);
        imports->refusal.reset();
        table.chooseSoundfile(0, "/home/me/rain.wav", 48000.0f, 2);
        imports->finishOldest(c.problem);
        const auto& shown = notice->getNotices();
        ASSERT_GE(shown.size(), 2u);
        for (const auto* one : {&shown[shown.size() - 2], &shown.back()})
        {
            EXPECT_EQ(one->title, c.title);
            EXPECT_EQ(one->message, c.message);
            EXPECT_EQ(one->buttonText, "OK");
        }
    }
    EXPECT_EQ(notice->getNotices().size(), 2 * cases.size());
}

// A room that can't take the sound: the notice names the folders that refuse now, and only those
// (a read-only "samples" folder alone was told as the room's folder).
TEST_F(GestureSoundfileDropPresenterTest, ARoomThatCantTakeTheSoundNamesTheFoldersInTheWay)
{
    add("a", 1);
    build();
    struct Case
    {
        std::set<RoomTreeFolder> readOnly;
        std::string message;
    };
    const std::vector<Case> cases{
        {{RoomTreeFolder::Samples},
         "rain.wav could not be added: the room's \"samples\" folder can't be written to.\n"
         "Make that folder writable, then load the sound again."},
        {{RoomTreeFolder::Room},
         "rain.wav could not be added: the room's folder can't be written to.\n"
         "Make that folder writable, then load the sound again."},
        {{RoomTreeFolder::Dry, RoomTreeFolder::Renders, RoomTreeFolder::Rooms},
         "rain.wav could not be added: the room's \"dry\" folder and the room's \"binauralized\" folder can't be "
         "written to.\nMake those folders writable, then load the sound again."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        disk.unwritableFolders = c.readOnly;
        imports->refusal = SoundfileProblem::RoomNotWritable;
        table.chooseSoundfile(0, "/home/me/rain.wav", 48000.0f, 2);
        ASSERT_FALSE(notice->getNotices().empty());
        EXPECT_EQ(notice->getNotices().back().title, "ROOM CAN'T BE WRITTEN");
        EXPECT_EQ(notice->getNotices().back().message, c.message);
    }
    // Another cause keeps its own notice whatever the folders are.
    disk.unwritableFolders = {RoomTreeFolder::Samples};
    imports->refusal = SoundfileProblem::Unreadable;
    table.chooseSoundfile(0, "/home/me/rain.wav", 48000.0f, 2);
    EXPECT_EQ(notice->getNotices().back().title, "SOUNDFILE CAN'T BE READ");
}

// An import whose room was left fails in that room: the folders to name are that room's, never the
// open room's, and a write that failed there for them is no matter of another window or a gone
// gesture. Where nothing of that room refuses, each cause keeps its own notice.
TEST_F(GestureSoundfileDropPresenterTest, AnImportOfARoomLeftNamesThatRoomsFoldersInTheWay)
{
    add("a", 1);
    build();
    const std::string leftId = "8d2e4f60-1a3b-4c5d-8e7f-9a0b1c2d3e4f";
    const SoundfileImportRoom hall{leftId, "Hall", "Bee"};
    room.getRoomId().set("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47");
    disk.unwritableFoldersOf[*room.getRoomId().get()] = {RoomTreeFolder::Room}; // the open room's: not asked
    struct Case
    {
        const char* what;
        std::set<RoomTreeFolder> readOnly; // of the room left
        SoundfileProblem problem;
        std::string title;
        std::string message;
    };
    const std::vector<Case> cases{
        {"its dry folder refused the dry file",
         {RoomTreeFolder::Dry},
         SoundfileProblem::RoomNotWritable,
         "ROOM CAN'T BE WRITTEN",
         "rain.wav could not be added to the room \"Hall\": the room's \"dry\" folder can't be written to.\n"
         "Make that folder writable, then open that room and load the sound again."},
        {"its folder refused room.json, the write told as failed",
         {RoomTreeFolder::Room, RoomTreeFolder::Samples, RoomTreeFolder::Renders},
         SoundfileProblem::NotWritten,
         "ROOM CAN'T BE WRITTEN",
         "rain.wav could not be added to the room \"Hall\": the room's folder and the room's \"samples\" folder "
         "can't be written to.\nMake those folders writable, then open that room and load the sound again."},
        {"a full disk",
         {RoomTreeFolder::Renders},
         SoundfileProblem::NotWritten,
         "SOUNDFILE NOT LOADED",
         "rain.wav could not be written to the room's folder.\n"
         "Check that the disk has free space, then load the sound again."},
        {"its gesture gone",
         {RoomTreeFolder::Samples},
         SoundfileProblem::RoomLeft,
         "SOUNDFILE NOT LOADED",
         "rain.wav was not added: its room was left before the import ended, and its gesture or the room's "
         "file has gone since.\nOpen that room and load the sound again."},
        // Not this window's to give: no folder and no disk to blame, only the other window.
        {"open in another window",
         {RoomTreeFolder::Samples},
         SoundfileProblem::RoomInUse,
         "SOUNDFILE NOT LOADED",
         "rain.wav was not added to \"Bee\": the room \"Hall\" is open in another window, and only that window "
         "may change it.\nLoad the sound in that window, or close the room there and load it again here."},
        {"its gesture changed in another window",
         {RoomTreeFolder::Samples},
         SoundfileProblem::GestureChanged,
         "SOUNDFILE NOT LOADED",
         "rain.wav was not added to \"Bee\" in the room \"Hall\": the gesture was changed in another window "
         "while the sound was imported (its key, name or sound), so no other gesture was given it.\nOpen that "
         "room and load the sound into the gesture again."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        disk.unwritableFoldersOf[leftId] = c.readOnly;
        table.chooseSoundfile(0, "/home/me/rain.wav", 48000.0f, 2);
        imports->finishOldest(c.problem, hall);
        ASSERT_FALSE(notice->getNotices().empty());
        EXPECT_EQ(notice->getNotices().back().title, c.title);
        EXPECT_EQ(notice->getNotices().back().message, c.message);
    }
    EXPECT_EQ(notice->getNotices().size(), cases.size());
}

TEST_F(GestureSoundfileDropPresenterTest, RowsOutsideTheListAreIgnored)
{
    add("a", 1);
    build();
    table.chooseSoundfile(-1, "/x.wav", 48000.0f, 1);
    table.chooseSoundfile(1, "/x.wav", 48000.0f, 1);
    EXPECT_TRUE(imports->calls.empty());
    EXPECT_TRUE(notice->getNotices().empty());
}

TEST_F(GestureSoundfileDropPresenterTest, LetsGoOfTheTableTheImportsAndTheGesturesWhenDestroyed)
{
    add("a", 1);
    build();
    presenter.reset(); // the queue goes with it; the room must not call a listener that is gone
    add("b", 2);
    room.removeGesture(0);
}

} // namespace
