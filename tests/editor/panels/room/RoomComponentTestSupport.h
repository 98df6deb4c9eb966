#pragma once

// A room editor over a real room model, real room files in a private home folder and a stand-in
// for the header's hidden room menu box, with its widgets found by component id, the way a
// user reaches them: picks from the room menu, typing, wheel turns and button clicks.
#include "core/model/RoomModel.h"
#include "core/rooms/writing/IRoomCreator.h"
#include "core/values/IValue.h"
#include "core/values/RoomMode.h"
#include "editor/panels/room/RoomComponent.h"
#include "editor/shell/OrvelaLookAndFeel.h"
#include "editor/shell/adapters/ComboBoxAdapter.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/NoticeAdapter.h"
#include "editor/views/scene/OpenGLComponent.h"
#include "logic/factory/Factory.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/editor/views/scene/OpenGLComponentTestAccess.h"
#include "tests/platform/TemporaryHome.h"
#include "tests/uicore/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::orvela::test
{
/** The seven sliders' component-id stems, in the order the presenters take them. */
inline const std::array<const char*, 7> roomSliderNames{"width",   "height",  "depth", "absorb",
                                                        "damping", "scatter", "rt60"};

/** What the confirmation overlay shows. */
struct ShownBox
{
    bool visible = false;
    std::string title, message, confirm, cancel;
    bool cancelVisible = false;
};

/** Delivers pending asynchronous messages (text changes, combo-box picks, button clicks). */
inline void pump(int milliseconds = 30)
{
    qv::test::deliverMessages(milliseconds);
}

class RoomComponentTest : public ::testing::Test
{
protected:
    RoomComponentTest()
    {
        roomMenu.addItem("New Room", 1);
        roomMenu.addItem("Edit Room", 3);
        roomMenu.addItem("Delete Room", 4);
        editor = makeEditor();
    }

    ~RoomComponentTest() override
    {
        editor.reset();
        pump(10);
    }

    /** A room editor of the editor's size, hidden, whose close callback hides it and counts. */
    std::unique_ptr<RoomComponent> makeEditor(AtomicFileWriter::FaultHook faults = {})
    {
        auto made = std::make_unique<RoomComponent>(std::make_unique<ComboBoxAdapter>(roomMenu),
                                                    std::make_unique<ComboBoxAdapter>(roomMenu),
                                                    std::make_unique<NoticeAdapter>(windowNotices), room, *roomMode,
                                                    *roomInUse, *sessionRoomProblem, std::move(faults));
        made->setLookAndFeel(&lookAndFeel);
        made->setBounds(0, 0, 960, 700);
        made->setVisible(false);
        made->onClose = [this, raw = made.get()]
        {
            ++closeRequests;
            raw->setVisible(false);
        };
        return made;
    }

    /** What the header's room menu does when the user picks an item, and its reset on the next
        opening. */
    void pickFromRoomMenu(int id)
    {
        roomMenu.setSelectedId(id);
        pump();
        roomMenu.setSelectedId(0, juce::dontSendNotification);
    }

    /** Creates a room on disk and opens it here; its id. */
    std::string openNewRoom(const std::string& name)
    {
        factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), room)->createRoom(name);
        return room.getRoomId().get().value_or("");
    }

    /** Stores a room on disk as another instance would, without opening it here; its id. */
    std::string storeRoomElsewhere(const std::string& name)
    {
        core::RoomModel elsewhere(std::make_unique<JsonSerializerAdapter>());
        factory.createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(), elsewhere)->createRoom(name);
        return elsewhere.getRoomId().get().value_or("");
    }

    template <typename T>
    T& widget(const juce::String& id)
    {
        if (auto* found = dynamic_cast<T*>(editor->findChildWithID(id)))
            return *found;
        throw std::runtime_error("the room editor has no " + id.toStdString());
    }

    juce::Slider& slider(const juce::String& name) { return widget<juce::Slider>(name + "Slider"); }
    juce::TextEditor& nameEditor() { return widget<juce::TextEditor>("roomName"); }
    juce::ComboBox& sizePresetBox() { return widget<juce::ComboBox>("sizePreset"); }
    juce::ComboBox& materialBox() { return widget<juce::ComboBox>("material"); }
    juce::TextButton& saveButton() { return widget<juce::TextButton>("save"); }
    juce::TextButton& cancelButton() { return widget<juce::TextButton>("cancel"); }
    OpenGLComponent& preview() { return widget<OpenGLComponent>("roomPreview"); }
    /** The width, height and depth the preview draws, metres. */
    std::vector<float> previewSize()
    {
        auto& scene = preview();
        return {OpenGLComponentTestAccess::roomWidth(scene), OpenGLComponentTestAccess::roomHeight(scene),
                OpenGLComponentTestAccess::roomDepth(scene)};
    }
    ConfirmationComponent& confirmation() { return widget<ConfirmationComponent>("roomConfirmation"); }

    /** The overlay header's title, next to the status line and the close button. */
    juce::Label& headerTitle()
    {
        for (auto* child : editor->getChildren())
            if (auto* header = dynamic_cast<OverlayHeaderComponent*>(child))
                return header->titleLabel;
        throw std::runtime_error("the room editor has no header");
    }

    juce::Button& headerCloseButton()
    {
        for (auto* child : editor->getChildren())
            if (auto* header = dynamic_cast<OverlayHeaderComponent*>(child))
                for (auto* inner : header->getChildren())
                    if (auto* button = dynamic_cast<juce::Button*>(inner))
                        return *button;
        throw std::runtime_error("the room editor's header has no close button");
    }

    /** The seven slider values as floats, as the presenters read them. */
    std::vector<float> sliderValues()
    {
        std::vector<float> values;
        for (const auto* name : roomSliderNames)
            values.push_back(static_cast<float>(slider(name).getValue()));
        return values;
    }

    /** The open room's seven values, in the sliders' order. */
    std::vector<float> roomValues()
    {
        return {room.getWidth().get(),      room.getHeight().get(),    room.getDepth().get(),
                room.getAbsorption().get(), room.getHfDamping().get(), room.getScattering().get(),
                room.getRt60().get()};
    }

    /** Types a whole new text into the name field, as a user replacing it would. */
    void typeName(const juce::String& text)
    {
        nameEditor().setText(text, true);
        pump();
    }

    /** Types into a slider's text box and confirms with return, as a user would. */
    void typeInto(juce::Slider& target, const juce::String& text)
    {
        juce::Label* box = nullptr;
        for (auto* child : target.getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                box = label;
        ASSERT_NE(box, nullptr);
        box->showEditor();
        ASSERT_NE(box->getCurrentTextEditor(), nullptr);
        box->getCurrentTextEditor()->setText(text, false);
        box->hideEditor(false);
        pump();
    }

    /** What the framework does when the user picks an entry of a box's popup. */
    void pick(juce::ComboBox& box, int id)
    {
        box.setSelectedId(id);
        pump();
    }

    void click(juce::Button& button)
    {
        button.triggerClick();
        pump();
    }

    ShownBox shownBox()
    {
        auto& box = confirmation();
        ShownBox shown;
        shown.visible = box.isVisible();
        shown.title = dynamic_cast<juce::Label&>(*box.getChildComponent(0)).getText().toStdString();
        shown.message = dynamic_cast<juce::Label&>(*box.getChildComponent(1)).getText().toStdString();
        auto& confirm = dynamic_cast<juce::TextButton&>(*box.getChildComponent(2));
        auto& cancel = dynamic_cast<juce::TextButton&>(*box.getChildComponent(3));
        shown.confirm = confirm.getButtonText().toStdString();
        shown.cancel = cancel.getButtonText().toStdString();
        shown.cancelVisible = cancel.isVisible();
        return shown;
    }

    /** Presses the overlay's confirm (first) or cancel (second) button. */
    void answer(bool confirm)
    {
        click(dynamic_cast<juce::Button&>(*confirmation().getChildComponent(confirm ? 2 : 3)));
    }

    /** The names of the room folders on disk, sorted. */
    static std::vector<std::string> roomFolderNames()
    {
        std::vector<std::string> names;
        for (const auto& folder :
             AppDataDirectoryAdapter::getAppDataRoot().findChildFiles(juce::File::findDirectories, false))
            names.push_back(folder.getFileName().toStdString());
        std::sort(names.begin(), names.end());
        return names;
    }

    static juce::File roomFile(const std::string& roomId)
    {
        return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(roomId).getChildFile("room.json");
    }

    /** A room's room.json as parsed JSON (void when it cannot be read). */
    static juce::var readRoomFile(const std::string& roomId)
    {
        return juce::JSON::parse(roomFile(roomId).loadFileAsString());
    }

    /** The names of the gestures in a parsed room.json, in order. */
    static std::vector<std::string> gestureNamesIn(const juce::var& json)
    {
        std::vector<std::string> names;
        if (const auto* gestures = json["gestures"].getArray())
            for (const auto& gesture : *gestures)
                names.push_back(gesture["name"].toString().toStdString());
        return names;
    }

    std::vector<std::string> gestureNamesInModel()
    {
        std::vector<std::string> names;
        for (const auto& gesture : room.getGestures())
            names.push_back(gesture->getName().get());
        return names;
    }

    qv::orvela::test::TemporaryHome home;
    core::Factory factory;
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
    std::unique_ptr<core::IValue<core::RoomMode>> roomMode = factory.createRoomModeValue(core::RoomMode::NewRoom);
    std::unique_ptr<core::IValue<bool>> roomInUse = factory.createBoolValue(false);
    std::unique_ptr<core::IValue<std::string>> sessionRoomProblem = factory.createStringValue({});
    // Stands for the header's hidden room menu box, which the editor's two adapters listen to.
    juce::ComboBox roomMenu;
    // Stands for the window's notice overlay, where the editor tells why a room was not deleted.
    ConfirmationComponent windowNotices;
    OrvelaLookAndFeel lookAndFeel;
    int closeRequests = 0;
    std::unique_ptr<RoomComponent> editor;
};
} // namespace qv::orvela::test
