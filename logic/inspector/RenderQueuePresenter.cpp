/*
 * Describes a render queue in two lines of text, one for the running item and one for those
 * waiting. Each notification rebuilds both from the readout, so no queue state is kept here.
 */
#include "logic/inspector/RenderQueuePresenter.h"

#include "core/units/ProgramConstants.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

namespace
{

std::string describeRunning(const std::optional<RenderQueueItem>& running, bool othersWait)
{
    // With nothing running but items waiting, the line is left blank, because the idle text would
    // be untrue.
    if (!running)
        return othersWait ? std::string() : kRenderIdleText;
    std::string text = getMidiNoteName(running->key);
    // An item without a label shows its note name alone, with no stray separator.
    if (!running->label.empty())
        text += kDotSeparator + running->label;
    return text + kDashSeparator + kRenderKindText;
}

// Only what waits: the running render is named on the line above.
std::string describeQueue(const std::vector<RenderQueueItem>& pending)
{
    if (pending.empty())
        return {};
    std::string text = kQueuePrefix;
    bool first = true;
    const auto appendKey = [&text, &first](int key)
    {
        if (!first)
            text += kQueueSeparator;
        text += getMidiNoteName(key);
        first = false;
    };
    for (const RenderQueueItem& item : pending)
        appendKey(item.key);
    // Items are not merged: two waiting on the same key name it twice and count as 2.
    return text + " (" + std::to_string(pending.size()) + " waiting)";
}

} // namespace

RenderQueuePresenter::RenderQueuePresenter(std::unique_ptr<ILabel> runningLabelToFill,
                                           std::unique_ptr<ILabel> queueLabelToFill, IRenderQueueReadout& queueReadout)
    : runningLabel(std::move(runningLabelToFill)),
      queueLabel(std::move(queueLabelToFill)),
      readout(queueReadout)
{
    readout.addListener(this);
    queueChanged();
}

RenderQueuePresenter::~RenderQueuePresenter()
{
    readout.removeListener(this);
}

void RenderQueuePresenter::queueChanged()
{
    const std::optional<RenderQueueItem> running = readout.getRunning();
    // Read before either label is set, since the running line also depends on whether anything
    // waits.
    const std::vector<RenderQueueItem> pending = readout.getPending();
    runningLabel->setText(describeRunning(running, !pending.empty()));
    queueLabel->setText(describeQueue(pending));
}

} // namespace qv::orvela::core
