#pragma once

#include "core/views/widgets/IProgressBar.h"

#include <algorithm>
#include <vector>

namespace qv::orvela::testing
{

/** A progress bar that records the progress it was given and, like the real one, shows it
    clamped to 0..1. */
class FakeProgressBar : public core::IProgressBar
{
public:
    void setProgress(float newProgress) override
    {
        calls.push_back(newProgress);
        progress = std::clamp(newProgress, 0.0f, 1.0f);
    }

    /** The progress shown now, 0..1. */
    float getProgress() const { return progress; }
    /** Every setProgress argument as given, in call order. */
    const std::vector<float>& getCalls() const { return calls; }

private:
    float progress = 0.0f;
    std::vector<float> calls;
};

} // namespace qv::orvela::testing
