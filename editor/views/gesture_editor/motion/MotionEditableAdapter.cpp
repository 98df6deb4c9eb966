/*
 * Hands each enabled flag straight to the view, which ignores one that changes nothing.
 */
#include "editor/views/gesture_editor/motion/MotionEditableAdapter.h"

namespace qv::orvela
{
MotionEditableAdapter::MotionEditableAdapter(MotionComponent& component) : view(&component) {}

void MotionEditableAdapter::setEnabled(bool enabled)
{
    view->setEditable(enabled);
}
} // namespace qv::orvela
