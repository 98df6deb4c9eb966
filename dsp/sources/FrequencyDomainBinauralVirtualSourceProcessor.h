#pragma once

#include "dsp/convolution/WeightedBlockSpectra.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/sources/BinauralSourceControl.h"
#include "dsp/sources/BinauralSourceWorkspace.h"
#include "dsp/sources/ControlledBinauralVirtualSource.h"
#include "dsp/sources/SharedSpectrumBinauralSource.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** A drop-in for BinauralVirtualSourceProcessor that gives the same output within float rounding
    for about half the work: the settings go to the same kind of control, and the ears are a
    SharedSpectrumBinauralSource's, which transform each input block once for both ears, filter
    the responses in one pass and read their delay lines without per-sample wrapping. Use it where
    one source is rendered for a long time, such as the direct sound of an offline render. */
class FrequencyDomainBinauralVirtualSourceProcessor final : public ControlledBinauralVirtualSource
{
public:
    /** A silent source on hrtf (which must outlive it); its block size is the response length. */
    explicit FrequencyDomainBinauralVirtualSourceProcessor(IHrtfDatabase& hrtf);

    /** Takes channel 0 of one response length of frames; returns left and right. */
    BufferView process(const BufferView& input) override;

private:
    BinauralSourceControl& control() noexcept override { return source; }

    IHrtfDatabase& hrtf;
    std::size_t hrirLength;
    WeightedBlockSpectra spectra;
    BinauralSourceWorkspace workspace;
    SharedSpectrumBinauralSource source;
    std::vector<float> left;
    std::vector<float> right;
};

} // namespace qv::dsp
