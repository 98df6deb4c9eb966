#include "PluginEditorTestSupport.h"

#include "editor/panels/gesture_list/GestureRowComponent.h"
#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/room/RoomComponent.h"
#include "editor/panels/trim/TrimComponent.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/MainComponent.h"
#include "editor/shell/header/HeaderComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/RoomInUseComponent.h"
#include "editor/shell/overlays/SessionRoomPanelComponent.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "editor/views/observe/ObserveComponent.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/keyboard/KeyboardView.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

// Real mouse and key events through the editor's window: what takes a click, and where the
// computer keyboard's keys go.
namespace
{
using qv::orvela::PluginEditor;
using qv::orvela::PluginProcessor;
using qv::orvela::core::ViewMode;
using qv::orvela::test::findChild;
using qv::orvela::test::isWithin;
using qv::orvela::test::OnDesktop;

class PluginEditorInput : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = std::make_unique<qv::orvela::test::TemporaryHome>();
        qv::orvela::test::skipFirstStart();
        processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_VST3);
        editor = std::make_unique<PluginEditor>(*processor);
    }

    static void TearDownTestSuite()
    {
        editor.reset();
        processor.reset();
        home.reset();
    }

    void SetUp() override { window = std::make_unique<OnDesktop>(*editor); }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages();
        window.reset();
        state().roomInUse->set(false);
        state().sessionRoomProblem->set({});
        state().viewMode->set(ViewMode::Edit);
    }

    static qv::orvela::core::EditorState& state() { return processor->getEditorState(); }

    template <typename T>
    static T& child()
    {
        auto* found = findChild<T>(*editor);
        if (found == nullptr)
            throw std::runtime_error("the editor has no such child");
        return *found;
    }

    static qv::uicore::Keyboard& keys()
    {
        auto* view = findChild<qv::uicore::KeyboardView>(child<qv::orvela::TooltipAreaComponent>());
        if (view == nullptr)
            throw std::runtime_error("the keyboard area holds no keyboard view");
        return view->getKeyboard();
    }

    static void pumpMessages() { qv::test::deliverMessages(100); }

    /** The first component of type T below parent, depth first, or null. */
    template <typename T>
    static T* findDescendant(juce::Component& parent)
    {
        for (auto* c : parent.getChildren())
        {
            if (auto* found = dynamic_cast<T*>(c))
                return found;
            if (auto* found = findDescendant<T>(*c))
                return found;
        }
        return nullptr;
    }

    /** A point of the editor on a white key's plain surface (it and the pixels two away around it
        in the white keys' colour, so neither an edge nor a note name), in the lower part of the
        keys where no black key lies; (-1, -1) when there is none. */
    static juce::Point<int> whiteKeyPoint(const juce::Image& image)
    {
        const juce::Colour white{0xFFE9E9EC};
        const auto area = editor->getLocalArea(&keys(), keys().getLocalBounds());
        for (int y = area.getY() + area.getHeight() * 3 / 4; y < area.getBottom() - 4; ++y)
            for (int x = area.getX() + 2; x < area.getRight() - 2; ++x)
            {
                bool plain = true;
                for (int dy = -2; dy <= 2 && plain; dy += 2)
                    for (int dx = -2; dx <= 2 && plain; dx += 2)
                        plain = image.getPixelAt(x + dx, y + dy) == white;
                if (plain)
                    return {x, y};
            }
        return {-1, -1};
    }

    static int openPopups() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    // Points of the editor at its fixed size.
    static constexpr juce::Point<int> observeButton{55, 15};
    static constexpr juce::Point<int> roomButton{905, 15};
    static constexpr juce::Point<int> mainViews{480, 300};
    static constexpr juce::Point<int> keyStrip{480, 621};
    static constexpr juce::Point<int> keyboard{480, 690};

    static inline std::unique_ptr<qv::orvela::test::TemporaryHome> home;
    static inline std::unique_ptr<PluginProcessor> processor;
    static inline std::unique_ptr<PluginEditor> editor;
    std::unique_ptr<OnDesktop> window;
};

TEST_F(PluginEditorInput, StacksTheViewsUnderTheEditorsAndTheRoomInUseOverlayOverEverything)
{
    const auto& children = editor->getChildren();
    const auto indexOf = [&](const juce::Component& c) { return children.indexOf(const_cast<juce::Component*>(&c)); };
    const int order[] = {
        indexOf(child<qv::orvela::HeaderComponent>()),        indexOf(child<qv::orvela::TooltipAreaComponent>()),
        indexOf(child<qv::orvela::KeyRangeStripComponent>()), indexOf(child<qv::orvela::MainComponent>()),
        indexOf(child<qv::orvela::ObserveComponent>()),       indexOf(child<qv::orvela::SessionRoomPanelComponent>()),
        indexOf(child<qv::orvela::RoomComponent>()),          indexOf(child<qv::orvela::TrimComponent>()),
        indexOf(child<qv::orvela::RoomInUseComponent>())};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1], order[i]) << "child " << i << " of the stacking order";
    EXPECT_EQ(children.getLast(), &child<qv::orvela::RoomInUseComponent>());
}

