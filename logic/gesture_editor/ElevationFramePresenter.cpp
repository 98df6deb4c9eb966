/*
 * Pushes the current height into the frame at construction and again on each notification.
 */
#include "logic/gesture_editor/ElevationFramePresenter.h"

namespace qv::orvela::core
{

ElevationFramePresenter::ElevationFramePresenter(std::unique_ptr<IElevationFrame> frame, IValue<float>& roomHeight)
    : frame(std::move(frame)),
      height(roomHeight)
{
    height.addListener(this);
    // The parameter of this name was moved from and is null; this-> reaches the member.
    this->frame->setRoomHeight(height.get());
}

ElevationFramePresenter::~ElevationFramePresenter()
{
    height.removeListener(this);
}

void ElevationFramePresenter::valueChanged(float)
{
    frame->setRoomHeight(height.get());
}

} // namespace qv::orvela::core
