#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ILabel.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Shows the progress of the running render as a whole percentage ("0%" to "100%") beside the
    render panel's bar. Message thread. */
class PercentLabelPresenter : public IPresenter, public IValue<float>::Listener
{
public:
    /** Takes the label; progress (0..1, 0 when no render runs) must outlive the presenter.
        Shows the current percentage at once. */
    PercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress);
    /** Unregisters from the progress value. */
    ~PercentLabelPresenter() override;

    PercentLabelPresenter(const PercentLabelPresenter&) = delete;
    PercentLabelPresenter& operator=(const PercentLabelPresenter&) = delete;

    void valueChanged(float newProgress) override;

    /** The text of a progress: clamped to 0..1 (anything not a number reads 0), rounded half
        away from zero to a whole percent, e.g. 0.996 gives "100%". Independent of the locale. */
    static std::string formatPercent(float progress);

private:
    std::unique_ptr<ILabel> label;
    IValue<float>& progress;
};

} // namespace qv::orvela::core
