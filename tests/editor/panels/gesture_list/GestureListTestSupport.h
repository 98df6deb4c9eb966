#pragma once

// What the gesture list's tests share: sound files and rooms in a private home folder, the
// panel over a real room model with the edit view's notice overlay beside it, cards found by
// row, and real mouse events sent through a window's peer, so that hit-testing, the card's
// listening to its children and the framework's own handling of labels and buttons take part.
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/Value.h"
#include "editor/panels/gesture_list/GestureComponent.h"
#include "editor/panels/gesture_list/GestureRowComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "integration/editor/SoundFileFixtures.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/platform/TemporaryHome.h"
#include "tests/uicore/GuiTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::orvela::test
{

/** Delivers pending asynchronous messages (qv::test::deliverMessages). */
inline void pump(int milliseconds = 30)
{
    qv::test::deliverMessages(milliseconds);
}

/** The first descendant of parent (depth first) of type T with that component name (any name
    when empty), or null. */
template <typename T>
T* findDescendant(juce::Component& parent, const juce::String& name = {})
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<T*>(child); found != nullptr && (name.isEmpty() || child->getName() == name))
            return found;
        if (auto* deeper = findDescendant<T>(*child, name))
            return deeper;
    }
    return nullptr;
}

/** As findDescendant, but a missing component fails the test with an exception. */
template <typename T>
T& descendant(juce::Component& parent, const juce::String& name = {})
{
    if (auto* found = findDescendant<T>(parent, name))
        return *found;
    throw std::runtime_error("no such component: " + name.toStdString());
}

/** Puts a component on the desktop as a window of its own, for as long as this lives, and
    sends it mouse events as the windowing system would. */
class DesktopWindow
{
public:
    explicit DesktopWindow(juce::Component& window) : component(window)
    {
        component.setTopLeftPosition(40, 40);
        component.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        component.setVisible(true);
    }

    ~DesktopWindow() { component.removeFromDesktop(); }

    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /** A left click at a point of target (in target's coordinates). */
    void click(juce::Component& target, juce::Point<int> position)
    {
        const auto inWindow = component.getLocalPoint(&target, position);
        send(inWindow, {});
        send(inWindow, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
        send(inWindow, {});
        // Far apart in time, so that two clicks never make a double click.
        clock += 1000;
    }

private:
    void send(juce::Point<int> position, juce::ModifierKeys buttons)
    {
        component.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                                              buttons, juce::MouseInputSource::defaultPressure,
                                              juce::MouseInputSource::defaultOrientation, clock);
    }

    juce::Component& component;
    juce::int64 clock = juce::Time::currentTimeMillis();
};

const std::string kRoomId = "5b0f7c1e-2a64-4c1d-8e9a-7d3f6a2b9c10";

/** The panel as the edit view holds it: a real room (open, with its folder in a private home)
    and render-state registry, the notice overlay above the panel in one owner. */
struct GestureListFixture
{
    explicit GestureListFixture(int width = 284, int height = 571)
    {
        AppDataDirectoryAdapter().createRoomFolder(kRoomId);
        room.getRoomId().set(kRoomId);
        owner.setSize(width, height);
    }

    /** Builds the panel over the room as it is now. */
    GestureComponent& build()
    {
        panel = std::make_unique<GestureComponent>(room, renderStates, roomInUse, notices);
        owner.addAndMakeVisible(*panel);
        owner.addChildComponent(notices);
        panel->setBounds(owner.getLocalBounds());
        notices.setBounds(owner.getLocalBounds());
        return *panel;
    }

    juce::TableListBox& table() { return descendant<juce::TableListBox>(*panel, "gestureTable"); }

    /** The card of a visible row, or null when the row has none. */
    GestureRowComponent* card(int row) { return dynamic_cast<GestureRowComponent*>(table().getCellComponent(1, row)); }

    int visibleRows() { return table().getNumRows(); }

    juce::String nameShownIn(int row)
    {
        auto* shown = card(row);
        return shown == nullptr ? juce::String("<no card>") : descendant<juce::Label>(*shown, "nameLabel").getText();
    }

    std::vector<std::string> gestureNames()
    {
        std::vector<std::string> names;
        for (const auto& gesture : room.getGestures())
            names.push_back(gesture->getName().get());
        return names;
    }

    juce::String slotCount() { return descendant<juce::Label>(*panel, "gestureSlotCount").getText(); }

    juce::TextEditor& searchBox() { return descendant<juce::TextEditor>(*panel); }

    /** Types a search as the user would; the filter hears it through the message queue. */
    void search(const juce::String& text)
    {
        searchBox().setText(text, true);
        pump();
    }

    /** Whether a visible card shows an import under way. */
    bool anyCardImporting()
    {
        for (int row = 0; row < visibleRows(); ++row)
            if (auto* shown = card(row); shown != nullptr && shown->isImporting())
                return true;
        return false;
    }

    /** Lets the imports under way end (they run in the background and finish on the message
        thread); false when one still runs after timeoutMs. */
    bool waitForImports(int timeoutMs = qv::test::eventuallyMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (anyCardImporting())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;
            pump(10);
        }
        return true;
    }

    juce::Label& noticeTitle() { return dynamic_cast<juce::Label&>(*notices.getChildComponent(0)); }
    juce::Label& noticeMessage() { return dynamic_cast<juce::Label&>(*notices.getChildComponent(1)); }

    juce::File roomFolder() const { return AppDataDirectoryAdapter::getAppDataRoot().getChildFile(kRoomId); }

    /** Every file in the room's folder, relative to it, sorted. */
    std::vector<std::string> roomFiles() const
    {
        std::vector<std::string> names;
        for (const auto& f : roomFolder().findChildFiles(juce::File::findFiles, true, "*"))
            names.push_back(f.getRelativePathFrom(roomFolder()).toStdString());
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryHome home;
    core::RoomModel room{std::make_unique<JsonSerializerAdapter>()};
    core::GestureRenderStates renderStates;
    /** The room-in-use flag: this fixture holds its room. */
    core::Value<bool> roomInUse{false};
    juce::Component owner;
    ConfirmationComponent notices;
    std::unique_ptr<GestureComponent> panel;
};

/** Opens the card's name editor as a second click on a selected card does. */
inline juce::TextEditor& openNameEditor(GestureRowComponent& card)
{
    auto& label = descendant<juce::Label>(card, "nameLabel");
    label.showEditor();
    return *label.getCurrentTextEditor();
}

/** Replaces the editor's text as typing would (through the input filter), then commits it as the
    editor's loss of focus does. */
inline void typeName(GestureRowComponent& card, const juce::String& text)
{
    auto& editor = openNameEditor(card);
    editor.selectAll();
    editor.insertTextAtCaret(text);
    descendant<juce::Label>(card, "nameLabel").hideEditor(false);
}

} // namespace qv::orvela::test
