/*
 * Maps the selected tab to a fixed title and writes it to the label, at construction and on each
 * change the tab value reports.
 */
#include "logic/gesture_editor/SubEditorTabTitlePresenter.h"

#include <utility>

namespace qv::orvela::core
{
namespace
{

const char* titleOf(SubEditorTab selected)
{
    switch (selected)
    {
    case SubEditorTab::Motion:
        return "Motion";
    case SubEditorTab::StereoWidth:
        return "Stereo Width";
    // Elevation is handled here, so a tab added to the enum without its own case would also be
    // titled Elevation.
    default:
        return "Elevation";
    }
}

} // namespace

SubEditorTabTitlePresenter::SubEditorTabTitlePresenter(std::unique_ptr<ILabel> titleLabel,
                                                       IValue<SubEditorTab>& selectedTab)
    : title(std::move(titleLabel)),
      tab(selectedTab)
{
    tab.addListener(this);
    valueChanged(tab.get());
}

SubEditorTabTitlePresenter::~SubEditorTabTitlePresenter()
{
    tab.removeListener(this);
}

void SubEditorTabTitlePresenter::valueChanged(SubEditorTab selected)
{
    title->setText(titleOf(selected));
}

} // namespace qv::orvela::core
