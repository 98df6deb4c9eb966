#pragma once

#include "editor/panels/trim/LoadingIndicator.h"
#include "editor/panels/trim/ReadWhenShown.h"
#include "editor/panels/trim/SoundfileCache.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela
{
/** Feeds one of the trim editor's waveform views the peaks of the stretch of a sound it was last
    asked to show, from the shared sound cache. While the scope is hidden the read waits until it
    is shown; while the cache decodes a long sound in the background the view shows its loading
    caption and fills in when the sound arrives. The host, the cache and the scope must outlive
    the feed. Message thread only. */
class OverviewFeed : private SoundfileCache::LoadListener
{
public:
    /** What the view is given: the peaks of each channel, or no channel. */
    using ChannelSink = std::function<void(std::vector<std::vector<float>>)>;

    /** Lays the loading caption over host (emptyTextColourId as LoadingIndicator takes it) and
        listens to the cache. Reads wait while hiddenScope is hidden; null never waits. */
    OverviewFeed(juce::Component& host, int emptyTextColourId, SoundfileCache& cache, juce::Component* hiddenScope,
                 ChannelSink setChannels);
    /** Lets go of the cache. */
    ~OverviewFeed() override;

    OverviewFeed(const OverviewFeed&) = delete;
    OverviewFeed& operator=(const OverviewFeed&) = delete;

    /** Shows path from start to end (fractions of the file). */
    void show(const std::string& path, float start, float end);
    /** Forgets the sound, drops a held-back read and empties the view. */
    void clear();

private:
    struct Window
    {
        std::string path;
        float start = 0.0f;
        float end = 1.0f;
    };

    void readWanted();
    void loadEnded(const std::string& path, bool cancelled) override;

    SoundfileCache* cache;
    ChannelSink setChannels;
    std::optional<Window> wanted; // what the presenter last asked to show
    LoadingIndicator loading;
    ReadWhenShown reads;
};
} // namespace qv::orvela
