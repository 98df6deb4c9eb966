#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/presets/IRoomPresetMaterialCatalog.h"
#include "core/rooms/presets/IWallMaterialCatalog.h"
#include "core/views/widgets/IComboBox.h"
#include "core/views/widgets/ISlider.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;

/** Gives a room-size preset its walls: picking a preset in the size box also moves the four
    acoustic sliders to the acoustics of the preset's wall material. It moves them without a
    guard, so the wall-material box follows them to the material's entry. Pushes nothing at
    construction. */
class RoomPresetMaterialPresenter : public IPresenter, public IComboBox::Listener
{
public:
    /** Takes the size-preset box and the absorption, HF damping, scattering and RT60 sliders,
        makes its catalogs through factory and registers on the box. factory is not kept. */
    RoomPresetMaterialPresenter(std::unique_ptr<IComboBox> presetBox, std::unique_ptr<ISlider> absorption,
                                std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
                                std::unique_ptr<ISlider> rt60, IFactory& factory);
    /** Unregisters from the box. */
    ~RoomPresetMaterialPresenter() override;

    RoomPresetMaterialPresenter(const RoomPresetMaterialPresenter&) = delete;
    RoomPresetMaterialPresenter& operator=(const RoomPresetMaterialPresenter&) = delete;

    /** Moves the acoustic sliders to the chosen preset's material; "Custom" does nothing. */
    void selectionChanged(int id) override;

private:
    std::unique_ptr<IComboBox> presetBox;
    std::unique_ptr<ISlider> absorption;
    std::unique_ptr<ISlider> hfDamping;
    std::unique_ptr<ISlider> scattering;
    std::unique_ptr<ISlider> rt60;
    std::unique_ptr<IRoomPresetMaterialCatalog> presetMaterials;
    std::unique_ptr<IWallMaterialCatalog> materials;
};

} // namespace qv::orvela::core
