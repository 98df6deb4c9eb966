/*
 * Links a combo box to four sliders through a material catalog. A pick in the box writes the
 * material's four values to the sliders, while a user's slider move gathers the four values and
 * selects whatever entry the catalog finds for them. The settingSliders flag keeps the first path
 * from starting the second.
 */
#include "logic/rooms/WallMaterialPresenter.h"

#include "core/factory/IFactory.h"

#include <utility>

namespace qv::orvela::core
{

WallMaterialPresenter::WallMaterialPresenter(std::unique_ptr<IComboBox> box, std::unique_ptr<ISlider> absorptionSlider,
                                             std::unique_ptr<ISlider> hfDampingSlider,
                                             std::unique_ptr<ISlider> scatteringSlider,
                                             std::unique_ptr<ISlider> rt60Slider, IFactory& factory)
    : materialBox(std::move(box)),
      absorption(std::move(absorptionSlider)),
      hfDamping(std::move(hfDampingSlider)),
      scattering(std::move(scatteringSlider)),
      rt60(std::move(rt60Slider)),
      materials(factory.createWallMaterialCatalog())
{
    materialBox->addListener(this);
    absorption->addListener(this);
    hfDamping->addListener(this);
    scattering->addListener(this);
    rt60->addListener(this);
    selectMatchingMaterial();
}

WallMaterialPresenter::~WallMaterialPresenter()
{
    rt60->removeListener(this);
    scattering->removeListener(this);
    hfDamping->removeListener(this);
    absorption->removeListener(this);
    materialBox->removeListener(this);
}

void WallMaterialPresenter::selectionChanged(int id)
{
    // The box counts from 1 and the catalog from 0, so id 3 reads material 2. An index without
    // acoustics leaves the sliders as they are.
    const auto acoustics = materials->getAcoustics(id - 1);
    if (!acoustics)
        return;
    // The sliders change one at a time, so a match made between these calls would see a mix of two
    // materials.
    settingSliders = true;
    absorption->setValue(acoustics->absorption);
    hfDamping->setValue(acoustics->hfDamping);
    scattering->setValue(acoustics->scattering);
    rt60->setValue(acoustics->rt60);
    settingSliders = false;
}

void WallMaterialPresenter::valueChanged(float)
{
    if (!settingSliders)
        selectMatchingMaterial();
}

void WallMaterialPresenter::selectMatchingMaterial()
{
    // The values are given by position, so their order must follow RoomAcoustics.
    const RoomAcoustics acoustics{absorption->getValue(), hfDamping->getValue(), scattering->getValue(),
                                  rt60->getValue()};
    materialBox->setSelectedId(materials->findMaterial(acoustics) + 1);
}

} // namespace qv::orvela::core
