#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/SubEditorTab.h"
#include "core/views/widgets/ILabel.h"

#include <memory>

namespace qv::orvela::core
{

/** Titles the gesture editor's lower view after the selected tab. Message thread. */
class SubEditorTabTitlePresenter : public IPresenter, public IValue<SubEditorTab>::Listener
{
public:
    /** Takes the title label; tab must outlive the presenter. Shows the title at once. */
    SubEditorTabTitlePresenter(std::unique_ptr<ILabel> title, IValue<SubEditorTab>& tab);
    /** Unregisters from the tab. */
    ~SubEditorTabTitlePresenter() override;

    SubEditorTabTitlePresenter(const SubEditorTabTitlePresenter&) = delete;
    SubEditorTabTitlePresenter& operator=(const SubEditorTabTitlePresenter&) = delete;

    void valueChanged(SubEditorTab selected) override;

private:
    std::unique_ptr<ILabel> title;
    IValue<SubEditorTab>& tab;
};

} // namespace qv::orvela::core
