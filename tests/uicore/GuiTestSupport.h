#pragma once

// Helpers for tests that check what a component paints: render it into an image and probe
// pixels away from anti-aliased edges and text; and for tests that wait for what the message loop
// brings about.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

namespace juce
{
/** Lets GoogleTest print colours as 0xAARRGGBB in failure messages. */
inline void PrintTo(const Colour& colour, std::ostream* os)
{
    *os << "0x" << colour.toDisplayString(true).toStdString();
}
} // namespace juce

namespace qv::test
{
/** Paints the component (and its children) at scale 1 into an ARGB image of its own size. */
inline juce::Image paintComponent(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f)
        .convertedToFormat(juce::Image::ARGB);
}

/** Runs a paint function on a fresh image that was first filled with `background`. */
template <typename PaintFn>
juce::Image paintInto(int width, int height, juce::Colour background, PaintFn&& paint)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    g.fillAll(background);
    paint(g);
    return image;
}

/** True when every channel of a and b differs by at most `tolerance`. */
inline bool coloursNear(juce::Colour a, juce::Colour b, int tolerance = 2)
{
    const auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return near(a.getAlpha(), b.getAlpha()) && near(a.getRed(), b.getRed()) && near(a.getGreen(), b.getGreen()) &&
           near(a.getBlue(), b.getBlue());
}

/** Two colours a test treats as equal: within the default tolerance of coloursNear. */
inline bool sameColour(juce::Colour a, juce::Colour b)
{
    return coloursNear(a, b);
}

/** How long a test waits for what the message loop or a worker thread brings about in moments on
    a quiet machine: a loaded one may take seconds, and only a failure reaches the bound. */
inline constexpr int eventuallyMs = 30000;

/** Runs the message loop until the condition holds; false when it still does not after
    timeoutMs. */
inline bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = eventuallyMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

/** Delivers every message posted to the message loop so far, and what those post in turn (three
    generations), however long a loaded machine takes; then runs the loop thenRunMs more, for what
    they started (repaints, short timers). Messages are delivered in the order they were posted,
    so once a marker posted now has arrived, so has everything before it. */
inline void deliverMessages(int thenRunMs = 30)
{
    for (int generation = 0; generation < 3; ++generation)
    {
        const auto delivered = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([delivered] { *delivered = true; });
        pumpUntil([delivered] { return *delivered; });
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(thenRunMs);
}

} // namespace qv::test
