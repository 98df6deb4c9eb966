#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

/** The ranges and sizes the editors let the user set, in the model's own units. The knobs,
    sliders and curves take their ranges and node counts from here, and the room file reader
    brings every value it reads into the same ranges and reads no more than these sizes, so a
    hand-edited or shared room.json cannot give the engine a gain, a position or a curve that no
    editor could have made, nor cost more to open and save than the largest room they make. */
namespace qv::orvela::core
{

/** A closed range of floats, both ends included. */
struct ValueRange
{
    /** The smallest value in the range. */
    float lowest;
    /** The largest value in the range. */
    float highest;

    /** True when value lies inside, ends included (false for NaN). */
    constexpr bool contains(float value) const noexcept { return value >= lowest && value <= highest; }

    /** The value moved to the nearer end when it lies outside; a NaN becomes the lowest value. */
    constexpr float clamp(float value) const noexcept { return value >= lowest ? std::min(value, highest) : lowest; }
};

// ---- Room --------------------------------------------------------------------------------------

/** Width, height and depth of a room, metres: the room editor's size sliders. */
inline constexpr ValueRange kRoomSizeMetres{1.0f, 30.0f};
/** Absorption, high-frequency damping and scattering of the walls: the room editor's sliders. */
inline constexpr ValueRange kWallFraction{0.0f, 1.0f};
/** Reverberation time, seconds: the room editor's RT60 slider. */
inline constexpr ValueRange kRt60Seconds{0.1f, 10.0f};
/** The room's output gain, dB: the master gain knob. */
inline constexpr ValueRange kMasterGainDb{-24.0f, 12.0f};

// ---- Gesture mixer strip and render options ---------------------------------------------------

/** A gesture's level, dB: the Gain knob. */
inline constexpr ValueRange kGestureGainDb{-24.0f, 12.0f};
/** Cut or boost of one band of a gesture's equalizer, dB: the Low, Mid and High knobs. */
inline constexpr ValueRange kEqualizerBandDb{-12.0f, 12.0f};
/** A gesture's send to the room reverb, dB: the Send knob. */
inline constexpr ValueRange kReverbSendDb{-96.0f, 0.0f};
/** The five mix knobs in the index order of GestureData::getMix: gain, low, mid, high, send. */
inline constexpr std::array<ValueRange, 5> kMixRangesDb = {kGestureGainDb, kEqualizerBandDb, kEqualizerBandDb,
                                                           kEqualizerBandDb, kReverbSendDb};
/** How much of the Doppler shift a render keeps, percent: the Doppler knob. */
inline constexpr ValueRange kDopplerPercent{0.0f, 100.0f};

// ---- Sound, trim and curves -------------------------------------------------------------------

/** Trim points (fractions of the sound) and fades (fractions of the trimmed part). */
inline constexpr ValueRange kTrimFraction{0.0f, 1.0f};
/** A path node's position on each axis, normalised across the room: what the top and elevation
    views can place. */
inline constexpr ValueRange kPathPosition{-1.0f, 1.0f};
/** A path handle's control point on each axis. A handle is placed inside the room, and a node
    moved later carries its customised handles along, so they reach up to two room widths from
    the room's edge. */
inline constexpr ValueRange kPathHandle{-3.0f, 3.0f};
/** Time of a motion or stereo-width node, a fraction of the playback. */
inline constexpr ValueRange kCurveTime{0.0f, 1.0f};
/** Position along the path of a motion node, a fraction of the path. */
inline constexpr ValueRange kMotionPosition{0.0f, 1.0f};
/** Width of a stereo-width node, degrees. */
inline constexpr ValueRange kStereoWidthDegrees{-180.0f, 180.0f};

/** Nodes of a gesture's path: the top view adds none past this many. */
inline constexpr std::size_t kMaxPathNodes = 64;
/** Nodes of a motion or stereo-width curve: the curve editors add none past this many. */
inline constexpr std::size_t kMaxCurveNodes = 64;

// ---- Imported sounds --------------------------------------------------------------------------

/** The sample rates, Hz, of the sound files a room can import (44.1, 48 and 96 kHz). */
inline constexpr ValueRange kImportSampleRateHz{44100.0f, 96000.0f};
/** Channels of an imported sound: mono or stereo. */
inline constexpr int kMinSampleChannels = 1;
/** Channels of an imported sound: mono or stereo. */
inline constexpr int kMaxSampleChannels = 2;

// ---- Rooms as a whole -------------------------------------------------------------------------

/** Gestures of a room: one on each MIDI key. */
inline constexpr std::size_t kMaxRoomGestures = 128;
/** Imported sounds of a room: the editors keep only the sounds that gestures use, one each at
    most. */
inline constexpr std::size_t kMaxRoomSamples = kMaxRoomGestures;
/** Bytes of a room's other texts (its name, a sound's name, identifiers, colours): far above
    any name a user types or a file system gives. A gesture's name has its own limit,
    kMaxGestureNameBytes. */
inline constexpr std::size_t kMaxRoomTextBytes = 1024;
/** The largest room.json that is read, bytes: about twice the file of the largest room the
    editors can make (every gesture, node and sound at its limit, every number and name at its
    longest). A larger file holds no room of this program and is not read at all. */
inline constexpr std::size_t kMaxRoomFileBytes = std::size_t{16} << 20;

} // namespace qv::orvela::core
