#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/presets/IWallMaterialCatalog.h"
#include "core/views/widgets/IComboBox.h"
#include "core/views/widgets/ISlider.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;

/** Keeps the room editor's wall-material box and the four acoustic sliders in step: picking a
    material moves the sliders, and any values that are not exactly a material's show "Custom".
    Its own slider moves do not re-select the box, so the entry the user picked stays. */
class WallMaterialPresenter : public IPresenter, public IComboBox::Listener, public ISlider::Listener
{
public:
    /** Identifier of the box's "Custom" entry: no material has these values. */
    static constexpr int customId = 8;

    /** Takes the box and the absorption, HF damping, scattering and RT60 sliders, makes its
        catalog through factory, registers on the box and the sliders and selects the entry that
        matches the sliders. factory is not kept. */
    WallMaterialPresenter(std::unique_ptr<IComboBox> materialBox, std::unique_ptr<ISlider> absorption,
                          std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
                          std::unique_ptr<ISlider> rt60, IFactory& factory);
    /** Unregisters from the sliders and the box. */
    ~WallMaterialPresenter() override;

    WallMaterialPresenter(const WallMaterialPresenter&) = delete;
    WallMaterialPresenter& operator=(const WallMaterialPresenter&) = delete;

    /** Moves the sliders to the chosen material's values; "Custom" does nothing. */
    void selectionChanged(int id) override;
    /** Re-selects the matching entry after an acoustic slider moved, unless this moved it. */
    void valueChanged(float value) override;

private:
    void selectMatchingMaterial();

    std::unique_ptr<IComboBox> materialBox;
    std::unique_ptr<ISlider> absorption;
    std::unique_ptr<ISlider> hfDamping;
    std::unique_ptr<ISlider> scattering;
    std::unique_ptr<ISlider> rt60;
    std::unique_ptr<IWallMaterialCatalog> materials;
    bool settingSliders = false;
};

} // namespace qv::orvela::core
