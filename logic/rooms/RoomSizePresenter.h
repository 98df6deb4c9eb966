#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IRoomVisual.h"
#include "core/views/widgets/ISlider.h"

#include <memory>

namespace qv::orvela::core
{

/** Sizes the room editor's 3D preview after the width, height and depth sliders, so the preview
    shows the room being edited before it is saved. */
class RoomSizePresenter : public IPresenter, public ISlider::Listener
{
public:
    /** Takes the sliders and the preview, registers on the sliders and sizes the preview once. */
    RoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
                      std::unique_ptr<IRoomVisual> preview);
    /** Unregisters from the sliders. */
    ~RoomSizePresenter() override;

    RoomSizePresenter(const RoomSizePresenter&) = delete;
    RoomSizePresenter& operator=(const RoomSizePresenter&) = delete;

    /** Sizes the preview from all three sliders. */
    void valueChanged(float value) override;

private:
    void resizePreview();

    std::unique_ptr<ISlider> width;
    std::unique_ptr<ISlider> height;
    std::unique_ptr<ISlider> depth;
    std::unique_ptr<IRoomVisual> preview;
};

} // namespace qv::orvela::core
