#pragma once

#include "core/views/widgets/IStatusLine.h"
#include "uicore/widgets/NameFittingLabel.h"

#include <string>

namespace qv::orvela
{

/** IStatusLine over the widget library's name-fitting label: UTF-8 texts, a name cut short where
    the label's width needs it. The label must outlive the adapter. Message thread only. */
class StatusLineAdapter : public core::IStatusLine
{
public:
    /** Wraps the label; registers nothing. */
    explicit StatusLineAdapter(uicore::NameFittingLabel& label);

    void setText(const std::string& text) override;
    void setTextWithName(const std::string& before, const std::string& name, const std::string& after) override;

private:
    uicore::NameFittingLabel* label;
};

} // namespace qv::orvela
