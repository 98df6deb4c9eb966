#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/ISamplePlayer.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** A transport's stop button: a click stops the player (or rewinds a paused one). The button
    only reports clicks, so nothing is pushed to it. */
class StopButtonPresenter : public IPresenter, public IButton::Listener
{
public:
    /** Registers on the button; player must outlive this. */
    StopButtonPresenter(std::unique_ptr<IButton> button, ISamplePlayer& player);
    /** Unregisters from the button. */
    ~StopButtonPresenter() override;

    StopButtonPresenter(const StopButtonPresenter&) = delete;
    StopButtonPresenter& operator=(const StopButtonPresenter&) = delete;

    /** Stops the player. */
    void buttonClicked() override;

private:
    std::unique_ptr<IButton> button;
    ISamplePlayer& player;
};

} // namespace qv::orvela::core
