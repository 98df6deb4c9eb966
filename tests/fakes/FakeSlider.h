#pragma once

#include "core/views/widgets/ISlider.h"
#include "tests/fakes/ListenerSet.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace qv::orvela::testing
{

/** A linear slider adapter that records setValue calls and lets the test drag it. Like the real
    slider it limits values to its range, and any change of its value, by setValue or by the user,
    reaches every listener before the call returns; a value equal to the current one reports
    nothing. Several adapters may sit on one slider (makeAdapterOnSameSlider): each tells its own
    listeners of every change, whichever adapter made it. */
class FakeSlider : public core::ISlider
{
public:
    explicit FakeSlider(float initialValue = 0.0f, float minimum = std::numeric_limits<float>::lowest(),
                        float maximum = std::numeric_limits<float>::max())
        : slider(std::make_shared<Slider>())
    {
        slider->minimum = minimum;
        slider->maximum = maximum;
        slider->value = std::clamp(initialValue, minimum, maximum);
        slider->adapters.push_back(this);
    }

    ~FakeSlider() override { std::erase(slider->adapters, this); }

    FakeSlider(const FakeSlider&) = delete;
    FakeSlider& operator=(const FakeSlider&) = delete;

    /** Another adapter over the same slider, with listeners of its own. */
    std::unique_ptr<FakeSlider> makeAdapterOnSameSlider()
    {
        return std::unique_ptr<FakeSlider>(new FakeSlider(slider));
    }

    float getValue() const override { return slider->value; }

    void setValue(float value) override
    {
        slider->setValueCalls.push_back(value);
        move(value);
    }

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    /** The user drags the slider to this value. */
    void drag(float value) { move(value); }

    /** Every setValue argument made through any adapter of this slider, in call order. */
    const std::vector<float>& getSetValueCalls() const { return slider->setValueCalls; }
    std::size_t getListenerCount() const { return listeners.size(); }
    bool hasListener(const Listener* listener) const { return listeners.contains(listener); }

private:
    struct Slider
    {
        float value = 0.0f;
        float minimum = 0.0f;
        float maximum = 0.0f;
        std::vector<float> setValueCalls;
        std::vector<FakeSlider*> adapters;
    };

    explicit FakeSlider(std::shared_ptr<Slider> sharedSlider) : slider(std::move(sharedSlider))
    {
        slider->adapters.push_back(this);
    }

    void move(float value)
    {
        const float limited = std::clamp(value, slider->minimum, slider->maximum);
        if (limited == slider->value)
            return;
        slider->value = limited;
        const auto adapters = slider->adapters;
        for (auto* adapter : adapters)
            if (std::find(slider->adapters.begin(), slider->adapters.end(), adapter) != slider->adapters.end())
                adapter->listeners.notify([this](Listener& l) { l.valueChanged(slider->value); });
    }

    std::shared_ptr<Slider> slider;
    ListenerSet<Listener> listeners;
};

} // namespace qv::orvela::testing
