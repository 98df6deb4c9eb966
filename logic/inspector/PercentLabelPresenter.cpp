/*
 * Writes a render's progress as text on a label. Both the progress value and the queue lead to
 * show(), which reads the two afresh, because either one can change what the label should say.
 */
#include "logic/inspector/PercentLabelPresenter.h"

#include <charconv>
#include <cmath>

namespace qv::orvela::core
{

PercentLabelPresenter::PercentLabelPresenter(std::unique_ptr<ILabel> labelToFill, IValue<float>& progressValue,
                                             IRenderQueueReadout& queue)
    : label(std::move(labelToFill)),
      progress(progressValue),
      readout(queue)
{
    progress.addListener(this);
    readout.addListener(this);
    show();
}

PercentLabelPresenter::~PercentLabelPresenter()
{
    readout.removeListener(this);
    progress.removeListener(this);
}

void PercentLabelPresenter::valueChanged(float)
{
    show();
}

void PercentLabelPresenter::queueChanged()
{
    show();
}

void PercentLabelPresenter::show()
{
    label->setText(readout.getRunning() ? formatPercent(progress.get()) : std::string());
}

std::string PercentLabelPresenter::formatPercent(float progressFraction)
{
    // Written so that a NaN fails both comparisons and reads as 0.
    const float clamped = progressFraction > 0.0f ? (progressFraction < 1.0f ? progressFraction : 1.0f) : 0.0f;
    // For example, 0.426 becomes 42.6 and then 43. The clamp keeps the result within 0 to 100, so
    // the buffer is ample.
    const long percent = std::lroundf(clamped * 100.0f);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), percent);
    // std::to_chars writes no terminating zero, so the string is built from the end pointer it
    // returns.
    return std::string(buffer, result.ptr) + "%";
}

} // namespace qv::orvela::core
