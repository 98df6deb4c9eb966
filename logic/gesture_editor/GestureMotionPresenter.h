#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/MotionNode.h"
#include "core/values/IValue.h"
#include "core/views/IMotionView.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Keeps the motion view and the gesture's motion curve in step. An edit that leaves fewer than
    two nodes describes no curve and is refused: the view gets the stored curve back. */
class GestureMotionPresenter : public IPresenter,
                               public IMotionView::Listener,
                               public IValue<std::vector<MotionNode>>::Listener
{
public:
    /** Registers on the view and the motion value, then shows the curve; the value must outlive
        this. */
    GestureMotionPresenter(std::unique_ptr<IMotionView> view, IValue<std::vector<MotionNode>>& motion);
    /** Unregisters from the value, then from the view. */
    ~GestureMotionPresenter() override;

    GestureMotionPresenter(const GestureMotionPresenter&) = delete;
    GestureMotionPresenter& operator=(const GestureMotionPresenter&) = delete;

    /** Stores the view's curve, or restores the stored one when the edit left too few nodes. */
    void motionEdited() override;
    /** Shows the stored curve when the view holds another. */
    void valueChanged(std::vector<MotionNode> nodes) override;

private:
    std::unique_ptr<IMotionView> view;
    IValue<std::vector<MotionNode>>& motion;
};

} // namespace qv::orvela::core
