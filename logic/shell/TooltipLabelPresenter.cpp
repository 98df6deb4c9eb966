/*
 * Copies the text of a tooltip source to a label: once on construction, then at each
 * tooltipChanged, where the text passed in is shown as it is, an empty one included.
 */
#include "logic/shell/TooltipLabelPresenter.h"

#include <utility>

namespace qv::orvela::core
{

TooltipLabelPresenter::TooltipLabelPresenter(std::unique_ptr<ILabel> statusLabel,
                                             std::unique_ptr<ITooltipSource> tooltipSource)
    : label(std::move(statusLabel)),
      tooltips(std::move(tooltipSource))
{
    tooltips->addListener(this);
    label->setText(tooltips->getTooltip());
}

TooltipLabelPresenter::~TooltipLabelPresenter()
{
    tooltips->removeListener(this);
}

void TooltipLabelPresenter::tooltipChanged(const std::string& text)
{
    label->setText(text);
}

} // namespace qv::orvela::core
