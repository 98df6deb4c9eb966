#pragma once

#include "core/views/IMotionReferenceLines.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"

namespace qv::orvela
{
/** IMotionReferenceLines over the motion editor: one numbered line per path node. The view must
    outlive the adapter. Message thread only. */
class MotionReferenceLinesAdapter : public core::IMotionReferenceLines
{
public:
    /** Wraps the view; registers nothing. */
    explicit MotionReferenceLinesAdapter(MotionComponent& view);

    void setPositions(const std::vector<float>& pathFractions) override;

private:
    MotionComponent* view;
};
} // namespace qv::orvela
