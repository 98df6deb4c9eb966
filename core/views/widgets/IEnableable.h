#pragma once

namespace qv::orvela::core
{

/** Something that can be switched between usable and greyed out (a button, a gesture editor
    view). Message thread only. */
class IEnableable
{
public:
    virtual ~IEnableable() = default;

    /** Enables or disables the component; an editor view ends a drag under way when disabled. */
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace qv::orvela::core
