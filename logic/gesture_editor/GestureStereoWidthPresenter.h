#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/WidthNode.h"
#include "core/values/IValue.h"
#include "core/views/IStereoWidthView.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Keeps the stereo-width view and the gesture's width curve in step. The model stores degrees
    (-180..180), the view works in -1..1; both directions clamp. An edit that leaves fewer than
    two nodes is refused and the view gets the stored curve back. */
class GestureStereoWidthPresenter : public IPresenter,
                                    public IStereoWidthView::Listener,
                                    public IValue<std::vector<WidthNode>>::Listener
{
public:
    /** Registers on the view and the width value, then shows the curve; the value must outlive
        this. */
    GestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view, IValue<std::vector<WidthNode>>& stereoWidth);
    /** Unregisters from the value, then from the view. */
    ~GestureStereoWidthPresenter() override;

    GestureStereoWidthPresenter(const GestureStereoWidthPresenter&) = delete;
    GestureStereoWidthPresenter& operator=(const GestureStereoWidthPresenter&) = delete;

    /** Stores the view's curve in degrees, or restores the stored one when too few nodes are left. */
    void stereoWidthEdited() override;
    /** Shows the stored curve when the view holds another. */
    void valueChanged(std::vector<WidthNode> nodes) override;

    /** Degrees to the view's scale: width / 180 clamped to -1..1, times unchanged. */
    static std::vector<WidthNode> toViewNodes(const std::vector<WidthNode>& degrees);
    /** The view's scale to degrees: the value clamped to -1..1 times 180, times unchanged. */
    static std::vector<WidthNode> toModelNodes(const std::vector<WidthNode>& viewNodes);

private:
    std::unique_ptr<IStereoWidthView> view;
    IValue<std::vector<WidthNode>>& stereoWidth;
};

} // namespace qv::orvela::core
