#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** A toggle button over a bool value (the render panel's direct-sound and reflection-order
    buttons): a click flips the value, and the button shows the value however it changes.
    Message thread. */
class ToggleButtonPresenter : public IPresenter, public IButton::Listener, public IValue<bool>::Listener
{
public:
    /** Takes the button; value must outlive the presenter. Shows the value at once. */
    ToggleButtonPresenter(std::unique_ptr<IButton> button, IValue<bool>& value);
    /** Unregisters from the value, then from the button. */
    ~ToggleButtonPresenter() override;

    ToggleButtonPresenter(const ToggleButtonPresenter&) = delete;
    ToggleButtonPresenter& operator=(const ToggleButtonPresenter&) = delete;

    void buttonClicked() override;
    void valueChanged(bool on) override;

private:
    std::unique_ptr<IButton> button;
    IValue<bool>& value;
};

} // namespace qv::orvela::core
