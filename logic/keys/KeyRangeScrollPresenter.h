#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IKeyRange.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** One of the key strip's octave buttons: each click moves the on-screen keyboard's window one
    octave up (direction 1) or down (any other direction), stopping at the ends of the MIDI
    keys. Message thread. */
class KeyRangeScrollPresenter : public IPresenter, public IButton::Listener
{
public:
    /** Registers on the button; pushes nothing. */
    KeyRangeScrollPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IKeyRange> keyRange, int direction);
    /** Unregisters from the button. */
    ~KeyRangeScrollPresenter() override;

    KeyRangeScrollPresenter(const KeyRangeScrollPresenter&) = delete;
    KeyRangeScrollPresenter& operator=(const KeyRangeScrollPresenter&) = delete;

    void buttonClicked() override;

private:
    std::unique_ptr<IButton> button;
    std::unique_ptr<IKeyRange> keyRange;
    int direction;
};

} // namespace qv::orvela::core
