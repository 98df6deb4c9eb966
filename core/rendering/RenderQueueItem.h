#pragma once

#include <string>

namespace qv::orvela::core
{

/** What the render panel shows of one render job. */
struct RenderQueueItem
{
    /** The gesture's MIDI key. */
    int key = 0;
    /** The name of the gesture's sample; may be empty. */
    std::string label;
};

} // namespace qv::orvela::core
