/*
 * Chooses which text the status line shows. Each notification, from the tooltip source or from a
 * watched value, ends in update, which reads the state afresh and takes the first that applies:
 * the save failure, a tooltip, the bare view name when the room name is empty, or the room
 * summary. makeSummaryParts builds the text around the name, for update as well as for
 * makeSummary.
 */
#include "logic/shell/StatusLabelPresenter.h"

#include "core/units/NumberText.h"
#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{
namespace
{

std::string withOneDecimal(float metres)
{
    return formatFixed(static_cast<double>(metres), 1);
}

// A mode other than Edit reads as "Observe", so a further ViewMode would need its own case here.
std::string viewName(ViewMode mode)
{
    return mode == ViewMode::Edit ? "Edit" : "Observe";
}

} // namespace

StatusLabelPresenter::StatusLabelPresenter(std::unique_ptr<IStatusLine> statusLabel,
                                           std::unique_ptr<ITooltipSource> tooltipSource, IValue<ViewMode>& mode,
                                           IValue<std::string>& name, IValue<float>& widthMetres,
                                           IValue<float>& heightMetres, IValue<float>& depthMetres,
                                           IValue<bool>& roomSaveFailing)
    : label(std::move(statusLabel)),
      tooltips(std::move(tooltipSource)),
      viewMode(mode),
      roomName(name),
      roomWidth(widthMetres),
      roomHeight(heightMetres),
      roomDepth(depthMetres),
      saveFailing(roomSaveFailing)
{
    tooltips->addListener(this);
    viewMode.addListener(this);
    roomName.addListener(this);
    roomWidth.addListener(this);
    roomHeight.addListener(this);
    roomDepth.addListener(this);
    saveFailing.addListener(this);
    // Shows the state as it stands now, without waiting for a first change.
    update();
}

StatusLabelPresenter::~StatusLabelPresenter()
{
    // The watched values outlive this object, so one that still held the pointer would call into a
    // destroyed listener.
    saveFailing.removeListener(this);
    roomDepth.removeListener(this);
    roomHeight.removeListener(this);
    roomWidth.removeListener(this);
    roomName.removeListener(this);
    viewMode.removeListener(this);
    tooltips->removeListener(this);
}

// Every notification recomputes the whole line from the current state, so what it carries does
// not matter: a tooltip that just went away falls back to the summary, and a size change while a
// tooltip is shown leaves the tooltip in place.
void StatusLabelPresenter::tooltipChanged(const std::string&)
{
    update();
}

void StatusLabelPresenter::valueChanged(ViewMode)
{
    update();
}

void StatusLabelPresenter::valueChanged(std::string)
{
    update();
}

// Width, height and depth all report here, and the call can't tell which one changed; update reads
// the three again.
void StatusLabelPresenter::valueChanged(float)
{
    update();
}

void StatusLabelPresenter::valueChanged(bool)
{
    update();
}

// With no name the sizes are dropped too: Observe and an empty name give just "Observe".
std::string StatusLabelPresenter::makeSummary(ViewMode mode, const std::string& name, float widthMetres,
                                              float heightMetres, float depthMetres)
{
    if (name.empty())
        return viewName(mode);
    const SummaryParts parts = makeSummaryParts(mode, widthMetres, heightMetres, depthMetres);
    return parts.before + name + parts.after;
}

// The name stays out of the parts so that update can hand it to the label on its own. Edit with 6,
// 3 and 5 metres gives "Edit - Room: " before and " ( W: 6.0 H: 3.0 D: 5.0 )" after.
StatusLabelPresenter::SummaryParts StatusLabelPresenter::makeSummaryParts(ViewMode mode, float widthMetres,
                                                                          float heightMetres, float depthMetres)
{
    SummaryParts parts;
    parts.before = viewName(mode) + " - Room: ";
    parts.after = " ( W: " + withOneDecimal(widthMetres);
    parts.after += " H: " + withOneDecimal(heightMetres);
    parts.after += " D: " + withOneDecimal(depthMetres) + " )";
    return parts;
}

void StatusLabelPresenter::update()
{
    if (saveFailing.get())
    {
        label->setText(kRoomSaveFailingText);
        return;
    }
    const std::string tooltip = tooltips->getTooltip();
    if (!tooltip.empty())
    {
        label->setText(tooltip);
        return;
    }
    // A room name may take a thousand bytes: the line gives way in the name, never in the size.
    const std::string name = roomName.get();
    if (name.empty())
    {
        label->setText(viewName(viewMode.get()));
        return;
    }
    const SummaryParts parts = makeSummaryParts(viewMode.get(), roomWidth.get(), roomHeight.get(), roomDepth.get());
    label->setTextWithName(parts.before, name, parts.after);
}

} // namespace qv::orvela::core
