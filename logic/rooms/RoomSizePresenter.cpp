/*
 * Copies three slider values to a preview: construction and slider changes both end in
 * resizePreview.
 */
#include "logic/rooms/RoomSizePresenter.h"

#include <utility>

namespace qv::orvela::core
{

RoomSizePresenter::RoomSizePresenter(std::unique_ptr<ISlider> widthSlider, std::unique_ptr<ISlider> heightSlider,
                                     std::unique_ptr<ISlider> depthSlider, std::unique_ptr<IRoomVisual> roomPreview)
    : width(std::move(widthSlider)),
      height(std::move(heightSlider)),
      depth(std::move(depthSlider)),
      preview(std::move(roomPreview))
{
    width->addListener(this);
    height->addListener(this);
    depth->addListener(this);
    resizePreview();
}

RoomSizePresenter::~RoomSizePresenter()
{
    // The sliders are members, destroyed only after this body, so they can still be called here.
    depth->removeListener(this);
    height->removeListener(this);
    width->removeListener(this);
}

// The value does not tell which slider sent it, so it is ignored and all three are read again.
void RoomSizePresenter::valueChanged(float)
{
    resizePreview();
}

void RoomSizePresenter::resizePreview()
{
    preview->setWidth(width->getValue());
    preview->setHeight(height->getValue());
    preview->setDepth(depth->getValue());
}

} // namespace qv::orvela::core
