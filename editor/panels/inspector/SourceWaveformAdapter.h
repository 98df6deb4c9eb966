#pragma once

#include "core/views/ISourceWaveform.h"

namespace qv::uicore
{
class Waveform;
}

namespace qv::orvela
{
class WaveformSummaryDecoderAdapter;

/** ISourceWaveform over the SOURCE panel's waveform: the channels it is handed become the
    waveform's (copied); no channels show the waveform's empty state, or its loading state while
    the panel's decoder has a long file decoding in the background (whose outline then arrives on
    its own). Any other call gives that decode up, so a sound the panel has moved on from never
    lands late. The waveform and the decoder must outlive the adapter. Message thread only. */
class SourceWaveformAdapter : public core::ISourceWaveform
{
public:
    /** Wraps the waveform; decodes is the decoder the same presenter uses, or null. */
    explicit SourceWaveformAdapter(uicore::Waveform& waveform, WaveformSummaryDecoderAdapter* decodes = nullptr);

    void setChannels(const std::vector<std::vector<float>>& channels) override;

private:
    uicore::Waveform* waveform;
    WaveformSummaryDecoderAdapter* decoder;
};
} // namespace qv::orvela
