#pragma once

#include "core/views/ISourceWaveform.h"

namespace qv::uicore
{
class Waveform;
}

namespace qv::orvela
{
/** ISourceWaveform over the SOURCE panel's waveform: the channels it is handed become the
    waveform's (copied); no channels show the waveform's empty state. The waveform must outlive
    the adapter. Message thread only. */
class SourceWaveformAdapter : public core::ISourceWaveform
{
public:
    /** Wraps the waveform; registers nothing. */
    explicit SourceWaveformAdapter(uicore::Waveform& waveform);

    void setChannels(const std::vector<std::vector<float>>& channels) override;

private:
    uicore::Waveform* waveform;
};
} // namespace qv::orvela
