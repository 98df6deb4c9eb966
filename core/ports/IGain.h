#pragma once

namespace qv::orvela::core
{

/** A level control: gain as a linear factor (1 leaves the signal unchanged). */
class IGain
{
public:
    virtual ~IGain() = default;

    /** Sets the gain as a linear factor; false when the engine dropped the change (its command
        ring was full), so the caller must post it again. */
    [[nodiscard]] virtual bool setGain(float gain) = 0;
};

} // namespace qv::orvela::core
