#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/SubEditorTab.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** One of the gesture editor's tab buttons (Elevation, Motion, Stereo width): a click selects
    its tab, and the button is toggled while its tab is selected. Message thread. */
class SubEditorTabButtonPresenter : public IPresenter, public IButton::Listener, public IValue<SubEditorTab>::Listener
{
public:
    /** Takes the button; tab must outlive the presenter. Shows the toggle state at once. */
    SubEditorTabButtonPresenter(std::unique_ptr<IButton> button, IValue<SubEditorTab>& tab, SubEditorTab buttonTab);
    /** Unregisters from the tab, then from the button. */
    ~SubEditorTabButtonPresenter() override;

    SubEditorTabButtonPresenter(const SubEditorTabButtonPresenter&) = delete;
    SubEditorTabButtonPresenter& operator=(const SubEditorTabButtonPresenter&) = delete;

    void buttonClicked() override;
    void valueChanged(SubEditorTab selected) override;

private:
    std::unique_ptr<IButton> button;
    IValue<SubEditorTab>& tab;
    const SubEditorTab buttonTab;
};

} // namespace qv::orvela::core
