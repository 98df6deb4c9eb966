#pragma once

#include "core/views/IKeyMarker.h"

#include <vector>

namespace qv::orvela::testing
{

/** The keyboard's key tints: records every mark list. */
class FakeKeyMarker : public core::IKeyMarker
{
public:
    void setMarks(const std::vector<core::KeyMark>& marks) override { calls.push_back(marks); }

    /** The marks shown now (empty before the first call). */
    std::vector<core::KeyMark> getMarks() const { return calls.empty() ? std::vector<core::KeyMark>{} : calls.back(); }
    /** Every mark list given, in order. */
    const std::vector<std::vector<core::KeyMark>>& getCalls() const { return calls; }

private:
    std::vector<std::vector<core::KeyMark>> calls;
};

} // namespace qv::orvela::testing
