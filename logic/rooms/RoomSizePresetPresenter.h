#pragma once

#include "core/factory/IPresenter.h"
#include "core/rooms/presets/IRoomSizePresetCatalog.h"
#include "core/views/widgets/IComboBox.h"
#include "core/views/widgets/ISlider.h"

#include <memory>

namespace qv::orvela::core
{

class IFactory;

/** Keeps the room editor's size-preset box and the width, height and depth sliders in step:
    picking a preset moves the sliders, and any size that is not exactly a preset's shows
    "Custom". Its own slider moves do not re-select the box, so the entry the user picked stays. */
class RoomSizePresetPresenter : public IPresenter, public IComboBox::Listener, public ISlider::Listener
{
public:
    /** Identifier of the box's "Custom" entry: no preset has this size. */
    static constexpr int customId = 14;

    /** Takes the box and sliders, makes its catalog through factory, registers on the box and
        the sliders and selects the entry that matches the sliders. factory is not kept. */
    RoomSizePresetPresenter(std::unique_ptr<IComboBox> presetBox, std::unique_ptr<ISlider> width,
                            std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth, IFactory& factory);
    /** Unregisters from the sliders and the box. */
    ~RoomSizePresetPresenter() override;

    RoomSizePresetPresenter(const RoomSizePresetPresenter&) = delete;
    RoomSizePresetPresenter& operator=(const RoomSizePresetPresenter&) = delete;

    /** Moves the sliders to the chosen preset's size; "Custom" does nothing. */
    void selectionChanged(int id) override;
    /** Re-selects the matching entry after a size slider moved, unless this moved it. */
    void valueChanged(float value) override;

private:
    void selectMatchingPreset();

    std::unique_ptr<IComboBox> presetBox;
    std::unique_ptr<ISlider> width;
    std::unique_ptr<ISlider> height;
    std::unique_ptr<ISlider> depth;
    std::unique_ptr<IRoomSizePresetCatalog> sizes;
    bool settingSliders = false;
};

} // namespace qv::orvela::core
