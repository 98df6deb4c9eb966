/*
 * Copies three observed sizes to a 3D view, once at construction and again whenever one of them
 * changes.
 */
#include "logic/scene/RoomVisualPresenter.h"

#include <utility>

namespace qv::orvela::core
{

RoomVisualPresenter::RoomVisualPresenter(std::unique_ptr<IRoomVisual> roomVisual, IValue<float>& roomWidth,
                                         IValue<float>& roomHeight, IValue<float>& roomDepth)
    : visual(std::move(roomVisual)),
      width(roomWidth),
      height(roomHeight),
      depth(roomDepth)
{
    width.addListener(this);
    height.addListener(this);
    depth.addListener(this);
    resizeVisual();
}

RoomVisualPresenter::~RoomVisualPresenter()
{
    depth.removeListener(this);
    height.removeListener(this);
    width.removeListener(this);
}

void RoomVisualPresenter::valueChanged(float)
{
    // The callback gives a number but not which size it belongs to, so the argument is ignored and
    // all three are read again.
    resizeVisual();
}

void RoomVisualPresenter::resizeVisual()
{
    visual->setWidth(width.get());
    visual->setHeight(height.get());
    visual->setDepth(depth.get());
}

} // namespace qv::orvela::core