TEST_F(PluginEditorInput, TheRoomInUseOverlayTakesEveryClickWhileTheFlagIsSet)
{
    auto& overlay = child<qv::orvela::RoomInUseComponent>();
    state().roomInUse->set(true);
    ASSERT_TRUE(overlay.isVisible());
    for (const auto point : {observeButton, roomButton, mainViews, keyStrip, keyboard})
        EXPECT_TRUE(isWithin(editor->getComponentAt(point), overlay)) << point.toString();

    window->click(observeButton);
    window->click(roomButton);
    EXPECT_EQ(state().viewMode->get(), ViewMode::Edit) << "a view button below the overlay was clicked";
    EXPECT_EQ(openPopups(), 0) << "the room menu opened below the overlay";

    // Cleared, the same clicks reach the header again.
    state().roomInUse->set(false);
    EXPECT_FALSE(overlay.isVisible());
    window->click(observeButton);
    EXPECT_EQ(state().viewMode->get(), ViewMode::Observe);
    // The popup opens within the click. (Left alone it closes again at once: the real pointer
    // of the display is not over it.)
    window->click(roomButton);
    EXPECT_EQ(openPopups(), 1) << "the Room button opens the room menu";
}

// While the session's room can't be opened, the panel that says so takes every click below the
// header (there is no room to work on), and the header stays in reach: its room menu is how the
// user opens or makes another room.
TEST_F(PluginEditorInput, ThePanelForASessionRoomThatCantBeOpenedLeavesTheHeaderInReach)
{
    auto& panel = child<qv::orvela::SessionRoomPanelComponent>();
    ASSERT_FALSE(panel.isVisible());
    state().sessionRoomProblem->set(qv::orvela::core::kRoomFileMissingText);
    ASSERT_TRUE(panel.isVisible());
    for (const auto point : {mainViews, keyStrip, keyboard})
        EXPECT_TRUE(isWithin(editor->getComponentAt(point), panel)) << point.toString();
    for (const auto point : {observeButton, roomButton})
        EXPECT_FALSE(isWithin(editor->getComponentAt(point), panel)) << point.toString();
    window->click(roomButton);
    EXPECT_EQ(openPopups(), 1) << "the Room button opens the room menu above the panel";

    state().sessionRoomProblem->set({});
    EXPECT_FALSE(panel.isVisible());
}

// The panel's box is lower than a notice's and centred below the header: under the notice's dim it
// showed as a band below the notice's box. It goes while a notice (or the room-in-use overlay)
// covers the panel, and comes back with the notice closed.
TEST_F(PluginEditorInput, ANoticeOverThePanelHidesThePanelsBoxUntilItCloses)
{
    auto& panel = child<qv::orvela::SessionRoomPanelComponent>();
    auto& notice = child<qv::orvela::ConfirmationComponent>();
    state().sessionRoomProblem->set(qv::orvela::core::kRoomFileMissingText);
    ASSERT_TRUE(panel.getMessageLabel().isVisible());

    notice.showNotice("NOTICE", "Something the user must read.", "OK");
    EXPECT_FALSE(panel.getMessageLabel().isVisible());
    auto* okButton = findChild<juce::TextButton>(notice);
    ASSERT_NE(okButton, nullptr);
    window->click(editor->getLocalPoint(okButton, okButton->getLocalBounds().getCentre()));
    ASSERT_FALSE(notice.isVisible());
    EXPECT_TRUE(panel.getMessageLabel().isVisible());

    state().roomInUse->set(true);
    EXPECT_FALSE(panel.getMessageLabel().isVisible());
    state().roomInUse->set(false);
    EXPECT_TRUE(panel.getMessageLabel().isVisible());
}

TEST_F(PluginEditorInput, ANoticeShownWhileTheRoomIsInUseStaysOnTopAndCanBeClosed)
{
    auto& notice = child<qv::orvela::ConfirmationComponent>();
    state().roomInUse->set(true);
    notice.showNotice("NOTICE", "Something the user must read.", "OK");
    auto* okButton = findChild<juce::TextButton>(notice);
    ASSERT_NE(okButton, nullptr);
    const auto okPoint = editor->getLocalPoint(okButton, okButton->getLocalBounds().getCentre());
    EXPECT_TRUE(isWithin(editor->getComponentAt(okPoint), notice));

    window->click(okPoint);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_TRUE(isWithin(editor->getComponentAt(okPoint), child<qv::orvela::RoomInUseComponent>()));
}

