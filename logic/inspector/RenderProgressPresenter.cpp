/*
 * Mirrors a progress value on a bar, once at construction and then at each change the value
 * reports, passing the number on as it is.
 */
#include "logic/inspector/RenderProgressPresenter.h"

namespace qv::orvela::core
{

RenderProgressPresenter::RenderProgressPresenter(std::unique_ptr<IProgressBar> barToFill, IValue<float>& progressValue)
    : bar(std::move(barToFill)),
      progress(progressValue)
{
    progress.addListener(this);
    bar->setProgress(progress.get());
}

RenderProgressPresenter::~RenderProgressPresenter()
{
    progress.removeListener(this);
}

void RenderProgressPresenter::valueChanged(float newProgress)
{
    bar->setProgress(newProgress);
}

} // namespace qv::orvela::core
