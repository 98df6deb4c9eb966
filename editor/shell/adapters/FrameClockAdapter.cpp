#include "editor/shell/adapters/FrameClockAdapter.h"

namespace qv::orvela
{
FrameClockAdapter::FrameClockAdapter(juce::Component& watched) : component(watched) {}

FrameClockAdapter::~FrameClockAdapter()
{
    attachment.reset();
}

void FrameClockAdapter::addListener(core::IClock::Listener* listener)
{
    if (listener == nullptr)
        return;
    listeners.insert(listener);
    followFrames();
}

void FrameClockAdapter::removeListener(core::IClock::Listener* listener)
{
    listeners.erase(listener);
    followFrames();
}

// Walks a copy, as every clock does: a listener may add or remove listeners from inside its tick;
// whoever was removed by an earlier callback is skipped.
void FrameClockAdapter::tick()
{
    const auto snapshot = listeners;
    ticking = true;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            listener->onClockTick();
    ticking = false;
    followFrames();
}

void FrameClockAdapter::followFrames()
{
    if (!listeners.empty() && attachment == nullptr)
        attachment = std::make_unique<juce::VBlankAttachment>(&component, [this] { tick(); });
    else if (listeners.empty() && attachment != nullptr && !ticking)
        attachment.reset();
}
} // namespace qv::orvela
