#pragma once

#include "core/views/IRoomVisual.h"

namespace qv::orvela
{
class OpenGLComponent;

/** Hands a room size to a scene component: the observe view's (from the room's values) or the
    room editor's preview (from its size sliders). The scene ignores a size equal to the one it
    has, so presenters may pass all three whenever one changes.
    Holds a plain pointer: the scene component must outlive the adapter. Message thread only. */
class RoomVisualAdapter : public core::IRoomVisual
{
public:
    explicit RoomVisualAdapter(OpenGLComponent& scene) noexcept : scene(&scene) {}

    void setWidth(float metres) override;
    void setHeight(float metres) override;
    void setDepth(float metres) override;

private:
    OpenGLComponent* scene;
};
} // namespace qv::orvela
