#pragma once

#include "core/model/AudioClip.h"
#include "core/model/RenderOptions.h"
#include "core/rendering/IRenderObserver.h"
#include "core/rendering/RenderPosition.h"

#include <optional>
#include <vector>

namespace qv::orvela::core
{

/** Turns a dry sound moving through a room into a two-channel binaural clip, offline. */
class IBinauralRenderer
{
public:
    virtual ~IBinauralRenderer() = default;

    /** Renders dry (mixed to mono) along positions, one per 256-frame block, in a room of the
        given size in metres and wall absorption 0 to 1, with the parts and Doppler amount of
        options. The result has two channels of positions.size() x 256 frames at the dry clip's
        rate; none for an empty clip or position list, when the observer asked to stop, or when a
        sample of the result is not finite. */
    virtual std::optional<AudioClip> render(const AudioClip& dry, const std::vector<RenderPosition>& positions,
                                            float roomWidthMetres, float roomHeightMetres, float roomDepthMetres,
                                            float absorption, const RenderOptions& options,
                                            IRenderObserver& observer) = 0;
};

} // namespace qv::orvela::core
