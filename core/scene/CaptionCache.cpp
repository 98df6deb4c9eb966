/*
 * Compares each record with the entry at its own index and overwrites those that differ.
 */
#include "core/scene/CaptionCache.h"

namespace qv::orvela::core
{

std::vector<size_t> CaptionCache::update(const std::vector<TrajectoryVisual>& records, float scale)
{
    // Entries added here have scale 0, so they differ at any positive scale; surplus ones drop off
    // the end.
    entries.resize(records.size());
    std::vector<size_t> changed;
    for (size_t j = 0; j < records.size(); ++j)
    {
        const PackedColour colour = parsePackedColour(records[j].colour);
        CaptionCacheEntry& entry = entries[j];
        if (entry.text == records[j].name && entry.colour == colour && entry.scale == scale)
            continue;
        entry = {records[j].name, colour, scale};
        changed.push_back(j);
    }
    return changed;
}

void CaptionCache::clear()
{
    entries.clear();
}

} // namespace qv::orvela::core
