#pragma once

#include "core/views/ITrajectoryVisualizer.h"
#include "core/views/TrajectoryVisual.h"

#include <vector>

namespace qv::orvela
{
class OpenGLComponent;

/** Hands the sounding gestures to a scene component. The scene takes its records over, so the
    adapter passes it a copy of the caller's list; every call redraws (whether anything changed
    is the caller's business).
    Holds a plain pointer: the scene component must outlive the adapter. Message thread only. */
class TrajectoryVisualizerAdapter : public core::ITrajectoryVisualizer
{
public:
    explicit TrajectoryVisualizerAdapter(OpenGLComponent& scene) noexcept : scene(&scene) {}

    void setTrajectories(const std::vector<core::TrajectoryVisual>& records) override;

private:
    OpenGLComponent* scene;
};
} // namespace qv::orvela
