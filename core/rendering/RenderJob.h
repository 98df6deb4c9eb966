#pragma once

#include "core/model/AudioClip.h"
#include "core/model/RenderOptions.h"
#include "core/rendering/RenderPosition.h"

#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class Gesture;

/** Everything one offline binaural render of a gesture needs, copied at the time it is queued so
    that later edits of the gesture cannot reach a render under way. */
struct RenderJob
{
    /** The gesture the job belongs to; identifies it for replacement, cancellation and render
        states and is never dereferenced. */
    const Gesture* owner = nullptr;
    /** The sound to render; the job keeps it alive until it is done. */
    std::shared_ptr<const AudioClip> dryClip;
    /** One position per 256-frame block; for a stereo sound those of the left channel. */
    std::vector<RenderPosition> positions;
    /** The right channel's positions of a stereo sound; empty renders the sound as one source. */
    std::vector<RenderPosition> secondPositions;
    /** Room width in metres. */
    float roomWidthMetres = 0.0f;
    /** Room height in metres. */
    float roomHeightMetres = 0.0f;
    /** Room depth in metres. */
    float roomDepthMetres = 0.0f;
    /** Wall absorption, 0 to 1. */
    float absorption = 0.0f;
    /** Which parts of the render to build and how much Doppler shift to keep. */
    RenderOptions options;
    /** The gesture's MIDI key, shown in the queue readout. */
    int key = 0;
    /** The name of the gesture's sample, shown in the queue readout; may be empty. */
    std::string label;
};

} // namespace qv::orvela::core
