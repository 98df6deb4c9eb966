/*
 * Keeps a label in step with the current sound: the constructor and every change notification hand
 * the sample name to showName, which looks it up in the room and writes the found entry's name.
 */
#include "logic/inspector/SourceFileNameLabelPresenter.h"

namespace qv::orvela::core
{

SourceFileNameLabelPresenter::SourceFileNameLabelPresenter(std::unique_ptr<ILabel> labelToFill, RoomModel& roomModel,
                                                           IValue<std::string>& soundfileValue)
    : label(std::move(labelToFill)),
      room(roomModel),
      soundfile(soundfileValue)
{
    soundfile.addListener(this);
    showName(soundfile.get());
}

SourceFileNameLabelPresenter::~SourceFileNameLabelPresenter()
{
    soundfile.removeListener(this);
}

void SourceFileNameLabelPresenter::valueChanged(std::string newSoundfile)
{
    showName(newSoundfile);
}

void SourceFileNameLabelPresenter::showName(const std::string& sampleName)
{
    // An empty name skips the lookup and clears the label, just as an unknown name does.
    const SampleData* entry = sampleName.empty() ? nullptr : room.findSample(sampleName);
    label->setText(entry != nullptr ? entry->name : std::string());
}

} // namespace qv::orvela::core
