#pragma once

#include "core/rooms/presets/IRoomPresetCatalog.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ISlider.h"
#include "core/views/widgets/ITextEditor.h"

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

/** Fills the room editor for a new room, however it was asked for (the room menu's "New Room",
    the deletion of the last room): an empty name and the seven values of the preset every new
    room starts from (RoomCreator::newRoomPreset, Studio), as the first room has them. The
    sliders notify as they move, so the preset and material boxes and the preview follow. */
void fillNewRoomForm(ITextEditor& nameField, const RoomEditorSliders& sliders, IRoomPresetCatalog& presets);

} // namespace qv::orvela::core
