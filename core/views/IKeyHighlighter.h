#pragma once

#include <vector>

namespace qv::orvela::core
{

/** The ticks on the 128-key overview. Message thread only. */
class IKeyHighlighter
{
public:
    virtual ~IKeyHighlighter() = default;

    /** Replaces the set of keys drawn with a tick and repaints. */
    virtual void setHighlightedKeys(const std::vector<int>& keys) = 0;
};

} // namespace qv::orvela::core
