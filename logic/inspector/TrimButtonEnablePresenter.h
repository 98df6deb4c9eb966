#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Enables the SOURCE panel's Trim button exactly while the gesture has a sound to trim.
    Message thread. */
class TrimButtonEnablePresenter : public IPresenter, public IValue<std::string>::Listener
{
public:
    /** Takes the button; soundfile must outlive the presenter. Sets the state at once. */
    TrimButtonEnablePresenter(std::unique_ptr<IEnableable> trimButton, IValue<std::string>& soundfile);
    /** Unregisters from the soundfile value. */
    ~TrimButtonEnablePresenter() override;

    TrimButtonEnablePresenter(const TrimButtonEnablePresenter&) = delete;
    TrimButtonEnablePresenter& operator=(const TrimButtonEnablePresenter&) = delete;

    void valueChanged(std::string newSoundfile) override;

private:
    std::unique_ptr<IEnableable> trimButton;
    IValue<std::string>& soundfile;
};

} // namespace qv::orvela::core
