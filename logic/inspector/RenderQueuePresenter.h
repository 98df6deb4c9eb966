#pragma once

#include "core/factory/IPresenter.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/views/widgets/ILabel.h"

#include <memory>

namespace qv::orvela::core
{

/** Shows what the render queue does on the render panel's two labels: the render that runs
    now ("C4 · rain.wav — binaural + reflections") and the keys in line ("queue A4›C4›D4
    (2 waiting)"). Both are empty while the queue is idle. Message thread. */
class RenderQueuePresenter : public IPresenter, public IRenderQueueReadout::Listener
{
public:
    /** Takes the two labels; readout must outlive the presenter. Shows the queue at once. */
    RenderQueuePresenter(std::unique_ptr<ILabel> runningLabel, std::unique_ptr<ILabel> queueLabel,
                         IRenderQueueReadout& readout);
    /** Unregisters from the readout. */
    ~RenderQueuePresenter() override;

    RenderQueuePresenter(const RenderQueuePresenter&) = delete;
    RenderQueuePresenter& operator=(const RenderQueuePresenter&) = delete;

    void queueChanged() override;

private:
    std::unique_ptr<ILabel> runningLabel;
    std::unique_ptr<ILabel> queueLabel;
    IRenderQueueReadout& readout;
};

} // namespace qv::orvela::core
