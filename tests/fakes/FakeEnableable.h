#pragma once

#include "core/views/widgets/IEnableable.h"

#include <vector>

namespace qv::orvela::testing
{

/** A component that records whether it was enabled. Starts enabled. */
class FakeEnableable : public core::IEnableable
{
public:
    void setEnabled(bool enabled) override
    {
        enabledNow = enabled;
        calls.push_back(enabled);
    }

    bool isEnabled() const { return enabledNow; }
    /** Every setEnabled argument, in call order. */
    const std::vector<bool>& getCalls() const { return calls; }

private:
    bool enabledNow = true;
    std::vector<bool> calls;
};

} // namespace qv::orvela::testing
