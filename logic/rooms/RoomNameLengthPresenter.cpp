#include "logic/rooms/RoomNameLengthPresenter.h"

#include "core/editing/Names.h"
#include "core/units/ProgramConstants.h"

#include <limits>
#include <utility>

namespace qv::orvela::core
{

RoomNameLengthPresenter::RoomNameLengthPresenter(std::unique_ptr<ILabel> hintLabel, std::unique_ptr<ITextEditor> name)
    : hint(std::move(hintLabel)),
      nameField(std::move(name))
{
    nameField->addListener(this);
    textChanged(nameField->getText());
}

RoomNameLengthPresenter::~RoomNameLengthPresenter()
{
    nameField->removeListener(this);
}

void RoomNameLengthPresenter::textChanged(const std::string& text)
{
    // The name as saved against the name without any limit: only the cut can tell them apart.
    const bool cut = makeRoomName(text).size() <
                     tidyName(replaceControlCharacters(text), std::numeric_limits<std::size_t>::max()).size();
    hint->setText(cut ? kRoomNameCutText : std::string());
}

} // namespace qv::orvela::core
