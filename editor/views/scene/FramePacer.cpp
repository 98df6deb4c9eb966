#include "editor/views/scene/FramePacer.h"

#include <cmath>
#include <utility>

namespace qv::orvela
{
FramePacer::FramePacer(std::function<void()> draw, std::function<double()> now)
    : drawFrame(std::move(draw)),
      nowMs(std::move(now))
{
}

FramePacer::~FramePacer()
{
    stopTimer();
}

void FramePacer::request()
{
    if (isTimerRunning())
        return; // the frame on its way draws this change too
    drawOrWait();
}

void FramePacer::timerCallback()
{
    stopTimer();
    // The timer counts whole milliseconds and may come up to one early: it then waits the rest.
    drawOrWait();
}

void FramePacer::drawOrWait()
{
    const double waitMs = lastFrameMs + minimumIntervalMs - nowMs();
    if (waitMs <= 0.0)
        drawNow();
    else
        startTimer(juce::jmax(1, static_cast<int>(std::ceil(waitMs))));
}

void FramePacer::drawNow()
{
    lastFrameMs = nowMs();
    drawFrame();
}
} // namespace qv::orvela
