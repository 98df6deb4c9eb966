#pragma once

#include "core/ILabel.h"
#include "core/IPresenter.h"
#include "core/IValue.h"
#include "core/SubEditorTab.h"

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
