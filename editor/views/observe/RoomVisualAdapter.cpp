/*
 * Forwards each room dimension in metres to the matching setter of the scene, one dimension per
 * call.
 */
#include "editor/views/observe/RoomVisualAdapter.h"

#include "editor/views/scene/OpenGLComponent.h"

namespace qv::orvela
{
void RoomVisualAdapter::setWidth(float metres)
{
    scene->setRoomWidth(metres);
}

void RoomVisualAdapter::setHeight(float metres)
{
    scene->setRoomHeight(metres);
}

void RoomVisualAdapter::setDepth(float metres)
{
    scene->setRoomDepth(metres);
}
} // namespace qv::orvela
