#pragma once

#include "core/views/TrajectoryVisual.h"

#include <cstddef>
#include <vector>

namespace qv::orvela::core
{

/** Remembers what each caption texture was drawn with, index by index with the record list, so
    that only captions whose text, colour or display scale changed are drawn again. */
class ICaptionCache
{
public:
    virtual ~ICaptionCache() = default;

    /** Brings the entries in line with the records at this display scale and returns the
        indices whose caption must be drawn again, ascending. */
    virtual std::vector<size_t> update(const std::vector<TrajectoryVisual>& records, float scale) = 0;
    /** Forgets every entry (the textures are gone), so the next update reports every record. */
    virtual void clear() = 0;
};

} // namespace qv::orvela::core
