#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/widgets/IEnableable.h"
#include "core/views/widgets/ITextEditor.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

/** Enables the room editor's Save button only while the name field holds a name: text that
    makeRoomName leaves something of, so a name of blanks only is no name. */
class RoomSaveEnablePresenter : public IPresenter, public ITextEditor::Listener
{
public:
    /** Takes the button and the name field, registers on the field and applies the rule once. */
    RoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton, std::unique_ptr<ITextEditor> nameField);
    /** Unregisters from the field. */
    ~RoomSaveEnablePresenter() override;

    RoomSaveEnablePresenter(const RoomSaveEnablePresenter&) = delete;
    RoomSaveEnablePresenter& operator=(const RoomSaveEnablePresenter&) = delete;

    /** Enables Save for a text that is more than blanks. */
    void textChanged(const std::string& text) override;

private:
    std::unique_ptr<IEnableable> saveButton;
    std::unique_ptr<ITextEditor> nameField;
};

} // namespace qv::orvela::core
