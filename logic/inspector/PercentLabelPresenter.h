#pragma once

#include "core/factory/IPresenter.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ILabel.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Shows the progress of the running render as a whole percentage ("0%" to "100%") beside the
    render panel's bar, and nothing while no render runs: an idle queue must not read as a render
    stuck at 0%. Message thread. */
class PercentLabelPresenter : public IPresenter, public IValue<float>::Listener, public IRenderQueueReadout::Listener
{
public:
    /** Takes the label; progress (0..1, 0 when no render runs) and the queue's readout, which
        tells whether a render runs, must outlive the presenter. Shows the current state at once. */
    PercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress, IRenderQueueReadout& queue);
    /** Unregisters from the readout and the progress value. */
    ~PercentLabelPresenter() override;

    PercentLabelPresenter(const PercentLabelPresenter&) = delete;
    PercentLabelPresenter& operator=(const PercentLabelPresenter&) = delete;

    void valueChanged(float newProgress) override;
    void queueChanged() override;

    /** The text of a progress: clamped to 0..1 (anything not a number reads 0), rounded half
        away from zero to a whole percent, e.g. 0.996 gives "100%". Independent of the locale. */
    static std::string formatPercent(float progress);

private:
    void show();

    std::unique_ptr<ILabel> label;
    IValue<float>& progress;
    IRenderQueueReadout& readout;
};

} // namespace qv::orvela::core
