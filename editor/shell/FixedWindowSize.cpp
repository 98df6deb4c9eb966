// The X headers come with the framework's own windowing declarations only on request, and must be
// requested before anything includes the framework.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/shell/FixedWindowSize.h"

namespace qv::orvela
{
FixedWindowSize::FixedWindowSize(juce::Component& contentToFrame, int width, int height)
    : content(contentToFrame),
      contentWidth(width),
      contentHeight(height)
{
}

FixedWindowSize::~FixedWindowSize()
{
    cancelPendingUpdate();
    watch(nullptr);
}

void FixedWindowSize::attach()
{
    auto* top = content.getTopLevelComponent();
    watch(top != &content ? dynamic_cast<juce::ResizableWindow*>(top) : nullptr);
    // From the message loop: the window that is being put together now (content first, then
    // its bounds, then its native window, whose set-up replaces the limits) is complete by then.
    if (window != nullptr)
        triggerAsyncUpdate();
    waitingForFirstPaint = true;
}

void FixedWindowSize::contentPainted()
{
    // The framework sets the new native window's bounds once more just before its first paint,
    // and with them its own size hint, which replaces the limits: tell them again after it.
    if (!waitingForFirstPaint)
        return;
    waitingForFirstPaint = false;
    triggerAsyncUpdate();
}

juce::Rectangle<int> FixedWindowSize::getFixedWindowBounds() const
{
    if (window == nullptr)
        return {};
    const auto frame = window->getContentComponentBorder();
    return {window->getX(), window->getY(), contentWidth + frame.getLeftAndRight(),
            contentHeight + frame.getTopAndBottom()};
}

void FixedWindowSize::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    // Put back from the message loop, not from inside the framework's handling of the change.
    if (wasResized && window != nullptr && window->getBounds() != getFixedWindowBounds())
        triggerAsyncUpdate();
    // The framework's own bounds hint, sent with every move or resize, replaces the limits.
    tellWindowManager();
}

void FixedWindowSize::componentVisibilityChanged(juce::Component&)
{
    waitingForFirstPaint = true;
    triggerAsyncUpdate();
}

void FixedWindowSize::componentBeingDeleted(juce::Component&)
{
    cancelPendingUpdate();
    watch(nullptr);
}

void FixedWindowSize::handleAsyncUpdate()
{
    restoreSize();
}

void FixedWindowSize::watch(juce::ResizableWindow* newWindow)
{
    if (window.getComponent() == newWindow)
        return;
    if (window != nullptr)
        window->removeComponentListener(this);
    window = newWindow;
    if (window != nullptr)
        window->addComponentListener(this);
}

void FixedWindowSize::restoreSize()
{
    if (window == nullptr)
        return;
    const auto fixed = getFixedWindowBounds();
    if (window->getBounds() != fixed)
        window->setBounds(fixed);
    tellWindowManager();
}

void FixedWindowSize::tellWindowManager()
{
#if JUCE_LINUX || JUCE_BSD
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (peer == nullptr || system == nullptr || system->getDisplay() == nullptr)
        return;
    const auto size = getFixedWindowBounds() * peer->getPlatformScaleFactor();
    auto* x11 = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    if (auto* hints = x11->xAllocSizeHints())
    {
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = juce::jmax(1, size.getWidth());
        hints->min_height = hints->max_height = juce::jmax(1, size.getHeight());
        x11->xSetWMNormalHints(system->getDisplay(), reinterpret_cast<::Window>(peer->getNativeHandle()), hints);
        x11->xFree(hints);
        x11->xFlush(system->getDisplay());
    }
#endif
}
} // namespace qv::orvela
