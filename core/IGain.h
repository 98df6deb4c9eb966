#pragma once

namespace qv::orvela::core
{

/** A level control: gain as a linear factor (1 leaves the signal unchanged). */
class IGain
{
public:
    virtual ~IGain() = default;

    /** Sets the gain as a linear factor. */
    virtual void setGain(float gain) = 0;
};

} // namespace qv::orvela::core
