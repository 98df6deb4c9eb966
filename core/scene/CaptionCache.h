#pragma once

#include "core/model/PackedColour.h"
#include "core/scene/ICaptionCache.h"

#include <string>

namespace qv::orvela::core
{

/** What one caption texture was drawn with. */
struct CaptionCacheEntry
{
    /** The caption text (the gesture's name). */
    std::string text;
    /** The caption colour. */
    PackedColour colour;
    /** The display scale the texture was drawn at. */
    float scale = 0.0f;
};

/** The caption cache of the 3D view; starts empty. Not thread-safe. */
class CaptionCache : public ICaptionCache
{
public:
    /** A record whose name, parsed colour and scale all equal its entry's is not reported; a
        record that only moved is not. */
    std::vector<size_t> update(const std::vector<TrajectoryVisual>& records, float scale) override;
    /** See ICaptionCache::clear. */
    void clear() override;

private:
    std::vector<CaptionCacheEntry> entries;
};

} // namespace qv::orvela::core
