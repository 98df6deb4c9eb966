#pragma once

#include <string>

namespace qv::orvela::core
{

/** Tells the user why a control is greyed out: while a reason is set, the control's tooltip (which
    the status line reads out) gives it in place of what the control does; an empty reason gives
    the control its own tooltip back. Message thread only. */
class IDisabledReason
{
public:
    virtual ~IDisabledReason() = default;

    /** Shows reason as the control's tooltip, or its own tooltip when reason is empty. */
    virtual void setDisabledReason(const std::string& reason) = 0;
};

} // namespace qv::orvela::core
