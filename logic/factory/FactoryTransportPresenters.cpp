// The presenters of the transport bar.
#include "logic/factory/Factory.h"

#include "logic/transport/PlayButtonEnablePresenter.h"
#include "logic/transport/PlayButtonPresenter.h"
#include "logic/transport/StopButtonPresenter.h"
#include "logic/transport/TransportTimePresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Creates the presenters that join the transport buttons and the time label to a sample player.
// The widget and any clock are handed over to the presenter, while the player is lent by
// reference, so the time, play and stop presenters can all be given the same one. The enabling
// presenter needs no player and works from the soundfile value instead.
std::unique_ptr<IPresenter> Factory::createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> playButton,
                                                                     IValue<std::string>& soundfile)
{
    return std::make_unique<PlayButtonEnablePresenter>(std::move(playButton), soundfile);
}

// The duration is a borrowed value and not a plain number, so the presenter can see a later change
// of length without being created again.
std::unique_ptr<IPresenter> Factory::createTransportTimePresenter(std::unique_ptr<ILabel> label,
                                                                  std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                                                  IValue<float>& durationSeconds)
{
    return std::make_unique<TransportTimePresenter>(std::move(label), std::move(clock), player, durationSeconds);
}

std::unique_ptr<IPresenter> Factory::createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                               std::unique_ptr<IClock> clock, ISamplePlayer& player)
{
    return std::make_unique<PlayButtonPresenter>(std::move(button), std::move(clock), player);
}

// Takes no clock, unlike the play button's presenter, so it is given no timer with which to follow
// the player.
std::unique_ptr<IPresenter> Factory::createStopButtonPresenter(std::unique_ptr<IButton> button, ISamplePlayer& player)
{
    return std::make_unique<StopButtonPresenter>(std::move(button), player);
}

} // namespace qv::orvela::core
