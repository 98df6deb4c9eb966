/*
 * Keeps the button enabled exactly while the sound file value is non-empty, from construction on.
 */
#include "logic/transport/PlayButtonEnablePresenter.h"

namespace qv::orvela::core
{

PlayButtonEnablePresenter::PlayButtonEnablePresenter(std::unique_ptr<IEnableable> playButton,
                                                     IValue<std::string>& soundfile)
    : playButton(std::move(playButton)),
      soundfile(soundfile)
{
    soundfile.addListener(this);
    // The constructor parameter of the same name has been moved from, so this-> is needed to reach
    // the button.
    this->playButton->setEnabled(!soundfile.get().empty());
}

PlayButtonEnablePresenter::~PlayButtonEnablePresenter()
{
    soundfile.removeListener(this);
}

void PlayButtonEnablePresenter::valueChanged(std::string newSoundfile)
{
    playButton->setEnabled(!newSoundfile.empty());
}

} // namespace qv::orvela::core
