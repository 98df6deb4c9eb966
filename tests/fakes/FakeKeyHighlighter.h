#pragma once

#include "core/views/IKeyHighlighter.h"

#include <vector>

namespace qv::orvela::testing
{

/** The overview's key ticks: records every key set. */
class FakeKeyHighlighter : public core::IKeyHighlighter
{
public:
    void setHighlightedKeys(const std::vector<int>& keys) override { calls.push_back(keys); }

    /** The keys ticked now (empty before the first call). */
    std::vector<int> getKeys() const { return calls.empty() ? std::vector<int>{} : calls.back(); }
    /** Every key list given, in order. */
    const std::vector<std::vector<int>>& getCalls() const { return calls; }

private:
    std::vector<std::vector<int>> calls;
};

} // namespace qv::orvela::testing
