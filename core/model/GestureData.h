#pragma once

#include "core/model/DefaultNodeLists.h"
#include "core/model/MotionNode.h"
#include "core/model/RenderOptions.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The neutral colour every gesture starts with; for display it is replaced by a palette colour
    picked by the gesture's key. */
inline constexpr char kDefaultGestureColour[] = "ff9e9e9e";

/** A complete, plain copy of one gesture, without observers: what room.json stores, what a
    duplicate is made from and what the gesture list shows. A default-constructed record holds
    a new gesture's settings, except that it has no trajectory (an empty node list keeps the
    gesture's default path when a gesture is made from it). */
struct GestureData
{
    /** Number of entries in mix. */
    static constexpr std::size_t kMixSize = 5;

    /** Display name, UTF-8. */
    std::string name;
    /** MIDI key 0..127. */
    int midiNote = 0;
    /** Gain, low, mid, high and send, in dB, in this order. */
    std::array<float, kMixSize> mix{};
    /** The drawn path's nodes. */
    std::vector<TrajectoryNode> trajectory;
    /** The motion curve. */
    std::vector<MotionNode> motion = makeDefaultMotion();
    /** The stereo-width curve. */
    std::vector<WidthNode> stereoWidth = makeDefaultStereoWidth();
    /** The sample's file name in the room's samples folder; empty for no sound. */
    std::string soundfile;
    /** Eight hexadecimal digits, alpha then red, green, blue. */
    std::string colour = kDefaultGestureColour;
    /** Start as a fraction of the sound file. */
    float trimStart = 0.0f;
    /** End as a fraction of the sound file. */
    float trimEnd = 1.0f;
    /** Fade-in as a fraction of the trimmed part. */
    float fadeIn = 0.0f;
    /** Fade-out as a fraction of the trimmed part. */
    float fadeOut = 0.0f;
    /** What the binaural render contains. */
    RenderOptions renderOptions;

    /** Mix value 0..4 (gain, low, mid, high, send). An index past the end is a caller error:
        asserted in debug builds and read as the last entry. */
    float getMix(std::size_t index) const;

    /** Sets mix value 0..4; an index past the end is asserted and written to the last entry. */
    void setMix(std::size_t index, float valueDb);

    /** Field-by-field equality, floats by IEEE comparison. */
    friend bool operator==(const GestureData&, const GestureData&) = default;
};

} // namespace qv::orvela::core
