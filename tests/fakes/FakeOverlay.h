#pragma once

#include "core/values/IValue.h"
#include "core/views/widgets/IShowable.h"
#include "tests/fakes/ListenerSet.h"

#include <memory>
#include <set>
#include <vector>

namespace qv::orvela::testing
{

/** An overlay or view that presenters show and hide (IShowable) and whose visibility other
    presenters watch as a value, as a visibility adapter on a real component does. Starts hidden.
    close() is the overlay's own close button. The overlay must outlive its visibility values. */
class FakeOverlay : public core::IShowable
{
public:
    FakeOverlay() = default;
    FakeOverlay(const FakeOverlay&) = delete;
    FakeOverlay& operator=(const FakeOverlay&) = delete;

    void setShown(bool shown) override { change(shown); }

    /** The user closes the overlay with its own close button. */
    void close() { change(false); }

    bool isShown() const { return shownNow; }
    /** Every setShown argument, in call order. */
    const std::vector<bool>& getCalls() const { return calls; }

    /** A new value that reads and sets this overlay's visibility and tells its listeners when
        the visibility changes. */
    std::unique_ptr<core::IValue<bool>> makeVisibilityValue() { return std::make_unique<VisibilityValue>(*this); }

private:
    class VisibilityValue : public core::IValue<bool>
    {
    public:
        explicit VisibilityValue(FakeOverlay& owner) : overlay(owner) { overlay.values.insert(this); }
        ~VisibilityValue() override { overlay.values.erase(this); }
        VisibilityValue(const VisibilityValue&) = delete;
        VisibilityValue& operator=(const VisibilityValue&) = delete;

        void set(bool shown) override { overlay.change(shown); }
        bool get() const override { return overlay.shownNow; }
        void addListener(Listener* listener) override { listeners.add(listener); }
        void removeListener(Listener* listener) override { listeners.remove(listener); }

        void tell(bool shown)
        {
            listeners.notify([shown](Listener& listener) { listener.valueChanged(shown); });
        }

    private:
        FakeOverlay& overlay;
        ListenerSet<Listener> listeners;
    };

    void change(bool shown)
    {
        calls.push_back(shown);
        if (shown == shownNow)
            return;
        shownNow = shown;
        const auto snapshot = values;
        for (auto* value : snapshot)
            if (values.count(value) != 0)
                value->tell(shown);
    }

    bool shownNow = false;
    std::vector<bool> calls;
    std::set<VisibilityValue*> values;
};

} // namespace qv::orvela::testing
