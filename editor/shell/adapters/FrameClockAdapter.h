#pragma once

#include "core/ports/IClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>

namespace qv::orvela
{
/** An IClock that ticks on the display frames of a component's window: the framework calls its
    windows back on every vertical blank whether or not anything is drawn, so riding on those
    calls costs no wake-up of the message thread of its own, where a timer would add one. For
    slow watches that look for something to start a fast clock for (core::ActivityClock), not for
    counting time: the rate is the display's, and there are no ticks while the component is not
    on screen.
    It hooks into the frames only while someone listens. The component must outlive the adapter.
    Message thread only. */
class FrameClockAdapter : public core::IClock
{
public:
    /** Ticks on the frames of the window that shows component. */
    explicit FrameClockAdapter(juce::Component& component);
    /** Leaves the frames before the listeners go. */
    ~FrameClockAdapter() override;

    FrameClockAdapter(const FrameClockAdapter&) = delete;
    FrameClockAdapter& operator=(const FrameClockAdapter&) = delete;

    void addListener(core::IClock::Listener* listener) override;
    void removeListener(core::IClock::Listener* listener) override;

    /** True while it is hooked into the frames, which is exactly while someone listens. */
    bool isHooked() const { return attachment != nullptr; }

    /** One tick to every listener, as a frame gives it (tests). */
    void tick();

private:
    void followFrames();

    juce::Component& component;
    std::unique_ptr<juce::VBlankAttachment> attachment;
    std::set<core::IClock::Listener*> listeners;
    // The hook is never dropped from inside its own call: the last listener leaving during a
    // tick lets go of it once the tick is over.
    bool ticking = false;
};
} // namespace qv::orvela