// A sound that can't be imported is told as every other notice is: the whole editor dims, the
// header and the keyboard too, and nothing below takes a click until its button is pressed, also
// when another gesture is selected meanwhile (a shift-click on the keyboard selects one). Closed,
// it leaves the computer keyboard to the host.
TEST_F(PluginEditorInput, AnImportNoticeDimsAndCoversTheWholeEditorKeyboardIncluded)
{
    auto& room = processor->getRoomModel();
    room.addGesture("Bee", 60);
    room.addGesture("Wind", 62);
    room.getSelectedIndex().set(0);
    pumpMessages();
    auto* card = findDescendant<qv::orvela::GestureRowComponent>(*editor);
    ASSERT_NE(card, nullptr);
    const auto noise = home->getFolder().getChildFile("noise.wav");
    ASSERT_TRUE(noise.replaceWithText("RIFF but not really"));

    const auto before = qv::test::paintComponent(*editor);
    const auto keyPoint = whiteKeyPoint(before);
    ASSERT_GE(keyPoint.x, 0) << "no plain white key surface found";
    const juce::Point<int> headerPoint{480, 1}; // the header's own fill, above its status line

    auto& notice = child<qv::orvela::ConfirmationComponent>();
    card->onSoundfileChosen(noise);
    for (int wait = 0; wait < 50 && !notice.isVisible(); ++wait)
        pumpMessages();
    ASSERT_TRUE(notice.isVisible()) << "the refused sound showed no notice";
    EXPECT_EQ(dynamic_cast<juce::Label&>(*notice.getChildComponent(0)).getText(), "UNSUPPORTED SOUNDFILE");

    const auto shown = qv::test::paintComponent(*editor);
    for (const auto point : {keyPoint, headerPoint})
    {
        const auto dimmed = before.getPixelAt(point.x, point.y).overlaidWith(qv::orvela::EditorPalette::overlayDim);
        EXPECT_TRUE(qv::test::coloursNear(shown.getPixelAt(point.x, point.y), dimmed))
            << point.toString() << ": " << shown.getPixelAt(point.x, point.y).toDisplayString(true) << " in place of "
            << dimmed.toDisplayString(true);
    }

    room.getSelectedIndex().set(1);
    for (const auto point : {keyPoint, keyStrip, observeButton, mainViews, juce::Point<int>(800, 300)})
        EXPECT_TRUE(isWithin(editor->getComponentAt(point), notice)) << point.toString();

    auto* okButton = findChild<juce::TextButton>(notice);
    ASSERT_NE(okButton, nullptr);
    window->click(editor->getLocalPoint(okButton, okButton->getLocalBounds().getCentre()));
    EXPECT_FALSE(notice.isVisible());
    for (const char letter : std::string("a ;"))
        EXPECT_FALSE(window->type(juce::KeyPress(letter, juce::ModifierKeys(), static_cast<juce::juce_wchar>(letter))))
            << "the editor used '" << letter << "'";

    room.removeGesture(1);
    room.removeGesture(0);
}

TEST_F(PluginEditorInput, ClickingAKeyLeavesTheComputerKeyboardToTheHost)
{
    EXPECT_FALSE(keys().getWantsKeyboardFocus());
    const auto* focusedBefore = juce::Component::getCurrentlyFocusedComponent();
    const auto keyPoint = editor->getLocalPoint(&keys(), keys().getLocalBounds().getCentre());
    ASSERT_TRUE(isWithin(editor->getComponentAt(keyPoint), keys()));

    window->press(keyPoint);
    EXPECT_TRUE(keys().isMouseButtonDown()) << "the click did not reach the keys";
    window->release(keyPoint);
    EXPECT_FALSE(keys().hasKeyboardFocus(true));
    EXPECT_EQ(juce::Component::getCurrentlyFocusedComponent(), focusedBefore) << "a click on a key moved the focus";

    // The letters a focused framework keyboard plays notes with must all reach the host.
    for (const char letter : std::string("awsedftgyhujkolp;"))
        EXPECT_FALSE(window->type(juce::KeyPress(letter, juce::ModifierKeys(), static_cast<juce::juce_wchar>(letter))))
            << "the editor swallowed '" << letter << "'";
}

} // namespace
