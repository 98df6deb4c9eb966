#pragma once

#include "core/values/IValue.h"
#include "core/views/widgets/ISlider.h"

#include <array>
#include <cstddef>
#include <memory>

namespace qv::orvela::core
{

class RoomModel;

// The room editor hands its seven sliders around in one fixed order, the same order in which the
// room's values are written: width, height, depth (metres), absorption, HF damping, scattering
// (0..1) and RT60 (seconds).

/** How many values the room editor edits. */
inline constexpr std::size_t kRoomEditorValueCount = 7;

/** The room editor's seven sliders, in the order above. */
using RoomEditorSliders = std::array<std::unique_ptr<ISlider>, kRoomEditorValueCount>;

/** The room's seven edited values, in the order of the sliders. */
std::array<IValue<float>*, kRoomEditorValueCount> getRoomEditorValues(RoomModel& room);

} // namespace qv::orvela::core
