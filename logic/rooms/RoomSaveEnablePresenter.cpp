/*
 * Passes the field's text through makeRoomName, at construction and on later edits, and enables
 * the button when something is left.
 */
#include "logic/rooms/RoomSaveEnablePresenter.h"

#include "core/editing/Names.h"
#include <utility>

namespace qv::orvela::core
{

RoomSaveEnablePresenter::RoomSaveEnablePresenter(std::unique_ptr<IEnableable> button, std::unique_ptr<ITextEditor> name)
    : saveButton(std::move(button)),
      nameField(std::move(name))
{
    nameField->addListener(this);
    // The button must match the text the field already holds.
    textChanged(nameField->getText());
}

RoomSaveEnablePresenter::~RoomSaveEnablePresenter()
{
    nameField->removeListener(this);
}

void RoomSaveEnablePresenter::textChanged(const std::string& text)
{
    saveButton->setEnabled(!makeRoomName(text).empty());
}

} // namespace qv::orvela::core
