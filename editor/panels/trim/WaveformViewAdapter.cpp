#include "editor/panels/trim/WaveformViewAdapter.h"

#include "editor/panels/trim/NotificationMute.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "uicore/Waveform.h"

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

WaveformViewAdapter::WaveformViewAdapter(uicore::Waveform& waveformToDrive, SoundfileCache& soundCache,
                                         juce::Component* hiddenScope)
    : waveform(&waveformToDrive),
      cache(&soundCache),
      loading(waveformToDrive, uicore::Waveform::emptyTextColourId),
      reads(hiddenScope)
{
    waveform->setKeepsSelectionOnClick(true);
    waveform->onSelectionChanged = [this](float start, float end) { selectionChangedByWidget(start, end); };
    waveform->onFadesChanged = [this](float fadeIn, float fadeOut) { fadesChangedByWidget(fadeIn, fadeOut); };
    cache->addListener(this);
}

WaveformViewAdapter::~WaveformViewAdapter()
{
    cache->removeListener(this);
    waveform->onSelectionChanged = nullptr;
    waveform->onFadesChanged = nullptr;
}

void WaveformViewAdapter::showSoundfile(const std::string& path, float start, float end)
{
    wanted = Window { path, start, end };
    reads.request([this] { readWanted(); });
}

void WaveformViewAdapter::readWanted()
{
    if (!wanted)
        return;
    const auto availability = cache->prepare(wanted->path);
    loading.setShown(availability == SoundfileCache::Availability::loading);
    auto channels = availability == SoundfileCache::Availability::held
                        ? cache->readOverview(wanted->path, wanted->start, wanted->end, SoundfileCache::viewPoints)
                        : std::vector<std::vector<float>>();
    waveform->setChannels(std::move(channels));
}

void WaveformViewAdapter::loadEnded(const std::string& path, bool cancelled)
{
    if (!wanted || wanted->path != path)
        return;
    if (!cancelled)
    {
        readWanted();
        return;
    }
    // Given up while the editor closed: asked for again once it is shown.
    loading.setShown(false);
    reads.request([this] { readWanted(); });
}

void WaveformViewAdapter::clear()
{
    wanted.reset();
    reads.cancel();
    loading.setShown(false);
    waveform->setChannels(std::vector<std::vector<float>>());
}

void WaveformViewAdapter::setSelectable(bool selectable)
{
    const NotificationMute mute(muted);
    waveform->setSelectionEnabled(selectable);
}

void WaveformViewAdapter::setFadesEnabled(bool enabled)
{
    const NotificationMute mute(muted);
    waveform->setFadesEnabled(enabled);
}

void WaveformViewAdapter::setSelection(float start, float end)
{
    if (!finite(start, end))
        return;
    const NotificationMute mute(muted);
    waveform->setSelection(start, end);
}

void WaveformViewAdapter::setFades(float fadeIn, float fadeOut)
{
    if (!finite(fadeIn, fadeOut))
        return;
    const NotificationMute mute(muted);
    waveform->setFades(fadeIn, fadeOut);
}

void WaveformViewAdapter::addListener(Listener* listener)
{
    listeners.add(listener);
}

void WaveformViewAdapter::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void WaveformViewAdapter::selectionChangedByWidget(float start, float end)
{
    if (!muted && finite(start, end))
        listeners.notify([start, end](Listener& listener) { listener.selectionChanged(start, end); });
}

void WaveformViewAdapter::fadesChangedByWidget(float fadeIn, float fadeOut)
{
    if (!muted && finite(fadeIn, fadeOut))
        listeners.notify([fadeIn, fadeOut](Listener& listener) { listener.fadesChanged(fadeIn, fadeOut); });
}
} // namespace qv::orvela
