/*
 * Construction and each sound file change run the same refresh, which asks the sample pool about
 * the file name the gesture holds at that moment.
 */
#include "logic/gesture_editor/StereoWidthTabEnablePresenter.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"

namespace qv::orvela::core
{

StereoWidthTabEnablePresenter::StereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> tabButton, Gesture& gesture,
                                                             RoomModel& room, IValue<SubEditorTab>& tab)
    : tabButton(std::move(tabButton)),
      gesture(gesture),
      room(room),
      tab(tab)
{
    gesture.getSoundfile().addListener(this);
    // This can already switch the tab to Motion during construction.
    refresh();
}

StereoWidthTabEnablePresenter::~StereoWidthTabEnablePresenter()
{
    gesture.getSoundfile().removeListener(this);
}

void StereoWidthTabEnablePresenter::valueChanged(std::string)
{
    refresh();
}

void StereoWidthTabEnablePresenter::refresh()
{
    const bool stereo = room.getSamplePool().isStereo(gesture.getSoundfile().get());
    tabButton->setEnabled(stereo);
    // Elevation and Motion stay selected for a mono sound; only the tab being disabled is left.
    if (!stereo && tab.get() == SubEditorTab::StereoWidth)
        tab.set(SubEditorTab::Motion);
}

} // namespace qv::orvela::core
