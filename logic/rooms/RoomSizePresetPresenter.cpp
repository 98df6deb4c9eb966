/*
 * Translates between combo box ids, catalog presets and three slider values. A pick in the box
 * looks up a size and writes it to the sliders; a move of a slider by the user reads all three
 * back and looks up the entry to select. The settingSliders flag separates these two paths.
 */
#include "logic/rooms/RoomSizePresetPresenter.h"

#include "core/factory/IFactory.h"

#include <utility>

namespace qv::orvela::core
{

RoomSizePresetPresenter::RoomSizePresetPresenter(std::unique_ptr<IComboBox> box, std::unique_ptr<ISlider> widthSlider,
                                                 std::unique_ptr<ISlider> heightSlider,
                                                 std::unique_ptr<ISlider> depthSlider, IFactory& factory)
    : presetBox(std::move(box)),
      width(std::move(widthSlider)),
      height(std::move(heightSlider)),
      depth(std::move(depthSlider)),
      sizes(factory.createRoomSizePresetCatalog())
{
    presetBox->addListener(this);
    width->addListener(this);
    height->addListener(this);
    depth->addListener(this);
    selectMatchingPreset();
}

RoomSizePresetPresenter::~RoomSizePresetPresenter()
{
    depth->removeListener(this);
    height->removeListener(this);
    width->removeListener(this);
    presetBox->removeListener(this);
}

void RoomSizePresetPresenter::selectionChanged(int id)
{
    // Box ids run one above catalog indices: id 1 asks for preset 0.
    const auto size = sizes->getSize(id - 1);
    if (!size)
        return;
    // Without the flag, a slider reporting its new width would trigger a match on that width with
    // the old height and depth.
    settingSliders = true;
    width->setValue(size->x);
    height->setValue(size->y);
    depth->setValue(size->z);
    settingSliders = false;
}

void RoomSizePresetPresenter::valueChanged(float)
{
    if (!settingSliders)
        selectMatchingPreset();
}

void RoomSizePresetPresenter::selectMatchingPreset()
{
    const Vec3 size{width->getValue(), height->getValue(), depth->getValue()};
    presetBox->setSelectedId(sizes->findPreset(size) + 1);
}

} // namespace qv::orvela::core
