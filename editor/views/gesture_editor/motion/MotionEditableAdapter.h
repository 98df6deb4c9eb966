#pragma once

#include "core/views/widgets/IEnableable.h"
#include "editor/views/gesture_editor/motion/MotionComponent.h"

namespace qv::orvela
{
/** IEnableable over the motion editor: switches curve editing on or off (off while the preview
    plays), ending a drag under way. The view must outlive the adapter. Message thread only. */
class MotionEditableAdapter : public core::IEnableable
{
public:
    /** Wraps the view; registers nothing. */
    explicit MotionEditableAdapter(MotionComponent& view);

    void setEnabled(bool enabled) override;

private:
    MotionComponent* view;
};
} // namespace qv::orvela
