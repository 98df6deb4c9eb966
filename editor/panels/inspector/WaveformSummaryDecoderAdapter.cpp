/*
 * Answers a decode request from the shared store at once where it can, and otherwise leaves a
 * background request running that ends in arrived. The calls come in pairs: decode notes whether
 * it started something, then takeDecodeUnderWay reads that note once and sets the loading caption
 * to match.
 */
#include "editor/panels/inspector/WaveformSummaryDecoderAdapter.h"

#include "uicore/waveform/Waveform.h"

#include <utility>
#include <vector>

namespace qv::orvela
{
namespace
{
std::vector<std::vector<float>> channelsOf(const core::AudioClip& clip)
{
    std::vector<std::vector<float>> channels;
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
        channels.push_back(clip.getChannel(c));
    return channels;
}
} // namespace

WaveformSummaryDecoderAdapter::WaveformSummaryDecoderAdapter(std::shared_ptr<DecodedSoundStore> decodedSounds,
                                                             uicore::Waveform& waveformToFill)
    : store(std::move(decodedSounds)),
      waveform(&waveformToFill),
      loading(waveformToFill, uicore::Waveform::emptyTextColourId)
{
}

std::optional<core::AudioClip> WaveformSummaryDecoderAdapter::decode(const std::string& path)
{
    // Gives up the earlier request first, so its outline cannot land on top of the new sound.
    request.cancel();
    justStarted = false;
    if (auto outline = store->findOutline(path))
        return *outline;
    if (auto sound = store->acquire(path, request, [this, path] { arrived(path); }))
        return *sound->outline;
    // An empty answer with nothing pending means that no outline is coming.
    justStarted = request.isPending();
    return std::nullopt;
}

bool WaveformSummaryDecoderAdapter::takeDecodeUnderWay()
{
    const bool underWay = std::exchange(justStarted, false) && request.isPending();
    if (!underWay)
        request.cancel();
    loading.setShown(underWay);
    return underWay;
}

void WaveformSummaryDecoderAdapter::arrived(const std::string& path)
{
    loading.setShown(false);
    // Without an outline the waveform gets no channels and the caption is already gone.
    const auto outline = store->findOutline(path);
    waveform->setChannels(outline != nullptr ? channelsOf(*outline) : std::vector<std::vector<float>>());
}
} // namespace qv::orvela
