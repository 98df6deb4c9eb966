#pragma once

#include "core/factory/IPresenter.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/views/widgets/ILabel.h"

#include <memory>

namespace qv::orvela::core
{

/** Shows what the render queue does on the render panel's two labels: the render that runs
    now ("C4 · rain.wav — binaural + reflections") and the keys waiting behind it ("queue
    C4›D4 (2 waiting)"; the running one is not counted). While nothing runs and nothing waits
    the first label says so ("Idle — nothing to render") and the second is empty. Message
    thread. */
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
