#pragma once

// What the gesture editor's curve-editor tests share: a mouse that can hold Shift, a recorder of
// finished edits, a value that counts every write, painting a view over a known background, and a
// curve as full as an editor lets it get.
#include "core/values/Value.h"
#include "editor/views/gesture_editor/motion/CurveNodeList.h"
#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace qv::orvela::test
{
/** Presses, drags and releases over one component in its local coordinates, Shift optional,
    with each event as the framework delivers it to that component. */
class CurveMouse
{
public:
    explicit CurveMouse(juce::Component& target) : component(target) {}

    void press(float x, float y, bool shift = false)
    {
        downPosition = {x, y};
        dragged = false;
        component.mouseDown(event(downPosition, buttonsWith(shift)));
    }

    void drag(float x, float y)
    {
        dragged = true;
        component.mouseDrag(event({x, y}, buttonsWith(false)));
    }

    void release(float x, float y) { component.mouseUp(event({x, y}, juce::ModifierKeys())); }

    void click(float x, float y)
    {
        press(x, y);
        release(x, y);
    }

    void shiftClick(float x, float y)
    {
        press(x, y, true);
        release(x, y);
    }

    /** Press at from, drag in `steps` equal steps to `to`, release there. */
    void dragFromTo(juce::Point<float> from, juce::Point<float> to, int steps = 10)
    {
        press(from.x, from.y);
        for (int i = 1; i <= steps; ++i)
        {
            const auto p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            drag(p.x, p.y);
        }
        release(to.x, to.y);
    }

private:
    static juce::ModifierKeys buttonsWith(bool shift)
    {
        return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier |
                                  (shift ? juce::ModifierKeys::shiftModifier : 0));
    }

    juce::MouseEvent event(juce::Point<float> position, juce::ModifierKeys mods)
    {
        time += 20;
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                                juce::Time(time), downPosition, juce::Time(time), 1, dragged);
    }

    juce::Component& component;
    juce::Point<float> downPosition;
    juce::int64 time = juce::Time::currentTimeMillis();
    bool dragged = false;
};

/** Records every call of a curve editor's onNodesEdited. */
struct EditRecorder
{
    template <typename View>
    explicit EditRecorder(View& view)
    {
        view.onNodesEdited = [this](const std::vector<juce::Point<float>>& nodes) { reported.push_back(nodes); };
    }

    std::size_t count() const { return reported.size(); }

    std::vector<std::vector<juce::Point<float>>> reported;
};

/** A value that behaves as core::Value and counts every set, changed or not. */
template <typename T>
class WriteCountingValue : public core::IValue<T>
{
public:
    using Listener = typename core::IValue<T>::Listener;

    explicit WriteCountingValue(T initialValue) : inner(std::move(initialValue)) {}

    void set(T newValue) override
    {
        ++writes;
        inner.set(std::move(newValue));
    }
    T get() const override { return inner.get(); }
    void addListener(Listener* listener) override { inner.addListener(listener); }
    void removeListener(Listener* listener) override { inner.removeListener(listener); }

    int writes = 0;

private:
    core::Value<T> inner;
};

/** What the component (and its children) paints over a plain background; views that paint no
    background of their own leave it showing. */
inline juce::Image paintOver(juce::Component& component, juce::Colour background)
{
    return ::qv::test::paintInto(component.getWidth(), component.getHeight(), background,
                                 [&component](juce::Graphics& g) { component.paintEntireComponent(g, true); });
}

/** The colour a colour drawn over a background shows. */
inline juce::Colour over(juce::Colour background, juce::Colour drawn)
{
    return background.overlaidWith(drawn);
}
/** A curve holding as many nodes as a curve editor takes, evenly spaced in time at value. */
inline std::vector<juce::Point<float>> fullCurve(float value)
{
    std::vector<juce::Point<float>> nodes;
    for (std::size_t i = 0; i < CurveNodeList::maximumNodes; ++i)
        nodes.push_back({static_cast<float>(i) / static_cast<float>(CurveNodeList::maximumNodes - 1), value});
    return nodes;
}

/** Expects a curve editor's nodes (time, value) to be these, each coordinate within 1e-5. */
inline void expectCurveNodes(const std::vector<juce::Point<float>>& actual,
                             const std::vector<juce::Point<float>>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1.0e-5f) << "node " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1.0e-5f) << "node " << i;
    }
}
} // namespace qv::orvela::test
