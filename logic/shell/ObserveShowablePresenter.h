#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/ViewMode.h"
#include "core/views/widgets/IShowable.h"

#include <memory>

namespace qv::orvela::core
{

/** Shows the 3D observe view while the view mode is Observe and the room editor is closed: the
    room editor has a 3D preview of its own, and two live GL views at once would only cost
    time. Message thread. */
class ObserveShowablePresenter : public IPresenter, public IValue<bool>::Listener, public IValue<ViewMode>::Listener
{
public:
    /** Takes the room editor's visibility as a value; observeView and viewMode must outlive the
        presenter. Shows or hides the view at once. */
    ObserveShowablePresenter(IShowable& observeView, std::unique_ptr<IValue<bool>> roomEditorVisible,
                             IValue<ViewMode>& viewMode);
    /** Unregisters from the view mode, then from the room editor's visibility. */
    ~ObserveShowablePresenter() override;

    ObserveShowablePresenter(const ObserveShowablePresenter&) = delete;
    ObserveShowablePresenter& operator=(const ObserveShowablePresenter&) = delete;

    void valueChanged(bool roomEditorShown) override;
    void valueChanged(ViewMode mode) override;

private:
    void update();

    IShowable& observeView;
    std::unique_ptr<IValue<bool>> roomEditorVisible;
    IValue<ViewMode>& viewMode;
};

} // namespace qv::orvela::core
