#pragma once

namespace qv::orvela::core
{

/** The level at which a source feeds the shared reverb, a linear factor (0 sends nothing). */
class ISend
{
public:
    virtual ~ISend() = default;

    /** Sets the send level as a linear factor; false when the engine dropped the change. */
    [[nodiscard]] virtual bool setSendLevel(float level) = 0;
};

} // namespace qv::orvela::core
