#pragma once

#include "core/views/IStereoPlayhead.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

namespace qv::orvela
{
/** IStereoPlayhead over the top view: the two channel dots, placed by their x and z (the top view
    shows no height). The view must outlive the adapter. Message thread only. */
class StereoPlayheadAdapter : public core::IStereoPlayhead
{
public:
    /** Wraps the view; registers nothing. */
    explicit StereoPlayheadAdapter(TrajectoryComponent& view);

    void setVisible(bool visible) override;
    void setPositions(const core::Vec3& left, const core::Vec3& right) override;

private:
    TrajectoryComponent* view;
};
} // namespace qv::orvela
