/*
 * Compares the selected tab with the one each view stands for and pushes all three results, at
 * construction and on each change the tab value reports.
 */
#include "logic/gesture_editor/SubEditorTabVisibilityPresenter.h"

#include <utility>

namespace qv::orvela::core
{

SubEditorTabVisibilityPresenter::SubEditorTabVisibilityPresenter(std::unique_ptr<IShowable> elevation,
                                                                 std::unique_ptr<IShowable> motion,
                                                                 std::unique_ptr<IShowable> stereoWidth,
                                                                 IValue<SubEditorTab>& selectedTab)
    : elevationView(std::move(elevation)),
      motionView(std::move(motion)),
      stereoWidthView(std::move(stereoWidth)),
      tab(selectedTab)
{
    tab.addListener(this);
    valueChanged(tab.get());
}

SubEditorTabVisibilityPresenter::~SubEditorTabVisibilityPresenter()
{
    tab.removeListener(this);
}

void SubEditorTabVisibilityPresenter::valueChanged(SubEditorTab selected)
{
    // All three views are set on each call, so the previous tab need not be remembered. Motion
    // gives false, true, false; a further enum value would hide all three.
    elevationView->setShown(selected == SubEditorTab::Elevation);
    motionView->setShown(selected == SubEditorTab::Motion);
    stereoWidthView->setShown(selected == SubEditorTab::StereoWidth);
}

} // namespace qv::orvela::core
