#include "logic/inspector/RenderQueuePresenter.h"

#include "core/units/ProgramConstants.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

namespace
{

std::string describeRunning(const std::optional<RenderQueueItem>& running)
{
    if (!running)
        return {};
    std::string text = getMidiNoteName(running->key);
    if (!running->label.empty())
        text += kDotSeparator + running->label;
    return text + kDashSeparator + kRenderKindText;
}

std::string describeQueue(const std::optional<RenderQueueItem>& running, const std::vector<RenderQueueItem>& pending)
{
    if (!running && pending.empty())
        return {};
    std::string text = kQueuePrefix;
    bool first = true;
    const auto appendKey = [&text, &first](int key) {
        if (!first)
            text += kQueueSeparator;
        text += getMidiNoteName(key);
        first = false;
    };
    if (running)
        appendKey(running->key);
    for (const RenderQueueItem& item : pending)
        appendKey(item.key);
    if (!pending.empty())
        text += " (" + std::to_string(pending.size()) + " waiting)";
    return text;
}

} // namespace

RenderQueuePresenter::RenderQueuePresenter(std::unique_ptr<ILabel> runningLabelToFill,
                                           std::unique_ptr<ILabel> queueLabelToFill, IRenderQueueReadout& queueReadout)
    : runningLabel(std::move(runningLabelToFill)), queueLabel(std::move(queueLabelToFill)), readout(queueReadout)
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
    const std::vector<RenderQueueItem> pending = readout.getPending();
    runningLabel->setText(describeRunning(running));
    queueLabel->setText(describeQueue(running, pending));
}

} // namespace qv::orvela::core
