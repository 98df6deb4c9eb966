#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** The gesture editor's play/pause button: a click toggles the player, and the button shows
    itself toggled exactly while the player plays, checked on every tick of its own clock. */
class PlayButtonPresenter : public IPresenter, public IButton::Listener, public IClock::Listener
{
public:
    /** Registers on the button, then the clock, and shows the player's state; player must
        outlive this. */
    PlayButtonPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock, ISamplePlayer& player);
    /** Unregisters from the clock, then the button. The player keeps playing. */
    ~PlayButtonPresenter() override;

    PlayButtonPresenter(const PlayButtonPresenter&) = delete;
    PlayButtonPresenter& operator=(const PlayButtonPresenter&) = delete;

    /** Plays, pauses or resumes the player. */
    void buttonClicked() override;
    /** Shows whether the player plays. */
    void onClockTick() override;

private:
    std::unique_ptr<IButton> button;
    std::unique_ptr<IClock> clock;
    ISamplePlayer& player;
};

} // namespace qv::orvela::core
