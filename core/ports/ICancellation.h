#pragma once

namespace qv::orvela::core
{

/** Whether long file work (an import's copy, conversion, dry file or decode) has been asked to
    stop. The work asks between its steps and between the blocks of its long reads and writes, and
    once told to stop it ends there, leaving behind nothing it wrote. Any thread. */
class ICancellation
{
public:
    virtual ~ICancellation() = default;

    /** True once the work should stop; it stays true from then on. */
    virtual bool isCancelled() const = 0;
};

/** A cancellation that never comes, for work that always runs to its end. */
inline const ICancellation& neverCancelled()
{
    struct Never : ICancellation
    {
        bool isCancelled() const override { return false; }
    };
    static const Never never;
    return never;
}

} // namespace qv::orvela::core
