// The keyboard focus of a window after a popup of ours took it with a click and closed again, on
// a real X display without a window manager.
#include "uicore/widgets/PopupFocusReturn.h"
#include "tests/uicore/GuiTestSupport.h"
#include "uicore/widgets/ComboBox.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace popup_focus_return_test
{
namespace
{

/** A window on the desktop, as the editor's is: it takes the X input focus when asked. */
struct Window : juce::Component
{
    Window()
    {
        setBounds(100, 100, 300, 200);
        addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        setVisible(true);
    }
    ~Window() override { removeFromDesktop(); }

    bool hasFocus() const { return getPeer() != nullptr && getPeer()->isFocused(); }
};

/** A popup window as the framework makes one for a menu or a call-out box. */
struct Popup : juce::Component
{
    Popup()
    {
        setBounds(150, 150, 100, 80);
        addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
        setVisible(true);
    }
    ~Popup() override { removeFromDesktop(); }

    /** What a click into the popup does first: the framework gives its window the X focus. */
    void click() { getPeer()->grabFocus(); }
};

// The focus as the user left it: the window active, clicked into.
void focus(Window& window)
{
    window.getPeer()->grabFocus();
    ASSERT_TRUE(window.hasFocus());
}

TEST(PopupFocusReturn, AClickedPopupGivesTheFocusBackAsItHidesOrGoes)
{
    for (const bool deletedWithoutHiding : {false, true})
    {
        SCOPED_TRACE(deletedWithoutHiding ? "deleted" : "hidden");
        Window window;
        focus(window);
        auto popup = std::make_unique<Popup>();
        qv::uicore::returnFocusWhenPopupCloses(*popup);

        popup->click();
        ASSERT_FALSE(window.hasFocus()) << "the popup took the focus";

        if (!deletedWithoutHiding)
            popup->setVisible(false);
        popup.reset();
        EXPECT_TRUE(window.hasFocus()) << "the window must have the focus back before the next click";
    }
}

TEST(PopupFocusReturn, APopupThatNeverTookTheFocusChangesNothing)
{
    Window window;
    focus(window);
    Window other; // a window the focus moved to meanwhile, by the user's own doing
    auto popup = std::make_unique<Popup>();
    qv::uicore::returnFocusWhenPopupCloses(*popup);
    focus(other);

    popup.reset();
    EXPECT_TRUE(other.hasFocus()) << "the focus stays where the user put it";
}

TEST(PopupFocusReturn, NothingIsHandedBackToAWindowThatHadNoFocus)
{
    Window window;
    Window unfocused;
    focus(window);
    window.removeFromDesktop(); // the focus falls to the desktop: no window of ours has it
    ASSERT_FALSE(unfocused.hasFocus());
    auto popup = std::make_unique<Popup>();
    qv::uicore::returnFocusWhenPopupCloses(*popup);

    popup->click();
    popup.reset();
    EXPECT_FALSE(unfocused.hasFocus());
}

// The library's combo box, whose menu comes from its own look-and-feel: clicked into, the menu
// took the focus, and the first click into a text field afterwards did not get it back.
TEST(PopupFocusReturn, TheComboBoxMenuGivesTheFocusBackAsItCloses)
{
    Window window;
    qv::uicore::ComboBox box("box");
    box.addItem("One", 1);
    box.addItem("Two", 2);
    box.setBounds(10, 10, 120, 24);
    window.addAndMakeVisible(box);
    focus(window);

    box.showPopup();
    juce::ComponentPeer* menu = nullptr;
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer(i); peer != window.getPeer())
            menu = peer;
    ASSERT_NE(menu, nullptr) << "no menu window";
    menu->grabFocus();
    ASSERT_FALSE(window.hasFocus());

    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE(qv::test::pumpUntil([&] { return window.hasFocus(); }));
}

} // namespace
} // namespace popup_focus_return_test
