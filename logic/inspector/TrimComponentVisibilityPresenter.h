#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/IShowable.h"

#include <memory>

namespace qv::orvela::core
{

/** Opens the trim dialog from the inspector's Trim button. Message thread. */
class TrimComponentVisibilityPresenter : public IPresenter, public IButton::Listener
{
public:
    /** Takes the button; trimEditor must outlive the presenter. Pushes nothing. */
    TrimComponentVisibilityPresenter(std::unique_ptr<IButton> trimButton, IShowable& trimEditor);
    /** Unregisters from the button. */
    ~TrimComponentVisibilityPresenter() override;

    TrimComponentVisibilityPresenter(const TrimComponentVisibilityPresenter&) = delete;
    TrimComponentVisibilityPresenter& operator=(const TrimComponentVisibilityPresenter&) = delete;

    void buttonClicked() override;

private:
    std::unique_ptr<IButton> trimButton;
    IShowable& trimEditor;
};

} // namespace qv::orvela::core
