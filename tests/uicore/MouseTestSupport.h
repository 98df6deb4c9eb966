#pragma once

// Drives a component's mouse handlers directly with synthetic events, as the framework would
// deliver them to that component, without a window or a real pointer.
#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::test
{
/** Presses, drags, releases and moves the mouse over one component, in its local coordinates. */
class MouseDriver
{
public:
    explicit MouseDriver(juce::Component& target) : component(target) {}

    void move(float x, float y) { component.mouseMove(event({x, y}, false, juce::ModifierKeys())); }

    void press(float x, float y)
    {
        downPosition = {x, y};
        downTime = nextTime();
        dragged = false;
        component.mouseDown(event(downPosition, false, leftButton()));
    }

    void drag(float x, float y)
    {
        dragged = true;
        component.mouseDrag(event({x, y}, true, leftButton()));
    }

    void release(float x, float y) { component.mouseUp(event({x, y}, dragged, juce::ModifierKeys())); }

    /** Press, drag through each x in turn (at the press height), release at the last one. */
    void dragAlong(float y, std::initializer_list<float> xs)
    {
        press(*xs.begin(), y);
        for (auto it = xs.begin() + 1; it != xs.end(); ++it)
            drag(*it, y);
        release(*(xs.end() - 1), y);
    }

    void click(float x, float y)
    {
        press(x, y);
        release(x, y);
    }

    void exit() { component.mouseExit(event({-1.0f, -1.0f}, false, juce::ModifierKeys())); }

    void wheel(float x, float y, float deltaY)
    {
        juce::MouseWheelDetails details{};
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        component.mouseWheelMove(event({x, y}, false, juce::ModifierKeys()), details);
    }

private:
    static juce::ModifierKeys leftButton() { return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier); }

    juce::Time nextTime()
    {
        clock += 20;
        return juce::Time(clock);
    }

    juce::MouseEvent event(juce::Point<float> position, bool wasDragged, juce::ModifierKeys mods)
    {
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                                nextTime(), downPosition, downTime, 1, wasDragged);
    }

    juce::Component& component;
    juce::Point<float> downPosition;
    juce::Time downTime;
    juce::int64 clock = juce::Time::currentTimeMillis();
    bool dragged = false;
};
} // namespace qv::test
