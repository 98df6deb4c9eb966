/*
 * Lists the room's editable values in the sliders' order and fills the form for a new room from a
 * preset.
 */
#include "logic/rooms/RoomEditorValues.h"

#include "core/model/RoomModel.h"
#include "core/rooms/writing/RoomCreator.h"

namespace qv::orvela::core
{

std::array<IValue<float>*, kRoomEditorValueCount> getRoomEditorValues(RoomModel& room)
{
    // The pointers don't own the values, and their positions are the contract: index 3 must stay
    // absorption.
    return {&room.getWidth(),     &room.getHeight(),     &room.getDepth(), &room.getAbsorption(),
            &room.getHfDamping(), &room.getScattering(), &room.getRt60()};
}

void fillNewRoomForm(ITextEditor& nameField, const RoomEditorSliders& sliders, IRoomPresetCatalog& presets)
{
    nameField.setText({});
    // When the catalog has no such preset, the name is already cleared but the sliders keep their
    // earlier positions.
    const auto preset = presets.getPreset(RoomCreator::newRoomPreset);
    if (!preset)
        return;
    // Size x, y and z take indexes 0 to 2, matching width, height and depth in
    // getRoomEditorValues().
    const float values[kRoomEditorValueCount] = {preset->size.x,
                                                 preset->size.y,
                                                 preset->size.z,
                                                 preset->acoustics.absorption,
                                                 preset->acoustics.hfDamping,
                                                 preset->acoustics.scattering,
                                                 preset->acoustics.rt60};
    for (std::size_t i = 0; i < kRoomEditorValueCount; ++i)
        sliders[i]->setValue(values[i]);
}

} // namespace qv::orvela::core
