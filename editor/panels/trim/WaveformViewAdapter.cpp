/*
 * Shows a window of a sound in a waveform and carries selection and fades between that widget and
 * the listeners. Sound requests go to the overview feed, which hands the channels to the widget.
 * Setters change the widget under the muted flag, and the two widget callbacks check that flag
 * before they notify, so only changes made outside a setter are reported.
 */
#include "editor/panels/trim/WaveformViewAdapter.h"

#include "editor/panels/trim/NotificationMute.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "uicore/waveform/Waveform.h"

#include <cmath>
#include <utility>

namespace qv::orvela
{
namespace
{
// One bad value rejects the whole pair: fades of 0.2 and NaN leave both fades as they were.
bool finite(float a, float b) noexcept
{
    return std::isfinite(a) && std::isfinite(b);
}
} // namespace

WaveformViewAdapter::WaveformViewAdapter(uicore::Waveform& waveformToDrive, SoundfileCache& soundCache,
                                         juce::Component* hiddenScope)
    : waveform(&waveformToDrive),
      overview(waveformToDrive, uicore::Waveform::emptyTextColourId, soundCache, hiddenScope,
               [view = &waveformToDrive](std::vector<std::vector<float>> channels)
               { view->setChannels(std::move(channels)); })
{
    waveform->setKeepsSelectionOnClick(true);
    // Both callbacks capture this and are cleared in the destructor, because the waveform lives
    // longer than the adapter.
    waveform->onSelectionChanged = [this](float start, float end) { selectionChangedByWidget(start, end); };
    waveform->onFadesChanged = [this](float fadeIn, float fadeOut) { fadesChangedByWidget(fadeIn, fadeOut); };
}

WaveformViewAdapter::~WaveformViewAdapter()
{
    waveform->onSelectionChanged = nullptr;
    waveform->onFadesChanged = nullptr;
}

void WaveformViewAdapter::showSoundfile(const std::string& path, float start, float end)
{
    overview.show(path, start, end);
}

void WaveformViewAdapter::clear()
{
    overview.clear();
}

void WaveformViewAdapter::setSelectable(bool selectable)
{
    // Muted like the value setters, so a selection change the widget reports during the switch
    // does not reach the listeners.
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
    // Checked again here because these values come from the widget and have not passed through the
    // setters' test.
    if (!muted && finite(start, end))
        listeners.notify([start, end](Listener& listener) { listener.selectionChanged(start, end); });
}

void WaveformViewAdapter::fadesChangedByWidget(float fadeIn, float fadeOut)
{
    if (!muted && finite(fadeIn, fadeOut))
        listeners.notify([fadeIn, fadeOut](Listener& listener) { listener.fadesChanged(fadeIn, fadeOut); });
}
} // namespace qv::orvela
