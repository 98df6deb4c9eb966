#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** Holds the desktop window that frames a fixed-size component (the standalone program's window
    around the editor) at the size that fits that component exactly.

    The framework's stock window is not resizable by its own controls, but it gives the window
    manager no size limits (its own bounds hint replaces them), and it follows any size an outside
    request gives it, so the editor inside would be squeezed or clipped. This tells the window
    manager that the window's least and greatest size are that one size (on X11), and puts the
    window back to it, soon after, whenever something else has changed it.

    It watches the top-level window that holds the component whenever the component is placed
    again (call attach from the component's parentHierarchyChanged); a component that is itself
    the top level, or lies in a window that is not a ResizableWindow (a host's), is left alone.
    Message thread only. */
class FixedWindowSize : private juce::ComponentListener, private juce::AsyncUpdater
{
public:
    /** Keeps the window around content at width x height plus the window's frame; content
        must outlive this. */
    FixedWindowSize(juce::Component& content, int width, int height);
    /** Stops watching the window. */
    ~FixedWindowSize() override;

    FixedWindowSize(const FixedWindowSize&) = delete;
    FixedWindowSize& operator=(const FixedWindowSize&) = delete;

    /** Finds the window that now holds the content and watches it; its size and limits are
        fixed from the message loop, once the window is put together. */
    void attach();

    /** Call from the content's paint: the first paint of a window shown anew comes after the
        framework's last own setting of its bounds, so the limits are told again then. */
    void contentPainted();

    /** The window's size that frames the content exactly; empty without a window. */
    juce::Rectangle<int> getFixedWindowBounds() const;

private:
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged(juce::Component& component) override;
    void componentBeingDeleted(juce::Component& component) override;
    void handleAsyncUpdate() override;

    void watch(juce::ResizableWindow* newWindow);
    void restoreSize();
    void tellWindowManager();

    juce::Component& content;
    const int contentWidth;
    const int contentHeight;
    juce::Component::SafePointer<juce::ResizableWindow> window;
    bool waitingForFirstPaint = true;
};
} // namespace qv::orvela
