#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/SubEditorTab.h"
#include "core/views/widgets/IShowable.h"

#include <memory>

namespace qv::orvela::core
{

/** Shows the gesture editor view of the selected tab and hides the other two. Message thread. */
class SubEditorTabVisibilityPresenter : public IPresenter, public IValue<SubEditorTab>::Listener
{
public:
    /** Takes the three views; tab must outlive the presenter. Shows the selected view at once. */
    SubEditorTabVisibilityPresenter(std::unique_ptr<IShowable> elevationView, std::unique_ptr<IShowable> motionView,
                                    std::unique_ptr<IShowable> stereoWidthView, IValue<SubEditorTab>& tab);
    /** Unregisters from the tab. */
    ~SubEditorTabVisibilityPresenter() override;

    SubEditorTabVisibilityPresenter(const SubEditorTabVisibilityPresenter&) = delete;
    SubEditorTabVisibilityPresenter& operator=(const SubEditorTabVisibilityPresenter&) = delete;

    void valueChanged(SubEditorTab selected) override;

private:
    std::unique_ptr<IShowable> elevationView;
    std::unique_ptr<IShowable> motionView;
    std::unique_ptr<IShowable> stereoWidthView;
    IValue<SubEditorTab>& tab;
};

} // namespace qv::orvela::core
