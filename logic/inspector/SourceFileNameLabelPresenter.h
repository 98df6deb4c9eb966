#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/RoomModel.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ILabel.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Shows, in the inspector's SOURCE panel, the name under which the gesture's sound was
    imported; empty when the gesture has no sound or the room does not know it.
    Message thread. */
class SourceFileNameLabelPresenter : public IPresenter, public IValue<std::string>::Listener
{
public:
    /** Takes the label; room and soundfile must outlive the presenter. Shows the name at once. */
    SourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, RoomModel& room, IValue<std::string>& soundfile);
    /** Unregisters from the soundfile value. */
    ~SourceFileNameLabelPresenter() override;

    SourceFileNameLabelPresenter(const SourceFileNameLabelPresenter&) = delete;
    SourceFileNameLabelPresenter& operator=(const SourceFileNameLabelPresenter&) = delete;

    void valueChanged(std::string newSoundfile) override;

private:
    void showName(const std::string& sampleName);

    std::unique_ptr<ILabel> label;
    RoomModel& room;
    IValue<std::string>& soundfile;
};

} // namespace qv::orvela::core
