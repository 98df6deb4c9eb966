#pragma once

namespace qv::orvela::core
{

/** A progress bar. Message thread only. */
class IProgressBar
{
public:
    virtual ~IProgressBar() = default;

    /** Shows a progress, clamped to 0..1. */
    virtual void setProgress(float progress) = 0;
};

} // namespace qv::orvela::core
