#pragma once

#include "core/ports/IAudioDecoder.h"
#include "editor/panels/trim/DecodedSoundStore.h"
#include "editor/panels/trim/LoadingIndicator.h"

#include <memory>

namespace qv::uicore
{
class Waveform;
}

namespace qv::orvela
{
/** The SOURCE panel's decoder: hands the waveform presenter the outline that the shared
    DecodedSoundStore keeps of a file instead of the file's samples, so that selecting a gesture
    again costs a look-up instead of a decode, and a file the trim editor has decoded is not
    decoded again. A long file not decoded yet is decoded in the background: decode then answers
    nothing, the waveform shows its loading caption, and the outline goes straight to the waveform
    when it arrives (unless the panel has moved on to another sound or none; see
    SourceWaveformAdapter). The clip it returns is for drawing only: a long sound comes back
    reduced to the outline's frames at the outline's rate. Use AudioDecoderAdapter wherever the
    samples themselves are needed. Message thread only; the waveform must outlive the adapter. */
class WaveformSummaryDecoderAdapter : public core::IAudioDecoder
{
public:
    /** Reads through the store, which it keeps alive, and fills waveform when a decode ends late. */
    WaveformSummaryDecoderAdapter(std::shared_ptr<DecodedSoundStore> store, uicore::Waveform& waveform);

    /** The file's outline when held or short; empty when it cannot be read or is still decoding. */
    std::optional<core::AudioClip> decode(const std::string& path) override;

    /** Whether the last decode left a background decode under way, once: the view adapter asks
        before it shows the (empty) answer. A false answer gives up that decode. */
    bool takeDecodeUnderWay();

private:
    void arrived(const std::string& path);

    std::shared_ptr<DecodedSoundStore> store;
    uicore::Waveform* waveform;
    LoadingIndicator loading;
    DecodedSoundStore::Request request;
    bool justStarted = false;
};
} // namespace qv::orvela
