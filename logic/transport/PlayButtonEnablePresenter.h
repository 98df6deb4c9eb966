#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Offers the gesture editor's play button only while the gesture has a sound. */
class PlayButtonEnablePresenter : public IPresenter, public IValue<std::string>::Listener
{
public:
    /** Registers on the sound file value and sets the button; the value must outlive this. */
    PlayButtonEnablePresenter(std::unique_ptr<IEnableable> playButton, IValue<std::string>& soundfile);
    /** Unregisters from the sound file value. */
    ~PlayButtonEnablePresenter() override;

    PlayButtonEnablePresenter(const PlayButtonEnablePresenter&) = delete;
    PlayButtonEnablePresenter& operator=(const PlayButtonEnablePresenter&) = delete;

    /** Enables the button exactly when the new sound file name is not empty. */
    void valueChanged(std::string newSoundfile) override;

private:
    std::unique_ptr<IEnableable> playButton;
    IValue<std::string>& soundfile;
};

} // namespace qv::orvela::core
