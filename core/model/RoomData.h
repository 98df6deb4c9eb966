#pragma once

#include "core/model/GestureData.h"
#include "core/model/SampleData.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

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

    /** Member-wise equality, floats by IEEE comparison. */
    friend bool operator==(const RoomData&, const RoomData&) = default;
};

} // namespace qv::orvela::core
