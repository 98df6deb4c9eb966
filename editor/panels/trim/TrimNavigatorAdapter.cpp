/*
 * Feeds a scroll bar with a sound and its bands, and turns the bar's range callback into listener
 * notifications. The muted flag joins the two directions: a setter holds it while it changes the
 * bar, so the program's own change is not reported back as a user's drag. Pairs with a non-finite
 * value are dropped both ways.
 */
#include "editor/panels/trim/TrimNavigatorAdapter.h"

#include "editor/panels/trim/NotificationMute.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "uicore/waveform/WaveformScrollBar.h"

#include <cmath>
#include <utility>

namespace qv::orvela
{
namespace
{
bool finite(float a, float b) noexcept
{
    return std::isfinite(a) && std::isfinite(b);
}
} // namespace

TrimNavigatorAdapter::TrimNavigatorAdapter(uicore::WaveformScrollBar& scrollBarToDrive, SoundfileCache& soundCache,
                                           juce::Component* hiddenScope)
    : scrollBar(&scrollBarToDrive),
      overview(scrollBarToDrive, 0, soundCache, hiddenScope,
               [bar = &scrollBarToDrive](std::vector<std::vector<float>> channels)
               { bar->setChannels(std::move(channels)); })
{
    // The callback captures this, and the bar outlives the adapter, so the destructor has to clear
    // it.
    scrollBar->onRangeChanged = [this](float start, float end) { rangeChangedByWidget(start, end); };
}

TrimNavigatorAdapter::~TrimNavigatorAdapter()
{
    scrollBar->onRangeChanged = nullptr;
}

void TrimNavigatorAdapter::showSoundfile(const std::string& path)
{
    // The window 0 to 1 is the whole sound; setVisibleRange moves the band and leaves this window
    // alone.
    overview.show(path, 0.0f, 1.0f);
}

void TrimNavigatorAdapter::clear()
{
    overview.clear();
}

void TrimNavigatorAdapter::setVisibleRange(float start, float end)
{
    if (!finite(start, end))
        return;
    const NotificationMute mute(muted);
    scrollBar->setVisibleRange(start, end);
}

void TrimNavigatorAdapter::setSelection(float start, float end)
{
    if (!finite(start, end))
        return;
    const NotificationMute mute(muted);
    scrollBar->setSelection(start, end);
}

void TrimNavigatorAdapter::addListener(Listener* listener)
{
    listeners.add(listener);
}

void TrimNavigatorAdapter::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void TrimNavigatorAdapter::rangeChangedByWidget(float start, float end)
{
    // The flag is read when the bar calls, so it stops callbacks made while a setter is still
    // running.
    if (!muted && finite(start, end))
        listeners.notify([start, end](Listener& listener) { listener.visibleRangeChanged(start, end); });
}
} // namespace qv::orvela
