#pragma once

#include "core/views/widgets/ITooltipSource.h"
#include "tests/fakes/ListenerSet.h"

#include <string>

namespace qv::orvela::testing
{

/** A tooltip area; the test moves the mouse with hover(text). Like the polling real source, a
    listener hears only a text that differs from the last one. */
class FakeTooltipSource : public core::ITooltipSource
{
public:
    std::string getTooltip() const override { return tooltip; }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The mouse now rests over a component with this tooltip (empty for none). */
    void hover(const std::string& text)
    {
        if (text == tooltip)
            return;
        tooltip = text;
        listeners.notify([this](Listener& l) { l.tooltipChanged(tooltip); });
    }

    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    std::string tooltip;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
