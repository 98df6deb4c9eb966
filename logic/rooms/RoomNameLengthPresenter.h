#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/widgets/ILabel.h"
#include "core/views/widgets/ITextEditor.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Tells the user, under the room editor's name field, when the typed name is longer than a room
    name may be, so that Save will keep only its start (makeRoomName cuts it, at a character's
    start): the hint shows kRoomNameCutText while that is so, and nothing otherwise. Blanks around
    the name, which saving drops anyway, count for nothing. Message thread. */
class RoomNameLengthPresenter : public IPresenter, public ITextEditor::Listener
{
public:
    /** Takes the hint and the name field, registers on the field and shows the hint's text once. */
    RoomNameLengthPresenter(std::unique_ptr<ILabel> hint, std::unique_ptr<ITextEditor> nameField);
    /** Unregisters from the field. */
    ~RoomNameLengthPresenter() override;

    RoomNameLengthPresenter(const RoomNameLengthPresenter&) = delete;
    RoomNameLengthPresenter& operator=(const RoomNameLengthPresenter&) = delete;

    /** Shows the hint while the text would be saved cut short. */
    void textChanged(const std::string& text) override;

private:
    std::unique_ptr<ILabel> hint;
    std::unique_ptr<ITextEditor> nameField;
};

} // namespace qv::orvela::core
