#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/widgets/ILabel.h"
#include "core/views/widgets/ITooltipSource.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** An overlay header's status line: the tooltip of the control under the mouse in that overlay,
    empty over no such control. Message thread. */
class TooltipLabelPresenter : public IPresenter, public ITooltipSource::Listener
{
public:
    /** Takes the label and the overlay's tooltip source. Shows the current tooltip at once. */
    TooltipLabelPresenter(std::unique_ptr<ILabel> label, std::unique_ptr<ITooltipSource> tooltips);
    /** Unregisters from the tooltip source. */
    ~TooltipLabelPresenter() override;

    TooltipLabelPresenter(const TooltipLabelPresenter&) = delete;
    TooltipLabelPresenter& operator=(const TooltipLabelPresenter&) = delete;

    void tooltipChanged(const std::string& text) override;

private:
    std::unique_ptr<ILabel> label;
    std::unique_ptr<ITooltipSource> tooltips;
};

} // namespace qv::orvela::core
