#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IProgressBar.h"

#include <memory>

namespace qv::orvela::core
{

/** Shows the progress of the render that runs now on the render panel's bar. Message thread. */
class RenderProgressPresenter : public IPresenter, public IValue<float>::Listener
{
public:
    /** Takes the bar; progress (the share 0..1 done of the running render, 0 when none runs)
        must outlive the presenter. Shows the current progress at once. */
    RenderProgressPresenter(std::unique_ptr<IProgressBar> bar, IValue<float>& progress);
    /** Unregisters from the progress value. */
    ~RenderProgressPresenter() override;

    RenderProgressPresenter(const RenderProgressPresenter&) = delete;
    RenderProgressPresenter& operator=(const RenderProgressPresenter&) = delete;

    void valueChanged(float newProgress) override;

private:
    std::unique_ptr<IProgressBar> bar;
    IValue<float>& progress;
};

} // namespace qv::orvela::core
