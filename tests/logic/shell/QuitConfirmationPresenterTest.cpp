#include "logic/shell/QuitConfirmationPresenter.h"

#include "core/units/ProgramConstants.h"
#include "tests/fakes/FakeConfirmation.h"
#include "tests/fakes/ScriptedSoundfileImportQueue.h"
#include "tests/logic/rooms/RoomPresenterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quit_confirmation_test
{

using namespace qv::orvela;
using namespace qv::orvela::core;
using namespace qv::orvela::testing;

namespace
{

// The open room of one instance, the rooms folder it writes to, and the window's question.
class QuitConfirmationPresenterTest : public ::testing::Test, protected RoomPresenterFixture
{
protected:
    QuitConfirmationPresenterTest()
    {
        auto view = std::make_unique<FakeConfirmation>();
        question = view.get();
        presenter = factory.createQuitConfirmationPresenter(std::move(view), saver(), directory(),
                                                            std::make_unique<test::CoreJsonSerializer>(), room,
                                                            *state.roomInUse, &imports);
    }

    // Asks to quit; the number of quits run so far.
    int requestQuit()
    {
        presenter->quitRequested([this] { ++quits; });
        return quits;
    }

    std::size_t indexOf(const std::string& name)
    {
        for (std::size_t i = 0; i < room.getGestureCount(); ++i)
            if (room.getGesture(i).getName().get() == name)
                return i;
        ADD_FAILURE() << "no gesture " << name;
        return 0;
    }

    ScriptedSoundfileImportQueue imports;
    FakeConfirmation* question = nullptr;
    std::unique_ptr<QuitConfirmationPresenter> presenter;
    int quits = 0;
};

} // namespace

// Nothing is lost: no room open, a room open elsewhere (not this instance's to write), a room whose
// latest state is written now, or one opened from a folder that can't be written and left as it
// was. The program quits at once, without a word.
TEST_F(QuitConfirmationPresenterTest, QuitsAtOnceWhenNothingIsLost)
{
    EXPECT_EQ(requestQuit(), 1) << "no room open";

    const std::string roomId = openRoom("Hall");
    addGesture("Kick", 36);
    EXPECT_EQ(requestQuit(), 2) << "a room that can be written";
    EXPECT_EQ(readBack(roomId)->getGestureCount(), 1u) << "the change was written before the quit";

    faults.unwritableRooms.insert(roomId);
    EXPECT_EQ(requestQuit(), 3) << "a room that can't be written, but holds what its file holds";

    addGesture("Snare", 38);
    state.roomInUse->set(true);
    EXPECT_EQ(requestQuit(), 4) << "a room that another instance holds";
    EXPECT_TRUE(question->getQuestions().empty());
    EXPECT_EQ(presenter->findWhatQuittingLoses(), "");
}

// Changes that can't be written are named, and the program quits only on "Quit anyway"; "Keep
// working" keeps everything, and once the folder can be written again the quit asks nothing.
TEST_F(QuitConfirmationPresenterTest, AsksBeforeLosingChangesThatCannotBeWrittenAndNamesThem)
{
    const std::string roomId = openRoom("Hall");
    addGesture("Snare", 38);
    addGesture("Hat", 42);
    ASSERT_TRUE(saver()->saveRoom());
    faults.unwritableRooms.insert(roomId);
    addGesture("Kick", 36);
    room.getGesture(indexOf("Snare")).getName().set("Snare 2");
    room.removeGesture(indexOf("Hat"));
    room.getWidth().set(9.0f);

    EXPECT_EQ(requestQuit(), 0);
    ASSERT_EQ(question->getQuestions().size(), 1u);
    const auto& asked = question->getQuestions().back();
    EXPECT_EQ(asked.title, kQuitWithoutSavingTitle);
    EXPECT_EQ(asked.message,
              "The latest changes to the room \"Hall\" can't be written to disk, so quitting now "
              "loses them: gesture \"Kick\" added; gesture \"Snare 2\" changed; gesture \"Hat\" "
              "deleted; the room's settings.\n" +
                  kQuitKeepWorkingAdvice);
    EXPECT_EQ(asked.confirmText, kQuitAnywayText);
    EXPECT_EQ(asked.cancelText, kKeepWorkingText);
    EXPECT_EQ(presenter->findWhatQuittingLoses(), asked.message) << "what a quit on a signal reports";

    question->pressCancel();
    EXPECT_EQ(quits, 0) << "Keep working";
    EXPECT_EQ(room.getGestureCount(), 2u);

    requestQuit();
    question->pressConfirm();
    EXPECT_EQ(quits, 1) << "Quit anyway";

    faults.unwritableRooms.clear();
    EXPECT_EQ(requestQuit(), 2) << "the folder can be written again";
    EXPECT_EQ(question->getQuestions().size(), 2u);
    EXPECT_EQ(readBack(roomId)->getGestureCount(), 2u);
}

// A room file that can't be read back (damaged, or gone) tells nothing of what it lacks: the
// question still asks, without a list.
TEST_F(QuitConfirmationPresenterTest, AsksWithoutAListWhenTheRoomFileCannotBeRead)
{
    for (const bool gone : {false, true})
    {
        const std::string roomId = openRoom("Hall");
        addGesture("Kick", 36);
        faults.unwritableRooms.insert(roomId);
        if (gone)
            folder.textFiles.erase({roomId, "room.json"});
        else
            folder.textFiles[{roomId, "room.json"}] = "{\"name\": \"Ha";

        EXPECT_EQ(presenter->findWhatQuittingLoses(),
                  "The latest changes to the room \"Hall\" can't be written to disk, so quitting now loses them.\n" +
                      kQuitKeepWorkingAdvice)
            << (gone ? "gone" : "damaged");
    }
}

// A quit stops a sound still being imported, into the open room or one left before it ended: the
// question names each, with its gesture and room, and "Keep working" lets them finish.
TEST_F(QuitConfirmationPresenterTest, AsksBeforeStoppingAnImportAndNamesIt)
{
    const std::string roomId = openRoom("Hall");
    addGesture("Kick", 36);
    addGesture("Pad", 48);
    imports.roomName = "Hall";
    imports.startImport(room.getGesture(indexOf("Kick")), "/in/kick.wav", 48000.0f, 1);
    imports.startImport(room.getGesture(indexOf("Pad")), "/in/long pad.aif", 44100.0f, 2);

    const std::string named =
        "The sound \"kick.wav\" is still being imported into the gesture \"Kick\" of the "
        "room \"Hall\".\nThe sound \"long pad.aif\" is still being imported into the gesture "
        "\"Pad\" of the room \"Hall\".\n" +
        kQuitImportAdvice;
    EXPECT_EQ(requestQuit(), 0);
    ASSERT_EQ(question->getQuestions().size(), 1u);
    const auto& asked = question->getQuestions().back();
    EXPECT_EQ(asked.title, kQuitDuringImportTitle);
    EXPECT_EQ(asked.message, named);
    EXPECT_EQ(asked.confirmText, kQuitAnywayText);
    EXPECT_EQ(asked.cancelText, kKeepWorkingText);
    EXPECT_EQ(presenter->findWhatQuittingLoses(), named) << "what a quit on a signal reports";
    question->pressCancel();
    EXPECT_EQ(quits, 0) << "Keep working";

    // Changes that can't be written come first, under their own title.
    faults.unwritableRooms.insert(roomId);
    addGesture("Snare", 38);
    requestQuit();
    ASSERT_EQ(question->getQuestions().size(), 2u);
    EXPECT_EQ(question->getQuestions().back().title, kQuitWithoutSavingTitle);
    EXPECT_EQ(question->getQuestions().back().message,
              "The latest changes to the room \"Hall\" can't be written to disk, so quitting now loses them: "
              "gesture \"Snare\" added.\n" +
                  kQuitKeepWorkingAdvice + "\n" + named);
    question->pressConfirm();
    EXPECT_EQ(quits, 1) << "Quit anyway";
    faults.unwritableRooms.clear();

    imports.finishOldest();
    imports.finishOldest();
    EXPECT_EQ(requestQuit(), 2) << "every import has ended";
    EXPECT_EQ(question->getQuestions().size(), 2u);
}

} // namespace quit_confirmation_test
