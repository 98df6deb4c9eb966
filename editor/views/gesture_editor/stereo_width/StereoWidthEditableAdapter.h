#pragma once

#include "core/views/widgets/IEnableable.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"

namespace qv::orvela
{
/** IEnableable over the stereo-width editor: switches curve editing on or off (off while the
    preview plays), ending a drag under way. The view must outlive the adapter. Message thread
    only. */
class StereoWidthEditableAdapter : public core::IEnableable
{
public:
    /** Wraps the view; registers nothing. */
    explicit StereoWidthEditableAdapter(StereoWidthComponent& view);

    void setEnabled(bool enabled) override;

private:
    StereoWidthComponent* view;
};
} // namespace qv::orvela
