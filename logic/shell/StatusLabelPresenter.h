#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/ViewMode.h"
#include "core/views/widgets/IStatusLine.h"
#include "core/views/widgets/ITooltipSource.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** The header's status line: the tooltip of the control under the mouse, or, over none, the
    current view and the open room with its size, e.g. "Edit - Room: Hall ( W: 6.0 H: 3.0 D: 5.0 )";
    the line shortens a long room name rather than lose the size.
    While the room's changes can't be saved it says so instead, whatever the mouse is over: the
    user must not miss it, and it is the one line of the editor always in sight. Message thread. */
class StatusLabelPresenter : public IPresenter,
                             public ITooltipSource::Listener,
                             public IValue<ViewMode>::Listener,
                             public IValue<std::string>::Listener,
                             public IValue<float>::Listener,
                             public IValue<bool>::Listener
{
public:
    /** Takes the label and the editor-wide tooltip source; the values must outlive the
        presenter. roomSaveFailing is set while the room's changes can't be written. Shows the
        line at once. */
    StatusLabelPresenter(std::unique_ptr<IStatusLine> label, std::unique_ptr<ITooltipSource> tooltips,
                         IValue<ViewMode>& viewMode, IValue<std::string>& roomName, IValue<float>& roomWidthMetres,
                         IValue<float>& roomHeightMetres, IValue<float>& roomDepthMetres,
                         IValue<bool>& roomSaveFailing);
    /** Unregisters from everything, in the reverse order of registration. */
    ~StatusLabelPresenter() override;

    StatusLabelPresenter(const StatusLabelPresenter&) = delete;
    StatusLabelPresenter& operator=(const StatusLabelPresenter&) = delete;

    void tooltipChanged(const std::string& text) override;
    void valueChanged(ViewMode mode) override;
    void valueChanged(std::string name) override;
    void valueChanged(float metres) override;
    void valueChanged(bool saveFailing) override;

    /** The line shown when no tooltip is under the mouse, whole. Sizes are written with one
        decimal and a point, whatever the user's locale. */
    static std::string makeSummary(ViewMode mode, const std::string& roomName, float widthMetres, float heightMetres,
                                   float depthMetres);

private:
    /** The summary around the room's name: what comes before it and what after. */
    struct SummaryParts
    {
        std::string before, after;
    };
    static SummaryParts makeSummaryParts(ViewMode mode, float widthMetres, float heightMetres, float depthMetres);
    void update();

    std::unique_ptr<IStatusLine> label;
    std::unique_ptr<ITooltipSource> tooltips;
    IValue<ViewMode>& viewMode;
    IValue<std::string>& roomName;
    IValue<float>& roomWidth;
    IValue<float>& roomHeight;
    IValue<float>& roomDepth;
    IValue<bool>& saveFailing;
};

} // namespace qv::orvela::core
