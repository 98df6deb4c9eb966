#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/SubEditorTab.h"
#include "core/views/widgets/IEnableable.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

class Gesture;
class RoomModel;

/** Offers the stereo-width tab only for a stereo sound. When the gesture's sound becomes mono
    while that tab is on show, the editor moves to the motion tab. */
class StereoWidthTabEnablePresenter : public IPresenter, public IValue<std::string>::Listener
{
public:
    /** Registers on the gesture's sound file and sets the tab button; gesture, room and tab must
        outlive this. */
    StereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> tabButton, Gesture& gesture, RoomModel& room,
                                  IValue<SubEditorTab>& tab);
    /** Unregisters from the sound file. */
    ~StereoWidthTabEnablePresenter() override;

    StereoWidthTabEnablePresenter(const StereoWidthTabEnablePresenter&) = delete;
    StereoWidthTabEnablePresenter& operator=(const StereoWidthTabEnablePresenter&) = delete;

    /** Re-evaluates the tab for the new sound. */
    void valueChanged(std::string newSoundfile) override;

private:
    void refresh();

    std::unique_ptr<IEnableable> tabButton;
    Gesture& gesture;
    RoomModel& room;
    IValue<SubEditorTab>& tab;
};

} // namespace qv::orvela::core
