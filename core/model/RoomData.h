#pragma once

#include "core/model/GestureData.h"
#include "core/model/SampleData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** What the room file reader could not take into a RoomData, so that the caller can tell the
    user and keep the file's own copy of it. */
struct RoomReadRefusals
{
    /** Gesture entries left out: not an object, no text name, no key from 0 to 127, or a key an
        earlier gesture of the file already has (which also keeps a room at 128 gestures). A
        gesture list that is not a list counts as one. */
    std::size_t gestures = 0;
    /** Sample entries left out: not an object, no text uuid and name, or past the sounds a room
        holds (kMaxRoomSamples, sounds that gestures use first). A sample list that is not a list
        counts as one. */
    std::size_t samples = 0;
    /** Paths and curves of taken gestures left out as a whole because one of their nodes could
        not be read (the gesture keeps its default in their place), or cut to the most nodes an
        editor makes. */
    std::size_t curves = 0;
    /** Values read but brought into the range their editor allows; a trim range that does not
        end after it starts, read as the whole sound, counts once. */
    std::size_t clampedValues = 0;
    /** Texts cut to the longest the room keeps (a name typed or pasted may be longer): what was
        cut off is left out like an entry. */
    std::size_t cutTexts = 0;

    /** True when the reader took everything as it was. */
    bool none() const noexcept
    {
        return gestures == 0 && samples == 0 && curves == 0 && clampedValues == 0 && cutTexts == 0;
    }

    /** Member-wise equality. */
    friend bool operator==(const RoomReadRefusals&, const RoomReadRefusals&) = default;
};

/** A room as plain values, the form in which room.json is written and read. An empty optional
    means "not given": the writer puts the model's initial value in its place and the loader
    leaves the model's value alone. */
struct RoomData
{
    /** The room's name. */
    std::optional<std::string> name;
    /** Width in metres. */
    std::optional<float> width;
    /** Height in metres. */
    std::optional<float> height;
    /** Depth in metres. */
    std::optional<float> depth;
    /** Output gain in dB. */
    std::optional<float> masterGain;
    /** Wall absorption 0..1. */
    std::optional<float> absorption;
    /** High-frequency damping of the walls 0..1. */
    std::optional<float> hfDamping;
    /** Wall scattering 0..1. */
    std::optional<float> scattering;
    /** Reverberation time in seconds. */
    std::optional<float> rt60;
    /** The imported sound files, in pool order. */
    std::vector<SampleData> samples;
    /** The gestures in collection order; absent when the file had no gesture list. */
    std::optional<std::vector<GestureData>> gestures;
    /** What reading the file left out or changed; all zero for a snapshot of the model. */
    RoomReadRefusals refused;

    /** Member-wise equality, floats by IEEE comparison. */
    friend bool operator==(const RoomData&, const RoomData&) = default;
};

} // namespace qv::orvela::core
