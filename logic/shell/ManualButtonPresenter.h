#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IManual.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** The header's help button: every click opens the manual. Pushes nothing. Message thread. */
class ManualButtonPresenter : public IPresenter, public IButton::Listener
{
public:
    /** Takes the button and the manual. */
    ManualButtonPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IManual> manual);
    /** Unregisters from the button. */
    ~ManualButtonPresenter() override;

    ManualButtonPresenter(const ManualButtonPresenter&) = delete;
    ManualButtonPresenter& operator=(const ManualButtonPresenter&) = delete;

    void buttonClicked() override;

private:
    std::unique_ptr<IButton> button;
    std::unique_ptr<IManual> manual;
};

} // namespace qv::orvela::core
