/*
 * Turns the last window asked for into channels for a sink. show stores the window and queues
 * readWanted, which asks the cache for the file and passes on peaks or no channels. When a
 * background decode ends, loadEnded runs that read again.
 */
#include "editor/panels/trim/OverviewFeed.h"

#include <utility>

namespace qv::orvela
{
OverviewFeed::OverviewFeed(juce::Component& host, int emptyTextColourId, SoundfileCache& soundCache,
                           juce::Component* hiddenScope, ChannelSink sink)
    : cache(&soundCache),
      setChannels(std::move(sink)),
      loading(host, emptyTextColourId),
      reads(hiddenScope)
{
    cache->addListener(this);
}

OverviewFeed::~OverviewFeed()
{
    cache->removeListener(this);
}

void OverviewFeed::show(const std::string& path, float start, float end)
{
    wanted = Window{path, start, end};
    reads.request([this] { readWanted(); });
}

void OverviewFeed::readWanted()
{
    if (!wanted)
        return;
    const auto availability = cache->prepare(wanted->path);
    loading.setShown(availability == SoundfileCache::Availability::loading);
    // readOverview decodes on the spot if the file is not held, so it is called only after prepare
    // reports held.
    auto channels = availability == SoundfileCache::Availability::held
                        ? cache->readOverview(wanted->path, wanted->start, wanted->end, SoundfileCache::viewPoints)
                        : std::vector<std::vector<float>>();
    setChannels(std::move(channels));
}

void OverviewFeed::loadEnded(const std::string& path, bool cancelled)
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
    // The cancelled window stays in wanted; were the scope still visible, this would start the
    // decode again at once.
    reads.request([this] { readWanted(); });
}

void OverviewFeed::clear()
{
    wanted.reset();
    reads.cancel();
    loading.setShown(false);
    setChannels(std::vector<std::vector<float>>());
}
} // namespace qv::orvela
