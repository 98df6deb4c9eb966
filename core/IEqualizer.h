#pragma once

namespace qv::orvela::core
{

/** A three-band equalizer: low shelf, mid peak and high shelf, each gain a linear factor
    (1 is flat). */
class IEqualizer
{
public:
    virtual ~IEqualizer() = default;

    /** Sets the low shelf's gain as a linear factor. */
    virtual void setLowGain(float gain) = 0;
    /** Sets the mid peak's gain as a linear factor. */
    virtual void setMidGain(float gain) = 0;
    /** Sets the high shelf's gain as a linear factor. */
    virtual void setHighGain(float gain) = 0;
};

} // namespace qv::orvela::core
