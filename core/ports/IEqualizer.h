#pragma once

namespace qv::orvela::core
{

/** A three-band equalizer: low shelf, mid peak and high shelf, each gain a linear factor
    (1 is flat). */
class IEqualizer
{
public:
    virtual ~IEqualizer() = default;

    /** Sets the low shelf's gain as a linear factor; false when the engine dropped the change. */
    [[nodiscard]] virtual bool setLowGain(float gain) = 0;
    /** Sets the mid peak's gain as a linear factor; false when the engine dropped the change. */
    [[nodiscard]] virtual bool setMidGain(float gain) = 0;
    /** Sets the high shelf's gain as a linear factor; false when the engine dropped the change. */
    [[nodiscard]] virtual bool setHighGain(float gain) = 0;
};

} // namespace qv::orvela::core
