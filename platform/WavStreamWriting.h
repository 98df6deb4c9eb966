#pragma once

#include "core/model/AudioClip.h"

#include <juce_core/juce_core.h>

namespace qv::orvela
{

/** Writes a clip as a RIFF WAV file of the given bit depth (32 means float) into a stream the
    caller keeps, such as an atomic file writer's. Returns false when the format refuses the
    clip or a write fails. The clip must fit the writer's int frame count. */
bool writeWavToStream(const core::AudioClip& clip, unsigned int bitsPerSample, juce::OutputStream& out);

} // namespace qv::orvela
