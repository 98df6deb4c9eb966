#pragma once

#include "core/ports/IClock.h"
#include "core/views/widgets/ITooltipSource.h"
#include "platform/WatchClockAdapter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>
#include <string>

namespace qv::orvela
{
/** Reads out the tooltip under the mouse inside one component subtree, its scope, for a status
    line: the editor shows no tooltip pop-ups.

    Polls every 100 ms and tells its listeners only when the text changes. The polls ride on the
    process's shared 100 ms watch timer (WatchClockAdapter), so a window whose scopes, note
    watches and autosave all look a few times a second wakes once per interval for all of them.
    Each poll looks afresh at what lies where the mouse is now, so a resting mouse is followed
    whatever changes under it: a control disabled or enabled, its tooltip changed, a panel rebuilt
    or shown there. Where the mouse is comes from the subtree's own mouse events (the window hears
    every move, enter and exit from the windowing system), never from a question to it: a poll
    over a resting mouse costs a hit-test and no round trip to the display server.
    It polls only while the mouse is over the scope's own part of the subtree: any mouse event
    inside the subtree (entering, moving, clicking; the framework also sends one when a component
    appears or vanishes under a resting mouse) starts polling, and the first poll that finds the
    mouse elsewhere (outside, over a hidden scope's place, or inside a nested scope) reports that
    once and stops it. A hidden scope is never under the mouse, so its adapter never polls.
    Scopes nest: while an adapter lives, its scope carries the "orvelaStatusLineScope" property,
    and an outer adapter reports nothing for the mouse inside such a nested scope (the nested one
    does).
    Message thread only. The scope must outlive the adapter.
*/
class TooltipSourceAdapter : public core::ITooltipSource, public juce::MouseListener
{
public:
    /** What the adapter asks for the component under the mouse; null when there is none. */
    using ComponentUnderMouse = std::function<juce::Component*()>;

    /** Covers the scope's subtree and marks the scope; from the first mouse event inside the
        subtree, polls what lies where the last of those events left the mouse (componentAt). */
    explicit TooltipSourceAdapter(juce::Component& scope);
    /** As above, asking componentUnderMouse in place of the main mouse source (tests). */
    TooltipSourceAdapter(juce::Component& scope, ComponentUnderMouse componentUnderMouse);
    /** Stops polling, stops listening to the subtree's mouse events and removes the scope marker,
        so an outer scope covers this subtree again. */
    ~TooltipSourceAdapter() override;

    TooltipSourceAdapter(const TooltipSourceAdapter&) = delete;
    TooltipSourceAdapter& operator=(const TooltipSourceAdapter&) = delete;

    std::string getTooltip() const override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

    /** One poll, run every 100 ms while polling: reads the text under the mouse and tells the
        listeners, in pointer order, when it differs from the last one. Stops polling when the
        mouse is not over the scope's own part. */
    void poll();

    /** The component of the program's windows at a screen position, found afresh (the one a drag
        started on while the main mouse source drags); null over no window of the program. */
    static juce::Component* componentAt(juce::Point<int> screenPosition);

    /** True while the adapter polls. */
    bool isPolling() const { return polling; }

    // Mouse events anywhere in the scope's subtree start polling (they are delivered to this
    // adapter as a mouse listener of the scope that wants the nested children's events too).
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseMove(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** The polling period in milliseconds. */
    static constexpr int pollIntervalMs = WatchClockAdapter::intervalMs;
    /** The component property that marks a scope. Only its presence counts. */
    static const juce::Identifier scopeProperty;

private:
    /** The text under the mouse, and whether the mouse is over the scope's own part. */
    struct Reading
    {
        juce::String text;
        bool overScope = false;
    };

    Reading readUnderMouse() const;
    /** Keeps where the event left the mouse and starts polling. */
    void followMouse(const juce::MouseEvent& event);
    void startPolling();
    void stopPolling();

    /** Hands the shared timer's ticks to poll(). */
    struct Ticks : core::IClock::Listener
    {
        explicit Ticks(TooltipSourceAdapter& owner) : adapter(owner) {}
        void onClockTick() override { adapter.poll(); }
        TooltipSourceAdapter& adapter;
    };

    juce::Component* scope;
    // Kept as the framework string, so a tick over an unchanged tooltip converts nothing.
    juce::String text;
    std::set<Listener*> listeners;
    ComponentUnderMouse underMouse;
    // Where the last mouse event inside the subtree left the mouse, on the screen. An exit carries
    // the position the mouse went to, so this is outside the scope once the mouse has left it.
    juce::Point<int> lastMousePosition;
    WatchClockAdapter clock;
    Ticks ticks{*this};
    bool polling = false;
};
} // namespace qv::orvela
