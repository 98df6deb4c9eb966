#pragma once

#include "core/views/widgets/ITooltipSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>
#include <string>

namespace qv::orvela
{
/** Reads out the tooltip under the mouse inside one component subtree, its scope, for a status
    line: the editor shows no tooltip pop-ups.

    Polls every 100 ms on its own timer and tells its listeners only when the text changes, so an
    idle editor costs one walk up a parent chain and one string comparison per tick, and nothing
    more. Scopes nest: while an adapter lives, its scope carries the "orvelaStatusLineScope"
    property, and an outer adapter reports nothing for the mouse inside such a nested scope (the
    nested one does).
    Message thread only. The scope must outlive the adapter.
*/
class TooltipSourceAdapter : public core::ITooltipSource, public juce::Timer
{
public:
    /** What the adapter asks for the component under the mouse; null when there is none. */
    using ComponentUnderMouse = std::function<juce::Component*()>;

    /** Covers the scope's subtree, marks the scope and starts polling the main mouse source. */
    explicit TooltipSourceAdapter(juce::Component& scope);
    /** As above, asking componentUnderMouse in place of the main mouse source (tests). */
    TooltipSourceAdapter(juce::Component& scope, ComponentUnderMouse componentUnderMouse);
    /** Stops polling and removes the scope marker, so an outer scope covers this subtree again. */
    ~TooltipSourceAdapter() override;

    TooltipSourceAdapter(const TooltipSourceAdapter&) = delete;
    TooltipSourceAdapter& operator=(const TooltipSourceAdapter&) = delete;

    std::string getTooltip() const override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

    /** One poll, run by the timer every 100 ms: reads the text under the mouse and tells the
        listeners, in pointer order, when it differs from the last one. */
    void timerCallback() override;

    /** The polling period in milliseconds. */
    static constexpr int pollIntervalMs = 100;
    /** The component property that marks a scope. Only its presence counts. */
    static const juce::Identifier scopeProperty;

private:
    juce::String findTooltip() const;

    juce::Component* scope;
    // Kept as the framework string, so a tick over an unchanged tooltip converts nothing.
    juce::String text;
    std::set<Listener*> listeners;
    ComponentUnderMouse underMouse;
};
} // namespace qv::orvela
