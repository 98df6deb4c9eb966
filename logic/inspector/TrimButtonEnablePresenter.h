#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IClock.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IDisabledReason.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** Enables the SOURCE panel's Trim button exactly while the gesture has a sound to trim: one whose
    file the open room's samples folder holds and lets be read. While it is disabled the button's
    tooltip says why (no sound yet, or a sound whose file is missing), and the status line reads
    that out. A file deleted or put back outside the program is noticed at the next tick of the
    look-again clock (the user coming back to the window). Message thread. */
class TrimButtonEnablePresenter : public IPresenter,
                                  public IValue<std::string>::Listener,
                                  public IValue<std::optional<std::string>>::Listener,
                                  public IClock::Listener
{
public:
    /** Takes the button's two views, the rooms folder and the look-again clock; soundfile and roomId
        must outlive the presenter. Sets the state at once. */
    TrimButtonEnablePresenter(std::unique_ptr<IEnableable> trimButton, std::unique_ptr<IDisabledReason> reason,
                              IValue<std::string>& soundfile, IValue<std::optional<std::string>>& roomId,
                              std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IClock> lookAgain);
    /** Unregisters from the clock and both values. */
    ~TrimButtonEnablePresenter() override;

    TrimButtonEnablePresenter(const TrimButtonEnablePresenter&) = delete;
    TrimButtonEnablePresenter& operator=(const TrimButtonEnablePresenter&) = delete;

    void valueChanged(std::string newSoundfile) override;
    void valueChanged(std::optional<std::string> newRoomId) override;
    void onClockTick() override;

private:
    void update();

    std::unique_ptr<IEnableable> trimButton;
    std::unique_ptr<IDisabledReason> reason;
    IValue<std::string>& soundfile;
    IValue<std::optional<std::string>>& roomId;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IClock> lookAgain;
};

} // namespace qv::orvela::core
