/*
 * Checks that the mounted gesture stays in step with a room's selected index and its list of
 * gestures. Changes go into a RoomModel through the index, the list or a whole new collection, and
 * a fake mount logs the mounts and unmounts that follow. Gestures are compared by address, not by
 * name, since a remount has to reach the right object.
 */
#include "logic/shell/GestureEditorMountPresenter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/fakes/FakeGestureEditorMount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qv::orvela::core;
using qv::orvela::test::CoreJsonSerializer;
using qv::orvela::testing::FakeGestureEditorMount;

namespace
{

// A room with three gestures, the second selected, and the edit view's mount presenter on it.
struct MountFixture
{
    MountFixture()
    {
        room.addGesture("A", 60);
        room.addGesture("B", 61);
        room.addGesture("C", 62);
        // The selection is set before the presenter is built, so its one starting mount is gesture
        // B at index 1.
        room.getSelectedIndex().set(std::uint64_t{1});
        presenter = std::make_unique<GestureEditorMountPresenter>(mount, room);
    }

    Gesture* at(std::size_t index) { return &room.getGesture(index); }

    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    FakeGestureEditorMount mount;
    // Declared last, so it is destroyed before the room and the mount it was built on.
    std::unique_ptr<GestureEditorMountPresenter> presenter;
};

} // namespace

TEST(GestureEditorMountPresenter, MountsTheSelectedGestureWhenBuilt)
{
    MountFixture f;
    EXPECT_EQ(f.mount.getMounts(), (std::vector<Gesture*>{f.at(1)}));
    EXPECT_EQ(f.mount.getUnmountCount(), 0);
}

TEST(GestureEditorMountPresenter, AnEmptyRoomMountsNothingAndUnmountsNothing)
{
    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    FakeGestureEditorMount mount;
    GestureEditorMountPresenter presenter(mount, room);
    EXPECT_TRUE(mount.getEvents().empty());
}

TEST(GestureEditorMountPresenter, SelectingAnotherGestureRemountsAndSelectingNoneEmptiesTheView)
{
    MountFixture f;
    f.room.getSelectedIndex().set(std::uint64_t{2});
    EXPECT_EQ(f.mount.getMounted(), f.at(2));

    f.room.getSelectedIndex().set(std::nullopt);
    EXPECT_EQ(f.mount.getMounted(), nullptr);
    EXPECT_EQ(f.mount.getEvents(), (std::vector<std::string>{"mount", "mount", "unmount"}));

    // None again changes nothing.
    f.room.getSelectedIndex().set(std::uint64_t{7});
    // Seven lies past the three gestures and counts as none; the view is empty already, so no
    // second unmount is logged.
    EXPECT_EQ(f.mount.getEvents().size(), 3u);
}

TEST(GestureEditorMountPresenter, ASelectionBeyondTheGesturesEmptiesTheView)
{
    MountFixture f;
    f.room.getSelectedIndex().set(std::uint64_t{3});
    EXPECT_EQ(f.mount.getMounted(), nullptr);
    EXPECT_EQ(f.mount.getUnmountCount(), 1);
}

TEST(GestureEditorMountPresenter, ListChangesThatKeepTheSelectedGestureLeaveTheEditorAlone)
{
    MountFixture f;
    f.room.addGesture("D", 63);
    // D went in at the end, index 3, so the selected B stays at index 1 throughout.
    f.room.removeGesture(3);
    f.room.removeGesture(2); // behind the selected one
    EXPECT_EQ(f.mount.getEvents(), (std::vector<std::string>{"mount"}));
}

TEST(GestureEditorMountPresenter, RemovingAGestureInFrontRemountsOnTheOneNowAtTheIndex)
{
    MountFixture f;
    // Taken before the removal, which moves C from index 2 to index 1.
    Gesture* c = f.at(2);
    f.room.removeGesture(0);
    // The index still holds 1, so it is the change in the list that has to bring about the
    // remount.
    ASSERT_EQ(f.room.getSelectedIndex().get(), std::optional<std::uint64_t>{1});
    EXPECT_EQ(f.mount.getMounted(), c);
    EXPECT_EQ(f.mount.getMounts().size(), 2u);
}

TEST(GestureEditorMountPresenter, RemovingTheLastGestureEmptiesTheView)
{
    RoomModel room{std::make_unique<CoreJsonSerializer>()};
    room.addGesture("A", 60);
    FakeGestureEditorMount mount;
    GestureEditorMountPresenter presenter(mount, room);
    room.removeGesture(0);
    EXPECT_EQ(mount.getEvents(), (std::vector<std::string>{"mount", "unmount"}));
}

TEST(GestureEditorMountPresenter, ReplacingTheGesturesRemountsOnTheNewObject)
{
    MountFixture f;
    std::vector<std::unique_ptr<Gesture>> loaded;
    for (const char* name : {"X", "Y"})
        loaded.push_back(std::make_unique<Gesture>(name, 40));
    // Taken before the vector is moved away; Y sits at the selected index 1.
    Gesture* y = loaded[1].get();
    f.room.getGestureCollection().setGestures(std::move(loaded));
    EXPECT_EQ(f.mount.getMounted(), y);
}

TEST(GestureEditorMountPresenter, DestroyingNeitherMountsNorUnmountsAndStopsListening)
{
    MountFixture f;
    f.presenter.reset();
    f.room.getSelectedIndex().set(std::uint64_t{0});
    f.room.addGesture("D", 63);
    // The one event is the mount from building: destruction adds no unmount, and neither change
    // above reaches the mount.
    EXPECT_EQ(f.mount.getEvents(), (std::vector<std::string>{"mount"}));
}
