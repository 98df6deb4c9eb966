/*
 * Turns a picked preset into slider positions through two lookups: box id to wall material, then
 * material to its four acoustic values. Both catalogs are made once in the constructor and kept
 * for later picks.
 */
#include "logic/rooms/RoomPresetMaterialPresenter.h"

#include "core/factory/IFactory.h"

#include <utility>

namespace qv::orvela::core
{

RoomPresetMaterialPresenter::RoomPresetMaterialPresenter(std::unique_ptr<IComboBox> box,
                                                         std::unique_ptr<ISlider> absorptionSlider,
                                                         std::unique_ptr<ISlider> hfDampingSlider,
                                                         std::unique_ptr<ISlider> scatteringSlider,
                                                         std::unique_ptr<ISlider> rt60Slider, IFactory& factory)
    : presetBox(std::move(box)),
      absorption(std::move(absorptionSlider)),
      hfDamping(std::move(hfDampingSlider)),
      scattering(std::move(scatteringSlider)),
      rt60(std::move(rt60Slider)),
      presetMaterials(factory.createRoomPresetMaterialCatalog()),
      materials(factory.createWallMaterialCatalog())
{
    presetBox->addListener(this);
}

RoomPresetMaterialPresenter::~RoomPresetMaterialPresenter()
{
    presetBox->removeListener(this);
}

void RoomPresetMaterialPresenter::selectionChanged(int id)
{
    // The catalog is asked for one less than the box id, so id 1 looks up 0.
    const auto material = presetMaterials->getMaterial(id - 1);
    if (!material)
        return;
    // Both lookups finish before a slider moves: a preset without a material, or a material
    // without acoustics, leaves all four as they were.
    const auto acoustics = materials->getAcoustics(*material);
    if (!acoustics)
        return;
    absorption->setValue(acoustics->absorption);
    hfDamping->setValue(acoustics->hfDamping);
    scattering->setValue(acoustics->scattering);
    rt60->setValue(acoustics->rt60);
}

} // namespace qv::orvela::core
