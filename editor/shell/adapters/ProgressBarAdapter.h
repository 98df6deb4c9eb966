#pragma once

#include "core/views/widgets/IProgressBar.h"
#include "uicore/widgets/ProgressBar.h"

namespace qv::orvela
{

/** IProgressBar over the widget library's bar (the render panel's progress). The bar limits the
    progress to 0..1 and repaints only when it changes; a NaN shows as no progress. The bar must
    outlive the adapter. Message thread only. */
class ProgressBarAdapter : public core::IProgressBar
{
public:
    /** Wraps the bar; registers nothing. */
    explicit ProgressBarAdapter(uicore::ProgressBar& bar);

    void setProgress(float progress) override;

private:
    uicore::ProgressBar* bar;
};

} // namespace qv::orvela
