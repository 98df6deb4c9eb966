#pragma once

#include "core/views/widgets/IEnableable.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

namespace qv::orvela
{
/** IEnableable over the top view: switches path editing on or off (off while the preview plays),
    ending a drag under way. The view must outlive the adapter. Message thread only. */
class TrajectoryEditableAdapter : public core::IEnableable
{
public:
    /** Wraps the view; registers nothing. */
    explicit TrajectoryEditableAdapter(TrajectoryComponent& view);

    void setEnabled(bool enabled) override;

private:
    TrajectoryComponent* view;
};
} // namespace qv::orvela
