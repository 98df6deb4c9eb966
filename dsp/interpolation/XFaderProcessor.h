#pragma once

#include "dsp/interpolation/IXFaderProcessor.h"

#include <vector>

namespace qv::dsp
{

/** Linear cross-fade between the two channels of its input block. */
class XFaderProcessor final : public IXFaderProcessor
{
public:
    /** Starts at the given position; blockSize only pre-sizes the output buffer. */
    XFaderProcessor(float position, std::size_t blockSize);

    /** Needs exactly two channels (throws DspException otherwise); returns one channel of
        B + (A - B) x position. */
    BufferView process(const BufferView& input) override;
    void setPosition(float position) override;

private:
    float position;
    std::vector<float> output;
};

} // namespace qv::dsp
