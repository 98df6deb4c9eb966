#include "PluginEditorTestSupport.h"

#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/room/RoomComponent.h"
#include "editor/panels/trim/TrimComponent.h"
#include "editor/shell/MainComponent.h"
#include "editor/shell/header/HeaderComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/RoomInUseComponent.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "editor/views/observe/ObserveComponent.h"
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

    static void pumpMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil(100); }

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
        indexOf(child<qv::orvela::ObserveComponent>()),       indexOf(child<qv::orvela::RoomComponent>()),
        indexOf(child<qv::orvela::TrimComponent>()),          indexOf(child<qv::orvela::RoomInUseComponent>())};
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
