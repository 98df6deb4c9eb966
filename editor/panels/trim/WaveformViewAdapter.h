#pragma once

#include "core/views/ITrimWaveform.h"
#include "editor/panels/trim/OverviewFeed.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <string>

namespace qv::uicore
{
class Waveform;
}

namespace qv::orvela
{
/** ITrimWaveform on the trim editor's zoomed Waveform. The sound comes from the shared sound
    cache, a wide window as peaks from its summary; while the trim editor is hidden the read
    waits until it is shown, and while the cache decodes a long sound in the background the
    waveform shows its loading caption and fills in when the sound arrives. The setters never call
    the listeners back, and nothing that is not a finite number reaches them from the widget. The
    waveform, the cache and the scope must outlive the adapter. Message thread only. */
class WaveformViewAdapter : public core::ITrimWaveform
{
public:
    /** Makes the waveform keep its selection on a click and listens to its selection and fades.
        Reads wait while hiddenScope (normally the trim editor) is hidden; null never waits. */
    WaveformViewAdapter(uicore::Waveform& waveform, SoundfileCache& cache, juce::Component* hiddenScope = nullptr);
    /** Lets go of the waveform's callbacks and of the cache. */
    ~WaveformViewAdapter() override;

    WaveformViewAdapter(const WaveformViewAdapter&) = delete;
    WaveformViewAdapter& operator=(const WaveformViewAdapter&) = delete;

    void showSoundfile(const std::string& path, float start, float end) override;
    void clear() override;
    void setSelectable(bool selectable) override;
    void setFadesEnabled(bool enabled) override;
    /** Ignored unless both ends are finite. */
    void setSelection(float start, float end) override;
    /** Ignored unless both fades are finite. */
    void setFades(float fadeIn, float fadeOut) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void selectionChangedByWidget(float start, float end);
    void fadesChangedByWidget(float fadeIn, float fadeOut);

    uicore::Waveform* waveform;
    AdapterListenerSet<Listener> listeners;
    bool muted = false;
    OverviewFeed overview;
};
} // namespace qv::orvela
