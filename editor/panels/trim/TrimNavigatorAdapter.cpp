#include "editor/panels/trim/TrimNavigatorAdapter.h"

#include "editor/panels/trim/NotificationMute.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "uicore/WaveformScrollBar.h"

#include <cmath>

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
    : scrollBar(&scrollBarToDrive), cache(&soundCache), loading(scrollBarToDrive), reads(hiddenScope)
{
    scrollBar->onRangeChanged = [this](float start, float end) { rangeChangedByWidget(start, end); };
    cache->addListener(this);
}

TrimNavigatorAdapter::~TrimNavigatorAdapter()
{
    cache->removeListener(this);
    scrollBar->onRangeChanged = nullptr;
}

void TrimNavigatorAdapter::showSoundfile(const std::string& path)
{
    wanted = path;
    reads.request([this] { readWanted(); });
}

void TrimNavigatorAdapter::readWanted()
{
    if (!wanted)
        return;
    const auto availability = cache->prepare(*wanted);
    loading.setShown(availability == SoundfileCache::Availability::loading);
    auto channels = availability == SoundfileCache::Availability::held
                        ? cache->readOverview(*wanted, 0.0f, 1.0f, SoundfileCache::viewPoints)
                        : std::vector<std::vector<float>>();
    scrollBar->setChannels(std::move(channels));
}

void TrimNavigatorAdapter::loadEnded(const std::string& path, bool cancelled)
{
    if (!wanted || *wanted != path)
        return;
    if (!cancelled)
    {
        readWanted();
        return;
    }
    loading.setShown(false);
    reads.request([this] { readWanted(); });
}

void TrimNavigatorAdapter::clear()
{
    wanted.reset();
    reads.cancel();
    loading.setShown(false);
    scrollBar->setChannels(std::vector<std::vector<float>>());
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
    if (!muted && finite(start, end))
        listeners.notify([start, end](Listener& listener) { listener.visibleRangeChanged(start, end); });
}
} // namespace qv::orvela
