#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/ViewMode.h"
#include "core/views/widgets/IShowable.h"

namespace qv::orvela::core
{

/** Shows the edit view while the view mode is Edit and hides it otherwise. Message thread. */
class MainShowablePresenter : public IPresenter, public IValue<ViewMode>::Listener
{
public:
    /** editView and viewMode must outlive the presenter. Shows or hides the view at once. */
    MainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode);
    /** Unregisters from the view mode. */
    ~MainShowablePresenter() override;

    MainShowablePresenter(const MainShowablePresenter&) = delete;
    MainShowablePresenter& operator=(const MainShowablePresenter&) = delete;

    void valueChanged(ViewMode mode) override;

private:
    IShowable& editView;
    IValue<ViewMode>& viewMode;
};

} // namespace qv::orvela::core
