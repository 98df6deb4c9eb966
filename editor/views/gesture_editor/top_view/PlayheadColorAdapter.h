#pragma once

#include "core/views/widgets/IColorable.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"

namespace qv::orvela
{
/** IColorable over the top view: paints the playhead in the gesture's colour, read from ARGB
    hexadecimal text (non-hex characters skipped, the last eight digits counting). The view must
    outlive the adapter. Message thread only. */
class PlayheadColorAdapter : public core::IColorable
{
public:
    /** Wraps the view; registers nothing. */
    explicit PlayheadColorAdapter(TrajectoryComponent& view);

    void setColour(const std::string& argbHex) override;

private:
    TrajectoryComponent* view;
};
} // namespace qv::orvela
