#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace qv::orvela
{
/** Spaces the frames a view asks for at least one display refresh apart, so that a view fed
    faster than the screen shows (a clock, the mouse, several setters in one message) never draws
    a frame nobody sees. A request while the last frame is older than the interval draws at once;
    a request within the interval draws once when it has passed, however many requests come in
    between (each frame draws the latest state). Between frames nothing runs: the pacer's timer
    stops as soon as its one frame is out.
    Message thread only. */
class FramePacer : private juce::Timer
{
public:
    /** drawFrame asks for one frame; nowMs gives the time in milliseconds (a steady clock). */
    explicit FramePacer(
        std::function<void()> drawFrame,
        std::function<double()> nowMs = [] { return juce::Time::getMillisecondCounterHiRes(); });
    ~FramePacer() override;

    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    /** The shortest time between two frames, milliseconds (one display refresh). */
    void setMinimumIntervalMs(double intervalMs) noexcept { minimumIntervalMs = intervalMs; }
    double getMinimumIntervalMs() const noexcept { return minimumIntervalMs; }

    /** Asks for a frame: now, or once the interval since the last one has passed. */
    void request();

    /** True while a frame waits for its interval to pass. */
    bool isWaiting() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;
    void drawOrWait();
    void drawNow();

    std::function<void()> drawFrame;
    std::function<double()> nowMs;
    double minimumIntervalMs = 1000.0 / 60.0;
    double lastFrameMs = -1.0e12;
};
} // namespace qv::orvela
