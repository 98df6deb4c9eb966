#pragma once

#include "core/views/KeyMark.h"

#include <vector>

namespace qv::orvela::core
{

/** The key tints of the on-screen keyboard. Message thread only. */
class IKeyMarker
{
public:
    virtual ~IKeyMarker() = default;

    /** Clears every tint, then tints each mark's key with its colour and gives the key of a
        selected mark a second, selection mark. */
    virtual void setMarks(const std::vector<KeyMark>& marks) = 0;
};

} // namespace qv::orvela::core
