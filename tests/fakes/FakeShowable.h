#pragma once

#include "core/views/widgets/IShowable.h"

#include <vector>

namespace qv::orvela::testing
{

/** A component that records whether it was shown or hidden. Starts hidden, as the editor adds
    its overlays and views. */
class FakeShowable : public core::IShowable
{
public:
    void setShown(bool shown) override
    {
        shownNow = shown;
        calls.push_back(shown);
    }

    bool isShown() const { return shownNow; }
    /** Every setShown argument, in call order. */
    const std::vector<bool>& getCalls() const { return calls; }

private:
    bool shownNow = false;
    std::vector<bool> calls;
};

} // namespace qv::orvela::testing
