#pragma once

#include "core/model/RoomData.h"
#include "core/units/ValueLimits.h"

#include <cfloat>
#include <cstddef>
#include <string>
#include <vector>

namespace qv::orvela::test
{

/** The largest room the editors can make, written as large as it can be: every gesture, path
    node, curve node and sound at its limit, every number with the longest text the writer gives
    a value of its range (a tiny value in scientific notation) and every name at its longest,
    made of the characters the writer escapes longest: control characters (six bytes each) in the
    sounds' file names, and quotes (two bytes) in the room's and the gestures' names, which hold
    no control character. Its file is the
    largest room.json the program writes; the room reader's bounds are set above it. */
inline core::RoomData makeLargestRoom()
{
    using namespace qv::orvela::core;
    // "-1.175494350822288e-38" and "1.175494350822288e-38": the longest number texts, inside
    // every range that holds zero.
    constexpr float tiny = FLT_MIN;
    RoomData room;
    room.name = std::string(kMaxRoomTextBytes, '"');
    room.width = room.height = room.depth = 29.999998f;
    room.masterGain = -tiny;
    room.absorption = room.hfDamping = room.scattering = tiny;
    room.rt60 = 9.999999f;
    room.gestures.emplace();
    for (std::size_t key = 0; key < kMaxRoomGestures; ++key)
    {
        SampleData sample;
        sample.uuid = "3f1c9a2e-7b40-4d0e-9a6f-" + std::to_string(100000000000 + key) + ".aiff";
        sample.name = std::string(255, '\x01'); // the longest file name, every byte escaped
        sample.sampleRate = 44100.0f;
        sample.numChannels = 2;
        room.samples.push_back(sample);

        GestureData gesture;
        gesture.name = std::string(20, '"');
        gesture.midiNote = static_cast<int>(key);
        gesture.soundfile = sample.uuid;
        gesture.colour = "ff9e9e9e";
        gesture.trimStart = gesture.fadeIn = gesture.fadeOut = tiny;
        gesture.trimEnd = 0.99999994f;
        gesture.mix = {-tiny, -tiny, -tiny, -tiny, -tiny};
        const Vec3 point{-tiny, -tiny, -tiny};
        gesture.trajectory.assign(kMaxPathNodes, TrajectoryNode{point, point, point, true, false});
        gesture.motion.assign(kMaxCurveNodes, MotionNode{tiny, tiny});
        gesture.stereoWidth.assign(kMaxCurveNodes, WidthNode{tiny, -tiny});
        gesture.renderOptions.fourthOrder = true;
        gesture.renderOptions.doppler = tiny;
        room.gestures->push_back(gesture);
    }
    return room;
}

} // namespace qv::orvela::test
