/*
 * Renders a mono block to both ears through spectra held in this object. Setters reach the source
 * directly through control(), so a change takes effect at the next process call. The returned view
 * points into left and right, which that call overwrites.
 */
#include "dsp/sources/FrequencyDomainBinauralVirtualSourceProcessor.h"

#include <algorithm>

namespace qv::dsp
{

FrequencyDomainBinauralVirtualSourceProcessor::FrequencyDomainBinauralVirtualSourceProcessor(IHrtfDatabase& hrtf_)
    : hrtf(hrtf_),
      hrirLength(hrtf_.lookup(0.0f, 0.0f).length),
      spectra(hrirLength),
      workspace(hrirLength),
      source(hrirLength),
      left(hrirLength, 0.0f),
      right(hrirLength, 0.0f)
{
}

BufferView FrequencyDomainBinauralVirtualSourceProcessor::process(const BufferView& input)
{
    spectra.transform(input.channels[0]);
    // Both ears start from silence, so none of the last block's output lies beneath this one.
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    source.accumulate(hrtf, spectra, workspace, left.data(), right.data());

    BufferView output;
    output.channels[0] = left.data();
    output.channels[1] = right.data();
    output.numChannels = 2;
    output.numFrames = hrirLength;
    return output;
}

} // namespace qv::dsp
