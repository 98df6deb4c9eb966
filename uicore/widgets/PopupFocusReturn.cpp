#include "uicore/widgets/PopupFocusReturn.h"

namespace qv::uicore
{
namespace
{

// The window of this process that holds the X input focus, the popup's own left out.
juce::Component* findFocusedWindow(const juce::Component& popupWindow)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer(i); peer != popupWindow.getPeer() && peer->isFocused())
            return &peer->getComponent();
    return nullptr;
}

/** Follows one popup until it hides or goes, then gives its owner window the focus back and
    deletes itself. */
class FocusReturn : private juce::ComponentListener
{
public:
    FocusReturn(juce::Component& popupWindow, juce::Component& ownerWindow) : owner(&ownerWindow)
    {
        popupWindow.addComponentListener(this);
    }

private:
    void componentVisibilityChanged(juce::Component& popupWindow) override
    {
        if (!popupWindow.isVisible())
            finish(popupWindow);
    }

    void componentBeingDeleted(juce::Component& popupWindow) override { finish(popupWindow); }

    void finish(juce::Component& popupWindow)
    {
        popupWindow.removeComponentListener(this);
        handBack(popupWindow);
        delete this;
    }

    void handBack(const juce::Component& popupWindow)
    {
        // Only a focus the popup holds, or one its closing dropped on the desktop, goes back: a
        // window the user has moved the focus to keeps it, and while a popup of ours has the focus
        // this process is still the active one, so when the user went to another application
        // meanwhile the focus stays there.
        if (owner == nullptr || !juce::Process::isForegroundProcess() || findFocusedWindow(popupWindow) != nullptr)
            return;
        if (auto* peer = owner->getPeer())
            peer->grabFocus();
    }

    juce::Component::SafePointer<juce::Component> owner;
};

} // namespace

void returnFocusWhenPopupCloses(juce::Component& popupWindow)
{
    // A popup drawn inside the window it belongs to takes no focus from it.
    if (!popupWindow.isOnDesktop())
        return;
    if (auto* owner = findFocusedWindow(popupWindow))
        new FocusReturn(popupWindow, *owner); // deletes itself when the popup hides or goes
}

} // namespace qv::uicore
