#pragma once

#include "dsp/BinauralSourceWorkspace.h"
#include "dsp/IBinauralVirtualSourceProcessor.h"
#include "dsp/IHrtfDatabase.h"
#include "dsp/SharedSpectrumBinauralSource.h"
#include "dsp/WeightedBlockSpectra.h"

#include <cstddef>
#include <vector>

namespace qv::dsp
{

/** A drop-in for BinauralVirtualSourceProcessor that gives the same output within float rounding
    for about half the work: it transforms each input block once for both ears, filters the
    responses in one pass and reads its delay lines without per-sample wrapping. Use it where one
    source is rendered for a long time, such as the direct sound of an offline render. */
class FrequencyDomainBinauralVirtualSourceProcessor final : public IBinauralVirtualSourceProcessor
{
public:
    /** A silent source on hrtf (which must outlive it); its block size is the response length. */
    explicit FrequencyDomainBinauralVirtualSourceProcessor(IHrtfDatabase& hrtf);

    /** Takes channel 0 of one response length of frames; returns left and right. */
    BufferView process(const BufferView& input) override;

    void setAzimuth(float azimuthDegrees) override;
    void setElevation(float elevationDegrees) override;
    void setGain(float gain) override;
    void setDistance(float distanceMetres) override;
    void setDelay(float delaySamples) override;
    void setCutoffLimit(float cutoffHz) override;
    void setDoppler(float amount) override;

private:
    IHrtfDatabase& hrtf;
    std::size_t hrirLength;
    WeightedBlockSpectra spectra;
    BinauralSourceWorkspace workspace;
    SharedSpectrumBinauralSource source;
    std::vector<float> left;
    std::vector<float> right;
};

} // namespace qv::dsp
