#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IManual.h"
#include "core/views/widgets/IButton.h"
#include "core/views/widgets/INotice.h"

#include <memory>

namespace qv::orvela::core
{

/** The header's help button: every click opens the manual. When no browser could be asked to
    show it (no opener on the desktop), a notice says so and where the page is, so that the user
    can open it by hand; when it could not even be written, a notice says that. Pushes nothing.
    Message thread. */
class ManualButtonPresenter : public IPresenter, public IButton::Listener
{
public:
    /** Takes the button, the manual and the notice that reports a manual not shown. */
    ManualButtonPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IManual> manual,
                          std::unique_ptr<INotice> notice);
    /** Unregisters from the button. */
    ~ManualButtonPresenter() override;

    ManualButtonPresenter(const ManualButtonPresenter&) = delete;
    ManualButtonPresenter& operator=(const ManualButtonPresenter&) = delete;

    void buttonClicked() override;

private:
    std::unique_ptr<IButton> button;
    std::unique_ptr<IManual> manual;
    std::unique_ptr<INotice> notice;
};

} // namespace qv::orvela::core
