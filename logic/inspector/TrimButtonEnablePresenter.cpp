#include "logic/inspector/TrimButtonEnablePresenter.h"

namespace qv::orvela::core
{

TrimButtonEnablePresenter::TrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                                     IValue<std::string>& soundfileValue)
    : trimButton(std::move(button)),
      soundfile(soundfileValue)
{
    soundfile.addListener(this);
    trimButton->setEnabled(!soundfile.get().empty());
}

TrimButtonEnablePresenter::~TrimButtonEnablePresenter()
{
    soundfile.removeListener(this);
}

void TrimButtonEnablePresenter::valueChanged(std::string newSoundfile)
{
    trimButton->setEnabled(!newSoundfile.empty());
}

} // namespace qv::orvela::core
