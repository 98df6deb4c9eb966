#pragma once

#include "core/views/ITrimNavigator.h"
#include "editor/panels/trim/OverviewFeed.h"
#include "editor/panels/trim/SoundfileCache.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <string>

namespace qv::uicore
{
class WaveformScrollBar;
}

namespace qv::orvela
{
/** ITrimNavigator on the trim editor's WaveformScrollBar: the whole sound, as peaks from the
    shared sound cache's summary, with the band of the part the waveform shows. While the trim
    editor is hidden the read waits until it is shown; while the cache decodes a long sound in the
    background the bar shows its loading caption. The setters never call the listeners back,
    and a band that is not made of finite numbers never reaches them. The scroll bar, the cache
    and the scope must outlive the adapter. Message thread only. */
class TrimNavigatorAdapter : public core::ITrimNavigator
{
public:
    /** Listens to the scroll bar's band. Reads wait while hiddenScope (normally the trim editor)
        is hidden; null never waits. */
    TrimNavigatorAdapter(uicore::WaveformScrollBar& scrollBar, SoundfileCache& cache,
                         juce::Component* hiddenScope = nullptr);
    /** Lets go of the scroll bar's callback and of the cache. */
    ~TrimNavigatorAdapter() override;

    TrimNavigatorAdapter(const TrimNavigatorAdapter&) = delete;
    TrimNavigatorAdapter& operator=(const TrimNavigatorAdapter&) = delete;

    void showSoundfile(const std::string& path) override;
    void clear() override;
    /** Ignored unless both ends are finite. */
    void setVisibleRange(float start, float end) override;
    /** Ignored unless both ends are finite. */
    void setSelection(float start, float end) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void rangeChangedByWidget(float start, float end);

    uicore::WaveformScrollBar* scrollBar;
    AdapterListenerSet<Listener> listeners;
    bool muted = false;
    OverviewFeed overview; // the whole sound
};
} // namespace qv::orvela
