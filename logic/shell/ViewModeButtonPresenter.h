#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/ViewMode.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** One of the header's view buttons (Edit, Observe): a click switches to its view, and the
    button is toggled while its view is the current one. Message thread. */
class ViewModeButtonPresenter : public IPresenter, public IButton::Listener, public IValue<ViewMode>::Listener
{
public:
    /** Takes the button; viewMode must outlive the presenter. Shows the toggle state at once. */
    ViewModeButtonPresenter(std::unique_ptr<IButton> button, IValue<ViewMode>& viewMode, ViewMode buttonMode);
    /** Unregisters from the view mode, then from the button. */
    ~ViewModeButtonPresenter() override;

    ViewModeButtonPresenter(const ViewModeButtonPresenter&) = delete;
    ViewModeButtonPresenter& operator=(const ViewModeButtonPresenter&) = delete;

    void buttonClicked() override;
    void valueChanged(ViewMode mode) override;

private:
    std::unique_ptr<IButton> button;
    IValue<ViewMode>& viewMode;
    const ViewMode buttonMode;
};

} // namespace qv::orvela::core
